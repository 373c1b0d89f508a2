#!/usr/bin/env bash
# Publishes a release that packaging/release.sh built: signs it with the publisher's key
# and makes the repositories from which apt, dnf and zypper install tage by name and
# update it. In FOLDER (build/release unless named):
#
#   tage-*.rpm                each signed in place (rpmsign)
#   SHA256SUMS                written anew over the files it lists, as they now are
#   SHA256SUMS.asc            its signature, detached and armoured
#   tage-signing-key.asc      the public key, armoured
#   repository/deb/           an apt repository of every .deb (reprepro): a pool, and
#                             dists/stable with Release, InRelease and Release.gpg
#   repository/rpm/           every signed .rpm with repodata/ (createrepo_c), its
#                             repomd.xml signed as repomd.xml.asc, and tage.repo, which dnf
#                             and zypper read
#   repository/tage-signing-key.asc, repository/tage-archive-keyring.gpg
#                             the key again, armoured and as a keyring for apt's signed-by
#
# The repositories are made anew each time and hold the packages of FOLDER alone, so that
# from any earlier version an upgrade reaches the one published.
#
#   TAGE_SIGNING_KEY   the fingerprint of the signing key in GnuPG's keyring (GNUPGHOME
#                      is honoured). Without it nothing is signed or made, which is said in
#                      one line, and the status is 1: an unsigned release is not published.
#   TAGE_REPOSITORY    the address the repository folder is published under, which
#                      tage.repo names (default https://tage.invalid/repository)
#
#   packaging/publish.sh [FOLDER]
set -euo pipefail
top="$(dirname "$0")/.."
folder=$(realpath -- "${1:-$top/build/release}")
cd "$top"
source packaging/targets.sh
repository="${TAGE_REPOSITORY:-https://tage.invalid/repository}"
key="${TAGE_SIGNING_KEY:-}"
if [[ -z $key ]]; then
  echo "publish.sh: TAGE_SIGNING_KEY names no key, so nothing in $folder is signed or published"
  exit 1
fi
[[ -f $folder/SHA256SUMS ]] ||
  { echo "publish.sh: $folder has no SHA256SUMS: run packaging/release.sh first"; exit 1; }
gpg --batch --list-secret-keys "$key" >/dev/null 2>&1 ||
  { echo "publish.sh: GnuPG's keyring has no secret key $key"; exit 1; }
gnupg_home="${GNUPGHOME:-$HOME/.gnupg}"
sign_detached() {  # FILE SIGNATURE [--armor]
  gpg --batch --yes --local-user "$key" --detach-sign "${@:3}" --output "$2" "$1"
}

mapfile -t rpms < <(find "$folder" -maxdepth 1 -name 'tage-*.rpm' | sort)
mapfile -t debs < <(find "$folder" -maxdepth 1 -name 'tage_*.deb' | sort)
if ((${#rpms[@]})); then
  # Debian's rpm would run gpg2, which Debian does not have: GnuPG's gpg, by its path.
  rpmsign --addsign --define "_gpg_name $key" --define "_gpg_path $gnupg_home" \
    --define "__gpg $(command -v gpg)" "${rpms[@]}" >/dev/null \
    2> >(grep -v 'Could not set GPG_TTY' >&2)
fi
mapfile -t listed < <(sed 's/^[0-9a-f]*  \*\?//' "$folder/SHA256SUMS")
(cd "$folder" && sha256sum -- "${listed[@]}" >SHA256SUMS)
sign_detached "$folder/SHA256SUMS" "$folder/SHA256SUMS.asc" --armor
gpg --batch --yes --armor --export "$key" >"$folder/tage-signing-key.asc"

published="$folder/repository"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$published"
mkdir -p "$published/rpm"
cp "$folder/tage-signing-key.asc" "$published/"
gpg --batch --yes --export "$key" >"$published/tage-archive-keyring.gpg"

# apt: one suite, stable, for every Linux target's architecture.
mkdir "$work/conf"
cat >"$work/conf/distributions" <<CONF
Origin: tage
Label: tage
Codename: stable
Suite: stable
Components: main
Architectures: $(linux_targets | cut -d' ' -f1 | paste -sd' ')
Description: $(packaging/identity.sh description)
SignWith: $key
CONF
if ((${#debs[@]})); then
  reprepro --silent --gnupghome "$gnupg_home" --confdir "$work/conf" --dbdir "$work/db" \
    --outdir "$published/deb" includedeb stable "${debs[@]}"
fi

# dnf and zypper: gzip-compressed metadata, which every dnf and zypper reads.
cp "${rpms[@]}" "$published/rpm/"
createrepo_c --quiet --general-compress-type gz "$published/rpm"
sign_detached "$published/rpm/repodata/repomd.xml" "$published/rpm/repodata/repomd.xml.asc" --armor
cat >"$published/rpm/tage.repo" <<REPO
[tage]
name=tage
type=rpm-md
baseurl=$repository/rpm
enabled=1
gpgcheck=1
repo_gpgcheck=1
gpgkey=$repository/tage-signing-key.asc
REPO
echo "published: ${#rpms[@]} signed RPMs, SHA256SUMS.asc, and the apt and rpm repositories" \
  "in $published for $repository"
