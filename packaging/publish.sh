#!/usr/bin/env bash
# Publishes a release that packaging/release.sh built, or nothing: signs it with the
# publisher's keys and makes the repositories from which apt, dnf and zypper install tage by
# name and update it. In FOLDER (build/release unless named):
#
#   tage-*.rpm                each signed (rpmsign)
#   tage-*-win64.zip, .msi    made again around a tage.exe signed with Authenticode, as the
#                             build makes them (remake_windows_packages.cmake), the MSI
#                             signed too, both time-stamped where TAGE_TIMESTAMP_URL is set
#   SHA256SUMS                the hashes of the same files, the signed ones now
#   winget/, scoop/           the manifests, with the signed packages' hashes
#   SHA256SUMS.asc            the signature of SHA256SUMS, detached and armoured
#   tage-signing-key.asc      the public key, armoured
#   repository/deb/           an apt repository of every .deb (reprepro): a pool, and
#                             dists/stable with Release, InRelease and Release.gpg
#   repository/rpm/           every signed .rpm with repodata/ (createrepo_c), its
#                             repomd.xml signed as repomd.xml.asc, and tage.repo, which dnf
#                             and zypper read
#   repository/tage-signing-key.asc, repository/tage-archive-keyring.gpg
#                             the key again, armoured and as a keyring for apt's signed-by
#
# First every file is checked against the release's SHA256SUMS: a file missing, changed or
# not listed refuses the release. The work is done in a folder beside FOLDER, whose files
# and repository/ are replaced only once every step has succeeded; whatever fails leaves
# FOLDER as it was. Published again, a published release comes out the same but for the
# times of its signatures. The repositories hold the packages of FOLDER alone, so that from
# any earlier version an upgrade reaches the one published; a release without .debs or
# without RPMs is published without that repository, which is said.
#
#   TAGE_SIGNING_KEY     the fingerprint (40 hexadecimal digits) of the OpenPGP key that
#                        signs, in GnuPG's keyring (GNUPGHOME is honoured): a key that can
#                        sign and has not expired; that key alone is published. Every
#                        signature uses SHA-512, whatever gpg.conf or the rpm macros say.
#   TAGE_REPOSITORY      the address the repository folder is published under, which
#                        tage.repo names (http://, https:// or file://)
#   TAGE_WINDOWS_CERTIFICATE, TAGE_WINDOWS_CERTIFICATE_PASSWORD
#                        a PKCS#12 file with the code-signing certificate, its key and its
#                        chain, and its password; needed where the release has Windows files
#   TAGE_TIMESTAMP_URL   an RFC 3161 time-stamping server for the Windows signatures
#                        (optional)
#
# Without any of what it needs, it says why in one line, changes nothing, and ends with
# status 1: an unsigned release is not published.
#
#   packaging/publish.sh [FOLDER]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
folder=$(realpath -m -- "${1:-$top/build/release}")
cd "$top"
source packaging/targets.sh
version=$(packaging/identity.sh version)
package=$(target_row windows | cut -d' ' -f7)  # the Windows files' name after the version

refuse() {
  echo "publish.sh: $1; nothing in $folder was changed"
  exit 1
}

[[ -f $folder/SHA256SUMS ]] ||
  refuse "there is no $folder/SHA256SUMS: run packaging/release.sh first"

# The OpenPGP key: exactly the one that the fingerprint names, usable for signing.
key="${TAGE_SIGNING_KEY:-}"
[[ -n $key ]] || refuse "TAGE_SIGNING_KEY names no key, so nothing can be signed"
[[ $key =~ ^[0-9A-Fa-f]{40}$ ]] ||
  refuse "TAGE_SIGNING_KEY is not a key's full fingerprint of 40 hexadecimal digits: $key"
key=${key^^}
# The key's record (sec or ssb) in GnuPG's listing: validity, capabilities and whether its
# secret part is here.
record=$(gpg --batch --with-colons --list-secret-keys -- "$key" 2>/dev/null |
  awk -F: -v key="$key" '$1 == "sec" || $1 == "ssb" { record = $2 ":" $12 ":" $15 }
                          $1 == "fpr" && $10 == key { print record; exit }') || true
[[ -n $record ]] || refuse "GnuPG's keyring has no secret key $key"
IFS=: read -r validity capabilities secret <<<"$record"
case $validity in
  e) refuse "the key $key has expired" ;;
  r) refuse "the key $key is revoked" ;;
esac
[[ $capabilities == *s* ]] || refuse "the key $key cannot sign"
[[ $secret != '#' ]] || refuse "the secret part of the key $key is not here"
# "!" makes GnuPG take this very key, and export it alone.
signer="$key!"

repository="${TAGE_REPOSITORY:-}"
[[ -n $repository ]] ||
  refuse "TAGE_REPOSITORY names no address for the repository, which tage.repo must name"
