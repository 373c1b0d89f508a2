#!/usr/bin/env bash
# The release in build/release as packaging/publish.sh publishes it, signed with keys and a
# code-signing certificate that this check makes and throws away, in copies (build/release
# stays as built), by a publisher whose gpg.conf and rpm macros ask for SHA-1:
#
# - refused, in one line and with the folder left as it was: no key, a user ID in place of
#   the fingerprint, an expired key, no address, no code-signing certificate, a file
#   changed since the build or not listed; and a failure half-way (the time-stamping server
#   gone) leaves the folder as it was;
# - SHA256SUMS.asc verifies with the published key alone, every published key file holds
#   that key alone (not the other one of the same user ID), SHA256SUMS holds for every
#   file, the winget and Scoop manifests name the hashes it lists, and check_release.sh
#   holds on the published folder; only the RPMs and the Windows files differ from the
#   build; every OpenPGP signature uses SHA-256 or stronger;
# - rpm -K finds every RPM signed, and an rpm that demands signatures installs the signed
#   package and refuses the unsigned one;
# - the MSI and both tage.exe (the ZIP's and the one the MSI installs) verify with SHA-256
#   against the throwaway root, each with a time stamp from a responder on the loopback
#   that verifies; a signed tage.exe changed by one byte, or signed by a self-signed
#   certificate, does not; without its signature tage.exe is the build's; the signed
#   tage.exe runs every transcript under Wine, and the signed MSI installs and uninstalls
#   as check_msi.sh demands;
# - published again, the published release comes out the same but for its signatures' times;
# - served over HTTP from the loopback, apt (on this machine, removed again), dnf and zypper
#   (each into a scratch root, with every signature check on) install tage by name and run
#   a transcript with it; published anew with the next version, built here, the repository
#   brings the update, to zypper without being told to refresh; tage is removed cleanly;
#   and each refuses a repository that a stranger signed with a key of his own (its .deb
#   changed), dnf and zypper an RPM signed by the stranger in metadata that the publisher
#   signed, and all three a package changed by one byte.
#
#   packaging/check_publish.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/checks.sh
source packaging/targets.sh
version=$(packaging/identity.sh version)
next="${version%.*}.$((${version##*.} + 1))"
package=$(target_row windows | cut -d' ' -f7)
work=$(mktemp -d)
export GNUPGHOME="$work/gnupg"
installed_here=no
servers=()   # what this check serves from the loopback
step_log=''  # the output of the package manager's step under way, shown if it fails
exec 3>&1    # where that is shown, as a step's own output goes to its log
cleanup() {
  local status=$?
  ((status == 0)) || [[ ! -s $step_log ]] || tail -n 40 "$step_log" >&3
  [[ $installed_here == no ]] || apt-get "${apt[@]}" purge -y tage >/dev/null 2>&1 || true
  ((${#servers[@]} == 0)) || kill "${servers[@]}" 2>/dev/null || true
  gpgconf --kill all 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$GNUPGHOME"
# A publisher who asks for SHA-1 wherever he can, which apt refuses.
printf 'digest-algo SHA1\npersonal-digest-preferences SHA1\n' >"$GNUPGHOME/gpg.conf"
mkdir "$work/home"
echo '%_gpg_digest_algo sha1' >"$work/home/.rpmmacros"

# VARIABLE COMMAND...: serves from the loopback what COMMAND serves, which says its port
# first as "port N", and sets VARIABLE to its address, http://127.0.0.1:N.
serve_on_loopback() {
  local log="$work/server-${#servers[@]}.log" port=''
  "${@:2}" >"$log" 2>&1 &
  servers+=($!)
  for _ in $(seq 100); do
    port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$log" | head -n 1)
    [[ -z $port ]] || break
    sleep 0.1
  done
  [[ -n $port ]] || fail "$2 serves nothing: $(cat "$log")"
  printf -v "$1" 'http://127.0.0.1:%s' "$port"
}
# The repository as a host serves it, over HTTP: publish.sh names this address in tage.repo.
served="$work/served"
mkdir "$served"
serve_on_loopback TAGE_REPOSITORY python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$served"

# USER_ID EXPIRY [GPG_OPTION...]: makes a signing key without a passphrase; prints its
# fingerprint.
new_key() {
  gpg --batch --yes --passphrase '' --status-fd 1 "${@:3}" --quick-gen-key "$1" rsa3072 sign "$2" \
    2>/dev/null | awk '$2 == "KEY_CREATED" { print $4 }'
}
key=$(new_key 'tage <release@tage.invalid>' never)
# Another key of the same user ID: only the fingerprint tells them apart.
other_key=$(new_key 'tage <release@tage.invalid>' never)
expired_key=$(new_key 'tage <expired@tage.invalid>' 1d --faked-system-time 20200101T000000)

# A throwaway root, a code-signing certificate and a time-stamping one issued by it, and a
# self-signed code-signing certificate that the root does not know.
pki="$work/pki"
mkdir "$pki"
cat >"$pki/extensions.cnf" <<'CNF'
[ root ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[ code ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, codeSigning
subjectKeyIdentifier = hash
[ stamps ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
subjectKeyIdentifier = hash
CNF
# NAME EXTENSIONS SUBJECT [ISSUER]: NAME.key and NAME.pem, self-signed unless ISSUER is given.
certificate() {
  local signer=(-signkey "$pki/$1.key")
  [[ -z ${4:-} ]] || signer=(-CA "$pki/$4.pem" -CAkey "$pki/$4.key" -CAcreateserial)
  openssl genrsa -out "$pki/$1.key" 3072 2>/dev/null
  openssl req -new -key "$pki/$1.key" -subj "$3" -out "$pki/$1.csr"
  openssl x509 -req -in "$pki/$1.csr" "${signer[@]}" -days 30 -extfile "$pki/extensions.cnf" \
    -extensions "$2" -out "$pki/$1.pem" 2>/dev/null
}
certificate root root '/CN=tage throwaway root'
certificate code code '/CN=tage/O=tage' root
certificate stamps stamps '/CN=tage throwaway time stamps' root
certificate stranger code '/CN=tage/O=a stranger'
export TAGE_WINDOWS_CERTIFICATE_PASSWORD='throwaway password'
for name in code stranger; do
  openssl pkcs12 -export -inkey "$pki/$name.key" -in "$pki/$name.pem" -certfile "$pki/root.pem" \
    -passout env:TAGE_WINDOWS_CERTIFICATE_PASSWORD -out "$pki/$name.p12"
done
# An RFC 3161 responder: openssl ts behind a few lines of http.server.
echo 01 >"$pki/serial"
cat >"$pki/stamps.cnf" <<CNF
[ tsa ]
default_tsa = stamps
[ stamps ]
serial = $pki/serial
signer_cert = $pki/stamps.pem
signer_key = $pki/stamps.key
certs = $pki/root.pem
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
CNF
cat >"$pki/stamps.py" <<'PY'
import http.server, subprocess, sys
class Stamp(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers['Content-Length']))
        reply = subprocess.run(['openssl', 'ts', '-reply', '-config', sys.argv[1], '-queryfile',
                                '/dev/stdin', '-out', '/dev/stdout'],
                               input=query, capture_output=True, check=True).stdout
        self.send_response(200)
        self.send_header('Content-Type', 'application/timestamp-reply')
        self.send_header('Content-Length', str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)
server = http.server.HTTPServer(('127.0.0.1', 0), Stamp)
print('time stamps on 127.0.0.1 port', server.server_address[1], flush=True)
server.serve_forever()
PY
serve_on_loopback stamps python3 "$pki/stamps.py" "$pki/stamps.cnf"

# What publish.sh is given where everything it needs is there.
given=(HOME="$work/home" TAGE_SIGNING_KEY="$key" TAGE_REPOSITORY="$TAGE_REPOSITORY"
       TAGE_WINDOWS_CERTIFICATE="$pki/code.p12" TAGE_TIMESTAMP_URL="$stamps")
publish() {  # FOLDER [VARIABLE=VALUE...]: publish.sh with what is given, changed by the VARIABLEs
  env "${given[@]}" "${@:2}" packaging/publish.sh "$1"
}
# FOLDER: a release of the packages named after it, with its SHA256SUMS.
release_of() {
  local folder="$1"
  shift
  mkdir -p "$folder"
  cp "$@" "$folder/"
  (cd "$folder" && sha256sum -- "${@##*/}" >SHA256SUMS)
}
serve() {  # FOLDER: its repository is what the address serves from now on
  rm -rf "${served:?}"/*
  cp -r "$1/repository/." "$served/"
}
files_of() { (cd "$1" && find . -type f -exec sha256sum {} + | sort); }
# WHAT FOLDER [VARIABLE=VALUE...]: publish.sh, so changed, refuses FOLDER in one line, and
# leaves it as it was.
refused() {
  local what="$1" folder="$2" before said
  before=$(files_of "$folder")
  said=$(publish "$folder" "${@:3}") && fail "publish.sh published $what"
  [[ $(wc -l <<<"$said") == 1 ]] || fail "for $what publish.sh said more than one line: $said"
  [[ $(files_of "$folder") == "$before" ]] ||
    fail "publish.sh refused $what, but changed the release"
  echo "$what: $said"
}

echo "== what publish.sh refuses"
cp -r build/release "$work/release"
refused "no key" "$work/release" TAGE_SIGNING_KEY=
refused "a user ID for the key" "$work/release" TAGE_SIGNING_KEY=release@tage.invalid
refused "an expired key" "$work/release" TAGE_SIGNING_KEY="$expired_key"
refused "no address" "$work/release" TAGE_REPOSITORY=
refused "no code-signing certificate" "$work/release" TAGE_WINDOWS_CERTIFICATE=
cp -r build/release "$work/changed-release"
deb=$(basename "$(ls "$work/changed-release"/tage_*.deb | head -n 1)")
truncate -s 2000 "$work/changed-release/$deb"
refused "a .deb cut short after the build" "$work/changed-release"
cp "$work/release/$deb" "$work/changed-release/$deb"
cp "$work/release/$deb" "$work/changed-release/tage_0.1_amd64.deb"
refused "a .deb that SHA256SUMS does not list" "$work/changed-release"
before=$(files_of "$work/release")
publish "$work/release" TAGE_TIMESTAMP_URL=http://127.0.0.1:9/ >/dev/null 2>&1 &&
  fail "publish.sh published where the time-stamping server is gone"
[[ $(files_of "$work/release") == "$before" ]] ||
  fail "a failure half-way left the release changed"
echo "a failure half-way (the time-stamping server gone): the release is as it was"

echo "== the signed release"
published="$work/release"
publish "$published"
mkdir -m 700 "$work/user"
GNUPGHOME="$work/user" gpg --batch --quiet --import "$published/tage-signing-key.asc"
GNUPGHOME="$work/user" gpg --batch --verify "$published/SHA256SUMS.asc" "$published/SHA256SUMS"
for keys in tage-signing-key.asc repository/tage-signing-key.asc \
  repository/tage-archive-keyring.gpg; do
  [[ $(gpg --batch --show-keys --with-colons "$published/$keys" |
    awk -F: '$1 == "pub" || $1 == "sub" { n++ } $1 == "fpr" { print n, $10 }') == "1 $key" ]] ||
    fail "$keys holds other keys than $key alone"
done
echo "the published key files hold the key alone"
(cd "$published" && sha256sum --quiet -c SHA256SUMS) ||
  fail "SHA256SUMS does not hold for the release as published"
unsigned() { grep -v -E "\\.rpm$|-$package\\.(zip|msi)$" "$1"; }
cmp <(unsigned build/release/SHA256SUMS) <(unsigned "$published/SHA256SUMS") ||
  fail "publishing changed a file it does not sign"
packaging/check_release.sh "$published"
published_hash() {  # zip or msi
  awk -v name="tage-$version-$package.$1" '$2 == name { print $1 }' "$published/SHA256SUMS"
}
for kind in zip msi; do
  grep -qi "$(published_hash "$kind")" \
    "$published/winget/$(packaging/identity.sh winget-id).installer.yaml" ||
    fail "the winget manifest does not name the published $kind"
done
grep -qi "$(published_hash zip)" "$published/scoop/tage.json" ||
  fail "the Scoop manifest does not name the published ZIP"
/usr/bin/python3 packaging/check_manifests.py "$published" "$version" "$package" \
  "$(packaging/identity.sh winget-id)"

echo "== SHA-256 or stronger in every signature"
strong() {  # SIGNATURE [SIGNED]: verifies with the published key, made with SHA-256, -384 or
            # -512 (OpenPGP's hash algorithms 8, 9 and 10)
  [[ $(GNUPGHOME="$work/user" gpg --batch --status-fd 1 --verify "$@" 2>/dev/null |
    awk '$2 == "VALIDSIG" { print $10 }') =~ ^(8|9|10)$ ]] ||
    fail "$1 is not signed by the key with SHA-256 or stronger"
}
dists="$published/repository/deb/dists/stable"
repodata="$published/repository/rpm/repodata"
strong "$published/SHA256SUMS.asc" "$published/SHA256SUMS"
strong "$dists/InRelease"
strong "$dists/Release.gpg" "$dists/Release"
strong "$repodata/repomd.xml.asc" "$repodata/repomd.xml"
for rpm_file in "$published"/tage-*.rpm; do
  shows '^RSA/SHA(256|384|512),' rpm --nosignature -qp --qf '%{RSAHEADER:pgpsig}' "$rpm_file" ||
    fail "$rpm_file is not signed with SHA-256 or stronger"
done
echo "SHA256SUMS.asc, InRelease, Release.gpg, repomd.xml.asc and every RPM: SHA-256 or stronger"

echo "== rpm -K, and an rpm that demands signatures"
rpm_here=(rpm --dbpath "$work/rpmdb")
"${rpm_here[@]}" --initdb
"${rpm_here[@]}" --import "$published/tage-signing-key.asc"
for rpm_file in "$published"/tage-*.rpm; do
  shows ': digests signatures OK$' "${rpm_here[@]}" -K "$rpm_file" ||
    fail "$rpm_file is not signed by the key"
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

echo "== the Windows files, signed with Authenticode"
windows="$work/windows"
mkdir -p "$windows/zip" "$windows/msi" "$windows/built"
(cd "$windows/zip" && cmake -E tar xf "$published/tage-$version-$package.zip")
(cd "$windows/built" && cmake -E tar xf "$OLDPWD/build/release/tage-$version-$package.zip")
msiextract -C "$windows/msi" "$published/tage-$version-$package.msi" >/dev/null
zip_exe="$windows/zip/tage-$version-$package/tage.exe"
msi_exe=$(find "$windows/msi" -name tage.exe)
verified() {  # FILE: signed with SHA-256 by the root's certificate, with a time stamp it verifies
  local said
  said=$(osslsigncode verify -CAfile "$pki/root.pem" -TSA-CAfile "$pki/root.pem" -in "$1" 2>&1) ||
    return 1
  grep -q 'Message digest algorithm *: SHA256' <<<"$said" &&
    grep -q 'Timestamp Server Signature verification: ok' <<<"$said"
}
for file in "$published/tage-$version-$package.msi" "$zip_exe" "$msi_exe"; do
  verified "$file" || fail "$file does not verify, with SHA-256 and a time stamp"
done
cmp "$zip_exe" "$msi_exe" || fail "the MSI installs another tage.exe than the ZIP holds"
osslsigncode remove-signature -in "$zip_exe" -out "$windows/unsigned.exe" >/dev/null
cmp "$windows/unsigned.exe" "$windows/built/tage-$version-$package/tage.exe" ||
  fail "without its signature, tage.exe is not the build's"
cp "$zip_exe" "$windows/changed.exe"
printf 'x' | dd of="$windows/changed.exe" bs=1 seek=4096 conv=notrunc status=none
verified "$windows/changed.exe" && fail "a signed tage.exe changed by one byte verifies"
osslsigncode sign -pkcs12 "$pki/stranger.p12" -pass "$TAGE_WINDOWS_CERTIFICATE_PASSWORD" -h sha256 \
  -in "$windows/unsigned.exe" -out "$windows/stranger.exe" >/dev/null
verified "$windows/stranger.exe" && fail "a tage.exe signed by a self-signed certificate verifies"
echo "the MSI and both tage.exe verify, SHA-256, time-stamped; one changed byte or a stranger's" \
  "certificate does not"
# Every transcript, as the Windows build's tests run it: its line ends CR LF.
export WINEDEBUG=-all WINEPREFIX="$windows/wine"
mkdir -p "$WINEPREFIX"
wineserver -p  # one server for all runs
wineboot -i    # the prefix made now, not within the first transcript's time limit
for input in tests/transcripts/*.in; do
  cmake -DPROGRAM="$zip_exe" -DRUNNER=wine -DLINE_END=CRLF -DINPUT="$input" \
    -DEXPECTED="${input%.in}.out" -DWORK_DIR="$windows" -DDIFF="$(command -v diff)" \
    -P tests/transcripts/run_transcript.cmake ||
    fail "the signed tage.exe fails the transcript $input under Wine"
done
wineserver -k
unset WINEPREFIX
echo "the signed tage.exe runs every transcript under Wine"
packaging/check_msi.sh "$published/tage-$version-$package.msi" "$zip_exe"

echo "== published again"
cp "$published/SHA256SUMS" "$work/first-sums"
publish "$published"
packaging/check_release.sh "$published"
GNUPGHOME="$work/user" gpg --batch --verify "$published/SHA256SUMS.asc" "$published/SHA256SUMS"
cmp <(grep -v -E -- "-$package\\.(zip|msi)$" "$work/first-sums") \
  <(grep -v -E -- "-$package\\.(zip|msi)$" "$published/SHA256SUMS") ||
  fail "published again, the release changed more than the Windows signatures' times"
verified "$published/tage-$version-$package.msi" || fail "published again, the MSI does not verify"
echo "the same release, but for the Windows signatures' times"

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
next_packages=("$work/source/build/default/tage_${next}_$this_deb.deb"
               "$work/source/build/linux-static/$(rpm_name "$next" "$this_rpm")")
release_of "$work/next" "${next_packages[@]}"
publish "$work/next"

# One byte changed in every package of FILE...
changed_byte() {
  local file offset byte
  for file in "$@"; do
    offset=$(($(stat -c %s "$file") / 2))
    byte=$(od -An -tu1 -j "$offset" -N1 "$file")
    printf "$(printf '\\%03o' $(((byte + 1) % 256)))" |
      dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
  done
}
# A stranger's: the .deb changed, and published with his own key. Where tage.repo and the
# user's keyring look for the key, the publisher's key still: dnf and zypper would take a
# key the repository brings along.
release_of "$work/stranger" "${next_packages[@]}"
changed_byte "$work/stranger"/tage*.deb
(cd "$work/stranger" && sha256sum -- tage*.{deb,rpm} >SHA256SUMS)
publish "$work/stranger" TAGE_SIGNING_KEY="$other_key"
cp "$work/next/repository/tage-signing-key.asc" "$work/next/repository/tage-archive-keyring.gpg" \
  "$work/stranger/repository/"
# The publisher's metadata, but an RPM that the stranger signed.
cp -r "$work/next" "$work/stranger-rpm"
cp "$work/stranger/repository/rpm/"*.rpm "$work/stranger-rpm/repository/rpm/"
rm -r "$work/stranger-rpm/repository/rpm/repodata"
createrepo_c --quiet --general-compress-type gz "$work/stranger-rpm/repository/rpm"
gpg --batch --yes --local-user "$key!" --digest-algo SHA512 --detach-sign --armor \
  --output "$work/stranger-rpm/repository/rpm/repodata/repomd.xml.asc" \
  "$work/stranger-rpm/repository/rpm/repodata/repomd.xml"
# The publisher's repository, every package changed by one byte.
cp -r "$work/next" "$work/changed"
changed_byte "$work/changed/repository/deb/pool/main/t/tage/"*.deb \
  "$work/changed/repository/rpm/"*.rpm

# MANAGER STAGE: each package manager's steps, in the order the repository changes.
apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/parts"
     -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
     -o APT::Sandbox::User=root)
dnf=(dnf -y --installroot="$work/dnf" --setopt=reposdir="$work/dnf-repos" --releasever=1)
zypper=(zypper --non-interactive --root "$work/zypper")
# zypper refreshes a repository with autorefresh at most every ten minutes (zypp.conf's
# repo.refresh.delay); a user's update comes days later, this one seconds after the install.
printf '[main]\nrepo.refresh.delay = 0\n' >"$work/zypp.conf"
export ZYPP_CONF="$work/zypp.conf"
installed() {  # MANAGER: the version of tage it has installed, or nothing
  case $1 in
    apt) dpkg-query -W -f '${Version}' tage 2>/dev/null || true ;;
    *) rpm --root "$work/$1" -q --quiet tage && rpm --root "$work/$1" -q --qf '%{VERSION}' tage ;;
  esac
}
program_of() { [[ $1 == apt ]] && echo /usr/bin/tage || echo "$work/$1/usr/bin/tage"; }
refuses() {  # MANAGER WHAT PATTERN COMMAND...: COMMAND fails with PATTERN in its output
  local manager="$1" what="$2" pattern="$3" output
  shift 3
  output=$("$@" 2>&1) && { echo "$output"; fail "$manager accepted $what"; }
  grep -q -E -- "$pattern" <<<"$output" ||
    { echo "$output"; fail "$manager refused $what, but not for its signature or hash"; }
  echo "$manager refused $what: $(grep -m 1 -o -E -- ".{0,40}($pattern).{0,40}" <<<"$output")"
}

steps() {  # MANAGER STAGE
  local manager="$1" stage="$2" said
  case $manager:$stage in
    apt:add)
      [[ -z $(installed apt) ]] || fail "tage is installed on this machine already"
      mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"
      curl -fsS -o "$work/apt/keyring.gpg" "$TAGE_REPOSITORY/tage-archive-keyring.gpg"
      echo "deb [signed-by=$work/apt/keyring.gpg] $TAGE_REPOSITORY/deb stable main" \
        >"$work/apt/sources.list" ;;
    apt:install) apt-get "${apt[@]}" update --error-on=any && installed_here=yes &&
      apt-get "${apt[@]}" install -y tage ;;
    apt:upgrade) apt-get "${apt[@]}" update --error-on=any && apt-get "${apt[@]}" upgrade -y ;;
    apt:remove) apt-get "${apt[@]}" purge -y tage && installed_here=no ;;
    apt:stranger) refuses apt "a stranger's repository" NO_PUBKEY \
      apt-get "${apt[@]}" update --error-on=any ;;
    apt:stranger-rpm) echo "apt has no RPM" ;;
    # Not the package downloaded for the upgrade, kept in apt's cache: the changed one.
    apt:changed) apt-get "${apt[@]}" update --error-on=any && apt-get "${apt[@]}" clean &&
      installed_here=yes &&
      refuses apt "a changed package" 'Hash Sum mismatch' apt-get "${apt[@]}" install -y tage ;;

    dnf:add) mkdir -p "$work/dnf" "$work/dnf-repos" &&
      curl -fsS -o "$work/dnf-repos/tage.repo" "$TAGE_REPOSITORY/rpm/tage.repo" ;;
    dnf:install) "${dnf[@]}" install tage ;;
    dnf:upgrade) "${dnf[@]}" --refresh upgrade tage ;;
    dnf:remove) "${dnf[@]}" remove tage ;;
    dnf:stranger) refuses dnf "a stranger's repository" \
      'repomd.xml GPG signature verification error' \
      "${dnf[@]}" --refresh install tage ;;
    dnf:stranger-rpm) refuses dnf "a stranger's RPM" 'GPG check FAILED' \
      "${dnf[@]}" --refresh install tage ;;
    dnf:changed) refuses dnf "a changed package" 'does not match|checksum' \
      "${dnf[@]}" --refresh install tage ;;

    zypper:add) mkdir -p "$work/zypper" &&
      curl -fsS -o "$work/key.asc" "$TAGE_REPOSITORY/tage-signing-key.asc" &&
      rpm --root "$work/zypper" --import "$work/key.asc" &&
      "${zypper[@]}" addrepo "$TAGE_REPOSITORY/rpm/tage.repo" ;;
    # No refresh asked for: the repository refreshes by itself.
    zypper:install) "${zypper[@]}" install tage ;;
    zypper:upgrade) "${zypper[@]}" update tage ;;
    zypper:remove)
      # Once tage is gone, the scratch root's database holds no package, which Debian's
      # rpmdb2solv takes for an error after the removal: no system is ever left so.
      said=$("${zypper[@]}" remove tage 2>&1) || grep -q 'Failed to cache rpm database' <<<"$said"
      echo "$said" ;;
    zypper:stranger) refuses zypper "a stranger's repository" 'signed with an unknown key' \
      "${zypper[@]}" refresh ;;
    zypper:stranger-rpm) refuses zypper "a stranger's RPM" \
      'Signature verification failed|NOKEY' \
      "${zypper[@]}" install tage ;;
    zypper:changed) "${zypper[@]}" refresh &&
      refuses zypper "a changed package" 'checksum|[Dd]igest' "${zypper[@]}" install tage ;;
  esac
}
managers=(apt dnf zypper)
stage() {  # STAGE [FOLDER]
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
      stranger | stranger-rpm | changed)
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
stage stranger-rpm "$work/stranger-rpm"
stage changed "$work/changed"
echo "published: signed and verified; served over HTTP, installed, updated to $next and" \
  "removed by apt, dnf and zypper"
