#!/usr/bin/env bash
# ESLint and Prettier over every JavaScript file that git tracks, with the versions that
# package-lock.json beside this script pins, installed into build/lint (once for each lock
# file). Any finding fails, and is named.
#
#   tests/lint/check_javascript.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
here=tests/lint
tools=build/lint
source packaging/npm_tools.sh
npm_tools "$here" "$tools" || { echo "npm ci failed in $tools"; exit 1; }
# ESLint loads its configuration's imports from beside it: from the installed tools.
cp "$here/eslint.config.mjs" "$tools/"
mapfile -t files < <(git ls-files '*.js' '*.mjs' '*.cjs')
failed=0
"$tools/node_modules/.bin/eslint" --max-warnings 0 --config "$tools/eslint.config.mjs" \
  "${files[@]}" || failed=1
"$tools/node_modules/.bin/prettier" --config "$here/prettier.json" --check --log-level warn \
  "${files[@]}" || { failed=1; echo "Prettier would write the files above otherwise"; }
if ((failed)); then
  echo "JavaScript: findings above, in ${#files[@]} files"
  exit 1
fi
echo "JavaScript: ESLint and Prettier find nothing in ${#files[@]} files"