[[ $repository =~ ^(https?|file):// ]] ||
  refuse "TAGE_REPOSITORY is no http://, https:// or file:// address: $repository"
repository=${repository%/}

# The release as it was built: every file its SHA256SUMS lists, with that hash, and no other
# but those that publishing adds.
mapfile -t listed < <(sed 's/^[0-9a-f]*  \*\?//' "$folder/SHA256SUMS")
for name in "${listed[@]}"; do
  [[ -f $folder/$name ]] || refuse "$name is missing, which SHA256SUMS lists"
done
changed=$(cd "$folder" && { sha256sum -c SHA256SUMS 2>/dev/null || true; } |
  sed -n 's/: FAILED$//p' | head -n 1)
[[ -z $changed ]] || refuse "$changed is not as built: its hash is not the one SHA256SUMS lists"
mapfile -t added < <(published_files)
while read -r name; do
  [[ " ${listed[*]} ${added[*]} " == *" $name "* ]] ||
    refuse "$name lies in the release, but SHA256SUMS does not list it"
done < <(find "$folder" -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n')

rpms=() debs=() windows=()
for name in "${listed[@]}"; do
  case $name in
    tage-*.rpm) rpms+=("$name") ;;
    tage_*.deb) debs+=("$name") ;;
    tage-*-"$package".*) windows+=("$name") ;;
  esac
done

