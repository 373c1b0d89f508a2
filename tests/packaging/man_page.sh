#!/usr/bin/env bash
# The man page as man shows it in an 80-column terminal, where man-db sets groff's line
# length to 78: groff warns of nothing, no line is over 80 columns, and no date breaks
# across two lines (a line that ends in a day or month, "5." or "5. 2.", before one that
# begins with the date's next number).
#
#   man_page.sh GROFF PAGE
set -euo pipefail
groff="$1"
page="$2"
warnings=$("$groff" -k -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z $warnings ]] || { echo "groff warns: $warnings"; exit 1; }
shown=$("$groff" -k -man -Tutf8 -rLL=78n -rLT=78n -P-cbou "$page")
faults=$(awk '
  previous ~ /[0-9]\.$/ && $0 ~ /^ *-?[0-9]/ { print "a date split: " previous " / " $0 }
  { previous = $0 }' <<<"$shown")
export LC_ALL=C.UTF-8  # a line's width in characters, not bytes
while IFS= read -r line; do
  ((${#line} <= 80)) || faults+=$'\n'"over 80 columns: $line"
done <<<"$shown"
[[ -z $faults ]] || { echo "$faults"; exit 1; }
echo "man page: $(wc -l <<<"$shown") lines at 80 columns, none wider, no date split"
