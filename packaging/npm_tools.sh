# Sourced by the scripts that need packages from npm, each pinned by a lock file of its own:
# the page's bundler (packaging/bundle_page.sh), the static checks of the JavaScript, the
# browser tests and the mutation tests.
#
#   npm_tools FOLDER TOOLS   installs FOLDER/package.json's packages into TOOLS, as
#                            FOLDER/package-lock.json pins them (npm ci), unless they were
#                            installed there from this very lock file already; fails where
#                            npm cannot install them
npm_tools() {
  local from="$1" tools="$2"
  local stamp="$tools/node_modules/.installed-from-lock"
  cmp -s "$from/package-lock.json" "$stamp" && return 0
  rm -rf "$tools"
  mkdir -p "$tools"
  cp "$from/package.json" "$from/package-lock.json" "$tools/"
  (cd "$tools" && npm ci --no-audit --no-fund --no-update-notifier --silent) || return 1
  cp "$from/package-lock.json" "$stamp"
}
