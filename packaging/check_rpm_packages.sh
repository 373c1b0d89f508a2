#!/usr/bin/env bash
# The RPMs of the release in build/release, one for every Linux target of
# packaging/targets.txt (run packaging/release.sh first). Each
#
# - is named for its architecture as RPM names it, and built for it;
# - is rpmlint-clean with packaging/rpmlintrc: its only findings are no-signature (the
#   publisher signs it with packaging/publish.sh, with a key no build holds) and
#   no-url-tag (see packaging/CMakeLists.txt);
# - requires nothing but what rpm itself provides;
# - installs with rpm into a scratch root, where its stripped program runs the transcript
#   (under qemu for another architecture), with its man page, NEUIGKEITEN.md and licences;
# - and is removed again, leaving no file behind.
#
#   packaging/check_rpm_packages.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/checks.sh
source packaging/targets.sh
version=$(packaging/identity.sh version)
release=build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected_files="/usr/bin/tage
/usr/share/doc/tage
/usr/share/doc/tage/NEUIGKEITEN.md
/usr/share/licenses/tage
/usr/share/licenses/tage/LGPL-2.1
/usr/share/licenses/tage/LICENSE
/usr/share/licenses/tage/copyright
/usr/share/man/man1/tage.1.gz"

# One rpmlintrc serves the eight packages, and some of its filters only some of them: a
# filter that one package does not need is no finding. Where Debian's C library has no
# start file for a static-pie program (LINK plain static in the table of targets), the
# program cannot be position-independent, which rpmlint then suggests.
rpmlint_clean() {  # RPM LINK
  local findings rpmlintrc="$work/rpmlintrc"
  cp packaging/rpmlintrc "$rpmlintrc"
  [[ $2 == static-pie ]] ||
    echo 'addFilter("position-independent-executable-suggested /usr/bin/tage")' >>"$rpmlintrc"
  # Findings on the package, not rpmlint's notes on this machine ("(none): W: unable to
  # load spellchecking dictionary for de": no German dictionary for the German summary).
  findings=$(rpmlint --ignore-unused-rpmlintrc -r "$rpmlintrc" "$1" 2>&1 |
    grep -E '^tage\.[^ ]+: [EW]: ' || true)
  echo "$findings"
  grep -v -E ': (E: no-signature|W: no-url-tag)$' <<<"$findings" | grep -q . &&
    fail "rpmlint: $1 has findings other than no-signature and no-url-tag"
  return 0
}

check_rpm() {  # RPM ARCHITECTURE MACHINE LINK [RUNNER...]
  local package="$1" architecture="$2" machine="$3" link="$4" root="$work/root-$2"
  shift 4
  # The scratch root's own database. Debian's rpm warns on installing and removing that it
  # is not apt, unless told --force-debian; a package of another architecture than this
  # machine's goes into the scratch root all the same (--ignorearch), as that root is only
  # looked at, and its program run under qemu.
  local rpm=(rpm --root "$root" --dbpath /var/lib/rpm)
  [[ $(rpm -qp --qf '%{ARCH}' "$package") == "$architecture" ]] ||
    fail "$package is not for $architecture"
  rpmlint_clean "$package" "$link"
  echo "$package requires:"
  rpm -qpR "$package" | tee "$work/requires"
  grep -v '^rpmlib(' "$work/requires" | grep -q . && fail "$package requires more than rpm"
  echo "$package holds:"
  rpm -qpl "$package" | tee "$work/files"
  [[ $(cat "$work/files") == "$expected_files" ]] || fail "$package holds other files"

  mkdir "$root"
  "${rpm[@]}" --initdb
  "${rpm[@]}" --force-debian --ignorearch -i "$package"
  [[ $("${rpm[@]}" -q tage) == "tage-$version-1.$architecture" ]]
  static_program "$package" "$root/usr/bin/tage" "$machine" "$link" "$@"
  shows '^\.TH TAGE 1' zcat "$root/usr/share/man/man1/tage.1.gz"
  grep -q 'GNU C Library' "$root/usr/share/licenses/tage/copyright"
  grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$root/usr/share/licenses/tage/LGPL-2.1"
  shows "^\\* .* - ${version//./\\.}-1\$" "${rpm[@]}" -q --changelog tage ||
    fail "$package: its changelog has no entry of $version"

  "${rpm[@]}" --force-debian -e tage
  local left
  left=$(cd "$root" && find . ! -type d ! -path './var/lib/rpm/*'; find . -path '*tage*')
  [[ -z $left ]] || fail "$package left behind: $left"
  echo "$package: ok"
}

mapfile -t targets < <(linux_targets)
for target in "${targets[@]}"; do
  read -r architecture _ _ runner machine link _ rpm_architecture <<<"$target"
  run=()
  [[ $runner == - ]] || run=("$runner")
  check_rpm "$release/$(rpm_name "$version" "$rpm_architecture")" "$rpm_architecture" \
    "$machine" "$link" "${run[@]}"
done
echo "RPM packages: ${#targets[@]} architectures checked"
