#!/usr/bin/env bash
# Bundles the page's modules, web/src/page.js and what it imports, into the one classic
# script that the page loads, so that it runs from a folder opened straight from the disk,
# where a browser loads no module; its source map beside it. By esbuild: the version that
# web/package-lock.json pins, installed into TOOLS by npm ci (once for each lock file), else,
# where npm cannot install it (a distribution's build has no network), Debian's esbuild.
#
#   packaging/bundle_page.sh TOOLS OUTPUT.js     (writes OUTPUT.js and OUTPUT.js.map)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/packaging/npm_tools.sh"
tools="$1"
output="$2"
if npm_tools "$top/web" "$tools"; then
  esbuild="$tools/node_modules/.bin/esbuild"
else
  echo "bundle_page.sh: npm ci failed in $tools; trying Debian's esbuild"
  esbuild=$(command -v esbuild) ||
    { echo "bundle_page.sh: no esbuild, from npm or Debian (apt-get install esbuild)"; exit 1; }
fi
# Every comment goes but the licences', which the page has none of; text stays UTF-8 as the
# page is. No minifying: the script stays readable in the browser as it is shipped.
"$esbuild" "$top/web/src/page.js" --bundle --format=iife --charset=utf8 --legal-comments=none \
  --sourcemap --log-level=warning --outfile="$output"
