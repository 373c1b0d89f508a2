#!/usr/bin/env bash
# The release in build/release as packaging/publish.sh publishes it, signed with a key that
# this check makes and throws away, in a copy (build/release stays as built):
#
# - without a key, nothing is signed and one line says so;
# - SHA256SUMS.asc verifies with the published key alone, SHA256SUMS holds for every file,
#   and the winget and Scoop manifests name the hashes it lists;
# - rpm -K finds every RPM signed, and an rpm that demands signatures installs the signed
#   package and refuses the unsigned one;
# - apt (on this machine, removed again), dnf and zypper (each into a scratch root, with
#   every signature check on) install tage by name from the repositories and run a
#   transcript with it; published anew with the next version, built here, the repository
#   brings the update; tage is removed cleanly; and a repository signed by another key,
#   or with a package changed by one byte, is refused.
#
#   packaging/check_publish.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/checks.sh
source packaging/targets.sh
version=$(packaging/identity.sh version)
next="${version%.*}.$((${version##*.} + 1))"
work=$(mktemp -d)
export GNUPGHOME="$work/gnupg"
installed_here=no
step_log=''  # the output of the package manager's step under way, shown if it fails
exec 3>&1    # where that is shown, as a step's own output goes to its log
cleanup() {
  local status=$?
  ((status == 0)) || [[ ! -s $step_log ]] || tail -n 40 "$step_log" >&3
  [[ $installed_here == no ]] || apt-get "${apt[@]}" purge -y tage >/dev/null 2>&1 || true
  gpgconf --kill all 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$GNUPGHOME"
# The repository as a host serves it: publish.sh names this address in tage.repo.
served="$work/served"
export TAGE_REPOSITORY="file://$served"

new_key() {  # NAME: makes a signing key without a passphrase and prints its fingerprint
  gpg --batch --passphrase '' --quick-gen-key "$1 <$1@tage.invalid>" rsa3072 sign never 2>/dev/null
  gpg --batch --with-colons --list-secret-keys "$1@tage.invalid" |
    awk -F: '$1 == "fpr" { print $10; exit }'
}
key=$(new_key publisher)
other_key=$(new_key stranger)

# FOLDER: a release of the packages named after it, with its SHA256SUMS.
release_of() {
  local folder="$1"
  shift
  mkdir -p "$folder"
  cp "$@" "$folder/"
  (cd "$folder" && sha256sum -- "${@##*/}" >SHA256SUMS)
}
publish() {  # KEY FOLDER
  TAGE_SIGNING_KEY="$1" packaging/publish.sh "$2"
}
serve() {  # FOLDER: its repository is what the address serves from now on
  rm -rf "$served"
  cp -r "$1/repository" "$served"
}

echo "== without a key"
cp -r build/release "$work/release"
before=$(cd "$work/release" && find . -type f -exec sha256sum {} + | sort)
said=$(TAGE_SIGNING_KEY='' packaging/publish.sh "$work/release") &&
  fail "publish.sh succeeded without a key"
echo "$said"
[[ $(wc -l <<<"$said") == 1 ]] || fail "without a key, publish.sh said more than one line"
[[ $(cd "$work/release" && find . -type f -exec sha256sum {} + | sort) == "$before" ]] ||
  fail "without a key, publish.sh changed the release"

echo "== the signed release"
published="$work/release"
publish "$key" "$published"
mkdir -m 700 "$work/user"
GNUPGHOME="$work/user" gpg --batch --quiet --import "$published/tage-signing-key.asc"
GNUPGHOME="$work/user" gpg --batch --verify "$published/SHA256SUMS.asc" "$published/SHA256SUMS"
(cd "$published" && sha256sum --quiet -c SHA256SUMS) ||
  fail "SHA256SUMS does not hold for the release as published"
cmp <(cut -d' ' -f3 build/release/SHA256SUMS) <(cut -d' ' -f3 "$published/SHA256SUMS")
published_hash() {  # zip or msi
  awk -v name="tage-$version-win64.$1" '$2 == name { print $1 }' "$published/SHA256SUMS"
}
for package in zip msi; do
  grep -qi "$(published_hash "$package")" \
    "$published/winget/$(packaging/identity.sh winget-id).installer.yaml" ||
    fail "the winget manifest does not name the published $package"
done
grep -qi "$(published_hash zip)" "$published/scoop/tage.json" ||
  fail "the Scoop manifest does not name the published ZIP"

echo "== rpm -K, and an rpm that demands signatures"
rpm_here=(rpm --dbpath "$work/rpmdb")
"${rpm_here[@]}" --initdb
"${rpm_here[@]}" --import "$published/tage-signing-key.asc"
for package in "$published"/tage-*.rpm; do
  shows ': digests signatures OK$' "${rpm_here[@]}" -K "$package" ||
    fail "$package is not signed by the key"
done
read -r this_deb _ _ _ _ _ _ this_rpm < <(linux_targets | head -n 1)
# Debian's rpm installs only when told that it is not apt (--force-debian).
strict=(rpm --root "$work/strict" --dbpath /var/lib/rpm --define '_pkgverify_level signature')
mkdir "$work/strict"
"${strict[@]}" --initdb
"${strict[@]}" --import "$published/tage-signing-key.asc"
"${strict[@]}" --force-debian -i "build/release/$(rpm_name "$version" "$this_rpm")" 2>&1 &&
  fail "an unsigned package installed where signatures are demanded"
"${strict[@]}" --force-debian -i "$published/$(rpm_name "$version" "$this_rpm")"
runs_transcript "$work/strict/usr/bin/tage"
echo "every RPM signed; where signatures are demanded, the unsigned one is refused," \
  "the signed one installs"

echo "== the next version, $next, built from this commit with the version raised"
git clone -q . "$work/source"
(
  cd "$work/source"
  sed -i "s/^project(tage VERSION $version /project(tage VERSION $next /" CMakeLists.txt
  [[ $(packaging/identity.sh version) == "$next" ]]
  newest_day=$(sed -n 's/^## [0-9.]* (\([0-9-]*\).*/\1/p' NEUIGKEITEN.md | head -n 1)
  next_day=$(date -u -d "$newest_day + 1 day" +%F)
  sed -i "0,/^## /s//## $next ($next_day)\n\n- Die nächste Version.\n\n## /" NEUIGKEITEN.md
  cmake --preset default -DTAGE_UNIT_TESTS=OFF -DTAGE_BENCH=OFF && cmake --build --preset default &&
    (cd build/default && cpack -G DEB)
  cmake --preset linux-static -DTAGE_BENCH=OFF && cmake --build --preset linux-static &&
    (cd build/linux-static && cpack -G RPM)
) >"$work/next.log" 2>&1 || { tail -n 40 "$work/next.log"; fail "the build of $next failed"; }
release_of "$work/next" "$work/source/build/default/tage_${next}_$this_deb.deb" \
  "$work/source/build/linux-static/$(rpm_name "$next" "$this_rpm")"
cp -r "$work/next" "$work/stranger"
publish "$key" "$work/next"
publish "$other_key" "$work/stranger"
# Signed by another key, but where tage.repo and the user's keyring look for the key, the
# publisher's key still: dnf and zypper would take a key the repository brings along.
cp "$work/next/repository/tage-signing-key.asc" "$work/next/repository/tage-archive-keyring.gpg" \
  "$work/stranger/repository/"

# One byte changed in every package the repository serves.
changed_byte() {
  local package offset byte
  for package in "$@"; do
    offset=$(($(stat -c %s "$package") / 2))
    byte=$(od -An -tu1 -j "$offset" -N1 "$package")
    printf "$(printf '\\%03o' $(((byte + 1) % 256)))" |
      dd of="$package" bs=1 seek="$offset" conv=notrunc status=none
  done
}
cp -r "$work/next" "$work/changed"
changed_byte "$work/changed/repository/deb/pool/main/t/tage/"*.deb \
  "$work/changed/repository/rpm/"*.rpm

# MANAGER STAGE: each package manager's steps, in the order the repository changes.
apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/parts"
     -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
     -o APT::Sandbox::User=root)