# The Windows files: signed with the publisher's code-signing certificate, and made again
# with the settings of the build they came from.
if ((${#windows[@]})); then
  certificate="${TAGE_WINDOWS_CERTIFICATE:-}"
  [[ -n $certificate ]] ||
    refuse "TAGE_WINDOWS_CERTIFICATE names no code-signing certificate for the Windows files"
  [[ -r $certificate ]] || refuse "TAGE_WINDOWS_CERTIFICATE names no file to read: $certificate"
  export TAGE_WINDOWS_CERTIFICATE_PASSWORD="${TAGE_WINDOWS_CERTIFICATE_PASSWORD:-}"
  openssl pkcs12 -in "$certificate" -passin env:TAGE_WINDOWS_CERTIFICATE_PASSWORD -noout \
    2>/dev/null ||
    refuse "$certificate cannot be opened with TAGE_WINDOWS_CERTIFICATE_PASSWORD"
  build=$(release_files "$version" | awk '$2 ~ /\.msi$/ { print $1 }')
  windows_settings="$build/windows_packages.cmake"
  [[ -f $windows_settings ]] ||
    refuse "$windows_settings, which makes the Windows files again, is missing: run release.sh"
  [[ -f $folder/scoop/tage.json ]] ||
    refuse "the release has no scoop/tage.json, which names the address of its downloads"
  address=$(download_address "$folder")
fi

stage=$(mktemp -d "$(dirname "$folder")/.publish-XXXXXX")
trap 'rm -rf "$stage"' EXIT
work="$stage/.work"
mkdir "$work"
for name in "${listed[@]}"; do cp -p "$folder/$name" "$stage/"; done
for manifests in winget scoop; do
  [[ ! -d $folder/$manifests ]] || cp -rp "$folder/$manifests" "$stage/"
done

# FILE SIGNATURE [--clearsign]: the key's signature of FILE with SHA-512, detached and
# armoured, or FILE signed inline.
sign() {
  local how=(--detach-sign --armor)
  [[ ${3:-} == --clearsign ]] && how=(--clearsign)
  gpg --batch --yes --local-user "$signer" --digest-algo SHA512 "${how[@]}" --output "$2" "$1"
}

if ((${#rpms[@]})); then
  # Debian's rpm would run gpg2, which Debian does not have: GnuPG's gpg, by its path, with
  # the whole command given, so that no macro of the publisher's changes the digest.
  rpmsign --addsign --define "_gpg_name $signer" --define "_gpg_path ${GNUPGHOME:-$HOME/.gnupg}" \
    --define "__gpg $(command -v gpg)" --define "__gpg_sign_cmd %{shescape:%{__gpg}} --batch \
      --no-verbose --no-armor --no-secmem-warning --digest-algo sha512 \
      -u %{shescape:%{_gpg_name}} -sbo %{shescape:%{__signature_filename}} \
      -- %{shescape:%{__plaintext_filename}}" \
    "${rpms[@]/#/$stage/}" >/dev/null \
    2> >(grep -v -E 'Could not set GPG_TTY|already contains identical signature' >&2)
fi

# TAGE_WINDOWS_CERTIFICATE's signature of the Windows file IN, as OUT: SHA-256, the
# publisher's name and address, time-stamped where a server is named.
authenticode() {
  local stamp=()
  [[ -z ${TAGE_TIMESTAMP_URL:-} ]] || stamp=(-ts "$TAGE_TIMESTAMP_URL")
  osslsigncode sign -pkcs12 "$certificate" \
    -readpass <(printf '%s' "$TAGE_WINDOWS_CERTIFICATE_PASSWORD") \
    -h sha256 -n tage -i "$address" "${stamp[@]}" -in "$1" -out "$2" >/dev/null
}
if ((${#windows[@]})); then
  zip="tage-$version-$package.zip"
  msi="tage-$version-$package.msi"
  [[ " ${windows[*]} " == *" $zip "* && " ${windows[*]} " == *" $msi "* ]] ||
    refuse "the release has not both $zip and $msi"
  mkdir "$work/zip" "$work/same" "$work/signed"
  (cd "$work/zip" && cmake -E tar xf "$stage/$zip")
  program="$work/zip/tage-$version-$package/tage.exe"
  # The build's settings make the release's ZIP again around its own tage.exe, and its MSI
  # where that is not signed yet, or they are another build's.
  cmake -DSETTINGS="$windows_settings" -DPROGRAM="$program" -DFOLDER="$work/same" \
    -P packaging/remake_windows_packages.cmake >/dev/null
  made_again=("$zip")
  # A release published before: its tage.exe as built, without the signature.
  if osslsigncode extract-signature -in "$program" -out "$work/signature" >/dev/null 2>&1; then
    osslsigncode remove-signature -in "$program" -out "$work/unsigned.exe" >/dev/null
  else
    cp "$program" "$work/unsigned.exe"
    made_again+=("$msi")
  fi
  for name in "${made_again[@]}"; do
    cmp -s "$work/same/$name" "$stage/$name" ||
      refuse "$windows_settings does not make $name again: it is another build's"
  done
  authenticode "$work/unsigned.exe" "$work/tage.exe"
  cmake -DSETTINGS="$windows_settings" -DPROGRAM="$work/tage.exe" -DFOLDER="$work/signed" \
    -P packaging/remake_windows_packages.cmake >/dev/null
  authenticode "$work/signed/$msi" "$work/signed.msi"
  mv -f "$work/signed/$zip" "$stage/$zip"
  mv -f "$work/signed.msi" "$stage/$msi"
fi

(cd "$stage" && sha256sum -- "${listed[@]}" >SHA256SUMS)
((${#windows[@]} == 0)) || packaging/store_manifests.sh "$stage" "$address" >/dev/null
sign "$stage/SHA256SUMS" "$stage/SHA256SUMS.asc"
gpg --batch --yes --armor --export "$signer" >"$stage/tage-signing-key.asc"

published="$stage/repository"
mkdir "$published"
cp "$stage/tage-signing-key.asc" "$published/"
gpg --batch --yes --export "$signer" >"$published/tage-archive-keyring.gpg"
said=()

# apt: one suite, stable, for every Linux target's architecture, its Release signed here.
if ((${#debs[@]})); then
  mkdir "$work/conf"
  cat >"$work/conf/distributions" <<CONF
Origin: tage
Label: tage
Codename: stable
Suite: stable
Components: main
Architectures: $(linux_targets | cut -d' ' -f1 | paste -sd' ')
Description: $(packaging/identity.sh description)
CONF
  reprepro --silent --confdir "$work/conf" --dbdir "$work/db" --outdir "$published/deb" \
    includedeb stable "${debs[@]/#/$stage/}"
  release="$published/deb/dists/stable/Release"
  sign "$release" "${release%/*}/InRelease" --clearsign
  sign "$release" "$release.gpg"
  said+=("an apt repository of ${#debs[@]} .debs")
else
  said+=("no apt repository, as the release has no .deb")
fi

# dnf and zypper: gzip-compressed metadata, which every dnf and zypper reads. zypper
# refreshes it by itself (autorefresh) and checks each package's own signature
# (pkg_gpgcheck); dnf takes it for at most six hours.
if ((${#rpms[@]})); then
  mkdir "$published/rpm"
  cp "${rpms[@]/#/$stage/}" "$published/rpm/"
  createrepo_c --quiet --general-compress-type gz "$published/rpm"
  sign "$published/rpm/repodata/repomd.xml" "$published/rpm/repodata/repomd.xml.asc"
  cat >"$published/rpm/tage.repo" <<REPO
[tage]
name=tage
type=rpm-md
baseurl=$repository/rpm
enabled=1
autorefresh=1
metadata_expire=6h
gpgcheck=1
repo_gpgcheck=1
pkg_gpgcheck=1
gpgkey=$repository/tage-signing-key.asc
REPO
  said+=("an rpm repository of ${#rpms[@]} signed RPMs")
else
  said+=("no rpm repository, as the release has no RPM")
fi
((${#windows[@]})) && said+=("the Windows files signed with Authenticode")

# Every step has succeeded: the staged files take the place of FOLDER's.
rm -rf "$work"
for entry in "$stage"/*; do
  name=${entry##*/}
  if [[ -d $entry ]]; then
    rm -rf "$folder/.$name-before"
    [[ ! -e $folder/$name ]] || mv "$folder/$name" "$folder/.$name-before"
    mv "$entry" "$folder/$name"
    rm -rf "$folder/.$name-before"
  else
    mv -f "$entry" "$folder/$name"
  fi
done
summary="SHA256SUMS signed"
for part in "${said[@]}"; do summary+=", $part"; done
echo "published in $folder for $repository: $summary"
