#!/usr/bin/env bash
# How many of the faults that Stryker plants, one at a time, in the page's modules that need
# no browser the unit tests beside this script catch: at least 90 %, else it fails
# (thresholds.break in stryker.config.json). Stryker and its runner for TAP, which Node's
# test runner writes, are installed into TOOLS as package-lock.json pins them (once for each
# lock file); where npm cannot install them, the check is skipped, saying why. It runs in a
# copy of web/src and tests/web in TOOLS, so that nothing in the source tree is touched.
#
#   tests/web/mutation.sh TOOLS
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
tools="$1"
source "$top/packaging/npm_tools.sh"
if ! npm_tools "$here" "$tools"; then
  failed=0
  source "$top/tests/system/skipping.sh"
  skip_rest "npm ci failed in $tools: the npm registry cannot be reached?"
fi
copy="$tools/copy"
rm -rf "$copy"
mkdir -p "$copy/web" "$copy/tests/web"
cp -r "$top/web/src" "$top/web/package.json" "$copy/web/"
cp "$here"/*.test.mjs "$here/stryker.config.json" "$copy/tests/web/"
ln -s "$tools/node_modules" "$copy/node_modules"
cd "$copy"
node_modules/.bin/stryker run tests/web/stryker.config.json
