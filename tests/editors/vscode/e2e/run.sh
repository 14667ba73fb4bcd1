#!/usr/bin/env bash
# The end-to-end test in a real VS Code: installs code-server and playwright-core as the lock file
# pins them (on the given Node, native modules built against its headers) into INSTALL_DIR, then
# runs vscode.test.js with the extension's linux-x64 package.
#   run.sh VSIX TAVROLIN_EXE INSTALL_DIR NODE_PACKAGE_DIR
set -euo pipefail
vsix="$1"
exe="$2"
install="$3"
node_dir="$4"
here="$(cd "$(dirname "$0")" && pwd)"
chromium="$(command -v chromium)" || { echo "chromium is not installed (scripts/setup installs it)" >&2; exit 1; }
export PATH="$node_dir/bin:$PATH"
mkdir -p "$install"
if ! cmp -s "$here/package-lock.json" "$install/package-lock.json" || [ ! -d "$install/node_modules" ]; then
  # node-gyp's makefiles break paths at spaces: the native modules are built in a folder of a
  # name without any, against the headers by such a name, and then moved.
  staging="$(mktemp -d /tmp/tavrolin-vscode-install.XXXXXX)"
  trap 'rm -rf "$staging"' EXIT
  ln -s "$node_dir" "$staging/node"
  mkdir "$staging/install"
  cp "$here/package.json" "$here/package-lock.json" "$staging/install/"
  (cd "$staging/install" && npm_config_nodedir="$staging/node" npm_config_legacy_peer_deps=true \
     timeout 900 npm ci --no-audit --no-fund --loglevel=error)
  rm -rf "$install/node_modules" "$install/package-lock.json"
  mv "$staging/install/node_modules" "$install/"
  cp "$here/package.json" "$here/package-lock.json" "$install/"
fi
TAVROLIN_EXE="$exe" TAVROLIN_VSIX="$vsix" CODE_SERVER="$install/node_modules/.bin/code-server" \
  CHROMIUM="$chromium" NODE_PATH="$install/node_modules" timeout 600 node --test "$here/vscode.test.js"
