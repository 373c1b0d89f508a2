# Sourced by the release and check scripts: the table of targets, packaging/targets.txt.
#
#   linux_targets       prints a line per Linux target: NAME TRIPLET PROCESSOR RUNNER
#                       MACHINE STATIC PACKAGE RPM, this machine's first
#   target_row NAME     prints that target's line, of any system
#   builds_of NAME      prints its two build folders under build/: dynamic, then static
#   rpm_name VERSION RPM
#                       prints the name of the RPM of that version and RPM architecture
#   release_files VERSION
#                       prints a line per file that the release of VERSION holds beside
#                       its SHA256SUMS: the build folder it is made in ("-" for the source
#                       tarball, which is made from git) and its name
#   published_files     prints the files that publishing adds beside them (publish.sh),
#                       besides the folder repository/
#   download_address FOLDER
#                       prints the address that the release's manifests name for its
#                       packages
targets_table="$(dirname "${BASH_SOURCE[0]}")/targets.txt"

linux_targets() {
  awk '!/^#/ && NF && $2 ~ /-linux-/ { print $1, $2, $3, $4, $5, $6, $7, $8 }' "$targets_table"
}

target_row() {
  awk -v name="$1" '!/^#/ && $1 == name { print $1, $2, $3, $4, $5, $6, $7, $8 }' "$targets_table"
}

builds_of() {
  if [[ $(linux_targets | head -n 1 | cut -d' ' -f1) == "$1" ]]; then
    echo "default linux-static"
  else
    echo "linux-$1 linux-$1-static"
  fi
}

rpm_name() {  # VERSION RPM_ARCHITECTURE
  echo "tage-$1-1.$2.rpm"
}

release_files() {
  local version="$1" architecture package rpm dynamic static
  echo "- tage-$version.tar.gz"
  while read -r architecture _ _ _ _ _ package rpm; do
    read -r dynamic static < <(builds_of "$architecture")
    echo "build/$dynamic tage_${version}_$architecture.deb"
    echo "build/$static tage-$version-$package.tar.gz"
    echo "build/$static $(rpm_name "$version" "$rpm")"
  done < <(linux_targets)
  package=$(target_row windows | cut -d' ' -f7)
  echo "build/windows tage-$version-$package.zip"
  echo "build/windows tage-$version-$package.msi"
  package=$(target_row wasm | cut -d' ' -f7)
  echo "build/wasm tage-$version.tgz"
  echo "build/wasm tage-$version-$package.zip"
}

published_files() {
  echo SHA256SUMS.asc
  echo tage-signing-key.asc
}

download_address() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["homepage"])' \
    "$1/scoop/tage.json"
}
