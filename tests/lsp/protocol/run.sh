#!/usr/bin/env bash
# The protocol test: installs vscode-jsonrpc as the lock file pins it into a folder of the build
# (not the source tree), then runs the Node test against the program.
#   run.sh TAVROLIN_EXE WORK_FOLDER
set -euo pipefail
exe="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
command -v node >/dev/null || { echo "node is not installed" >&2; exit 1; }
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
TAVROLIN_EXE="$exe" NODE_PATH="$work/node_modules" node --test "$here/protocol.test.js"