dnf=(dnf -y --installroot="$work/dnf" --setopt=reposdir="$work/dnf-repos" --releasever=1)
zypper=(zypper --non-interactive --root "$work/zypper")
installed() {  # MANAGER: the version of tage it has installed, or nothing
  case $1 in
    apt) dpkg-query -W -f '${Version}' tage 2>/dev/null || true ;;
    *) rpm --root "$work/$1" -q --quiet tage && rpm --root "$work/$1" -q --qf '%{VERSION}' tage ;;
  esac
}
program_of() { [[ $1 == apt ]] && echo /usr/bin/tage || echo "$work/$1/usr/bin/tage"; }
refused() {  # MANAGER WHAT PATTERN COMMAND...: COMMAND fails with PATTERN in its output
  local manager="$1" what="$2" pattern="$3" output
  shift 3
  output=$("$@" 2>&1) && { echo "$output"; fail "$manager accepted $what"; }
  grep -q -E -- "$pattern" <<<"$output" ||
    { echo "$output"; fail "$manager refused $what, but not for its signature or hash"; }
  echo "$manager refused $what"
}

steps() {  # MANAGER STAGE
  local manager="$1" stage="$2" said
  case $manager:$stage in
    apt:add)
      [[ -z $(installed apt) ]] || fail "tage is installed on this machine already"
      mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"
      cp "$served/tage-archive-keyring.gpg" "$work/apt/keyring.gpg"
      echo "deb [signed-by=$work/apt/keyring.gpg] $TAGE_REPOSITORY/deb stable main" \
        >"$work/apt/sources.list" ;;
    apt:install) apt-get "${apt[@]}" update --error-on=any && installed_here=yes &&
      apt-get "${apt[@]}" install -y tage ;;
    apt:upgrade) apt-get "${apt[@]}" update --error-on=any && apt-get "${apt[@]}" upgrade -y ;;
    apt:remove) apt-get "${apt[@]}" purge -y tage && installed_here=no ;;
    apt:stranger) refused apt "another key" NO_PUBKEY apt-get "${apt[@]}" update --error-on=any ;;
    apt:changed) apt-get "${apt[@]}" update --error-on=any &&
      refused apt "a changed package" 'Hash Sum mismatch' apt-get "${apt[@]}" install -y tage ;;

    dnf:add) mkdir -p "$work/dnf" "$work/dnf-repos" &&
      cp "$served/rpm/tage.repo" "$work/dnf-repos/" ;;
    dnf:install) "${dnf[@]}" install tage ;;
    dnf:upgrade) "${dnf[@]}" --refresh upgrade tage ;;
    dnf:remove) "${dnf[@]}" remove tage ;;
    dnf:stranger) refused dnf "another key" 'repomd.xml GPG signature verification error' \
      "${dnf[@]}" --refresh install tage ;;
    dnf:changed) refused dnf "a changed package" 'does not match|checksum' \
      "${dnf[@]}" --refresh install tage ;;

    zypper:add) mkdir -p "$work/zypper" &&
      rpm --root "$work/zypper" --import "$served/tage-signing-key.asc" &&
      "${zypper[@]}" addrepo "$served/rpm/tage.repo" ;;
    zypper:install) "${zypper[@]}" refresh && "${zypper[@]}" install tage ;;
    zypper:upgrade) "${zypper[@]}" refresh && "${zypper[@]}" update tage ;;
    zypper:remove)
      # Once tage is gone, the scratch root's database holds no package, which Debian's
      # rpmdb2solv takes for an error after the removal: no system is ever left so.
      said=$("${zypper[@]}" remove tage 2>&1) || grep -q 'Failed to cache rpm database' <<<"$said"
      echo "$said" ;;
    zypper:stranger) refused zypper "another key" 'signed with an unknown key' \
      "${zypper[@]}" refresh ;;
    zypper:changed) "${zypper[@]}" refresh &&
      refused zypper "a changed package" 'checksum|[Dd]igest' "${zypper[@]}" install tage ;;
  esac
}
managers=(apt dnf zypper)
stage() {  # STAGE [FOLDER SERVED]
  local manager
  echo "== $1"
  [[ -z ${2:-} ]] || serve "$2"
  for manager in "${managers[@]}"; do
    step_log="$work/$manager-$1.log"
    steps "$manager" "$1" >"$step_log" 2>&1 || fail "$manager: $1 failed"
    case $1 in
      install | upgrade)
        local want="$version"
        [[ $1 == upgrade ]] && want="$next"
        [[ $(installed "$manager") == "$want" ]] ||
          fail "$manager: tage $(installed "$manager") installed, not $want"
        runs_transcript "$(program_of "$manager")" ||
          fail "$manager: the installed tage fails the transcript"
        echo "$manager: tage $want installed by name, runs the transcript" ;;
      remove)
        [[ -z $(installed "$manager") ]] || fail "$manager: tage is still installed"
        [[ ! -e $(program_of "$manager") ]] || fail "$manager: $(program_of "$manager") is left"
        echo "$manager: tage removed" ;;
      stranger | changed)
        [[ -z $(installed "$manager") ]] ||
          fail "$manager: tage was installed from a repository it should refuse"
        tail -n 1 "$step_log" ;;
    esac
    step_log=''
  done
}
serve "$published"
stage add
stage install
stage upgrade "$work/next"
stage remove
stage stranger "$work/stranger"
stage changed "$work/changed"
echo "published: signed and verified; installed, updated to $next and removed" \
  "by apt, dnf and zypper"
