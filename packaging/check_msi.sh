#!/usr/bin/env bash
# The Windows installer MSI installs without questions into a new Wine prefix: it holds
# exactly tage.exe (the one given, the ZIP's), LIESMICH.txt and LIZENZ.txt; a new console
# finds tage on the PATH and its output is the transcript's; the Start-menu entry opens cmd
# with it; and uninstalling leaves no file and no PATH entry behind.
#
#   packaging/check_msi.sh MSI TAGE.EXE
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/checks.sh
msi=$(realpath -- "$1")
exe=$(realpath -- "$2")
transcript=tests/transcripts/distant_years
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEPREFIX="$work/wine"
mkdir -p "$WINEPREFIX"
wineboot -i
wine msiexec /i "$msi" /qn
installed="$WINEPREFIX/drive_c/Program Files/tage"
[[ $(ls "$installed" | tr '\n' ' ') == "LIESMICH.txt LIZENZ.txt tage.exe " ]] ||
  fail "the MSI installs other files: $(ls "$installed" | tr '\n' ' ')"
cmp "$installed/tage.exe" "$exe" || fail "the MSI installs another tage.exe than $exe"
wineserver -k  # the next console starts with the PATH the installer wrote
wine cmd /c "tage < $(winepath -w "$PWD/$transcript.in")" | cmp - <(sed 's/$/\r/' "$transcript.out")
shortcut=$(find "$WINEPREFIX/drive_c" -name tage.lnk)
[[ -n "$shortcut" ]] || fail "no Start-menu entry"
shows 'cmd\.exe' strings -e l "$shortcut"
wine msiexec /x "$msi" /qn
wineserver -k
[[ ! -e "$installed" && -z $(find "$WINEPREFIX/drive_c" -iname 'tage*') ]] ||
  fail "the uninstall left files behind"
shows 'tage' wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH &&
  fail "the uninstall left tage on the PATH"
echo "$1: installs, runs from the PATH, uninstalls cleanly"
