#!/usr/bin/env bash
# The extension's packages: each lists its files, carries the run-time modules, and the program of
# its platform (the linux-x64 one the Linux program, the win32-x64 one the Windows program, the
# one for every platform none), which the extension's own choice picks from the unpacked package.
#   packages.sh TAVROLIN_EXE WINDOWS_EXE VSIX...   (WINDOWS_EXE may be absent: no win32-x64 package)
set -euo pipefail
exe="$1"
windows_exe="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "packages: $*" >&2; exit 1; }

# picks DIR PLATFORM: the program the extension starts from DIR with no setting.
picks() {
  node -e 'const { serverProgram } = require(process.argv[1]);
    console.log(serverProgram({ configured: "", extensionPath: process.argv[2], platform: process.argv[3] }))' \
    "$1/program.js" "$1" "$2"
}

for vsix in "$@"; do
  name="$(basename "$vsix")"
  echo "== $name"
  unzip -Z1 "$vsix" | grep -v '^extension/node_modules/' || true
  echo "   and $(unzip -Z1 "$vsix" | grep -c '^extension/node_modules/') files under extension/node_modules/"
  dir="$work/${name%.vsix}"
  unzip -q "$vsix" -d "$dir"
  ext="$dir/extension"
  [ -f "$ext/node_modules/vscode-languageclient/package.json" ] || fail "$name has no vscode-languageclient"
  target="$(sed -n 's/.*TargetPlatform="\([^"]*\)".*/\1/p' "$dir/extension.vsixmanifest")"
  case "$name" in
    *-linux-x64-*)
      [ "$target" = linux-x64 ] || fail "$name is for '$target'"
      [ -x "$ext/bin/tavrolin" ] || fail "$name: bin/tavrolin is not an executable"
      file -b "$ext/bin/tavrolin" | grep -q '^ELF 64-bit.*x86-64' || fail "$name: bin/tavrolin is $(file -b "$ext/bin/tavrolin")"
      [ "$("$ext/bin/tavrolin" --version)" = "$("$exe" --version)" ] || fail "$name carries another version"
      [ "$(picks "$ext" linux)" = "$ext/bin/tavrolin" ] || fail "$name: the extension starts $(picks "$ext" linux)"
      ;;
    *-win32-x64-*)
      [ "$target" = win32-x64 ] || fail "$name is for '$target'"
      cmp "$ext/bin/tavrolin.exe" "$windows_exe" || fail "$name: bin/tavrolin.exe is not $windows_exe"
      file -b "$ext/bin/tavrolin.exe" | grep -q '^PE32+ executable.*x86-64' || fail "$name: $(file -b "$ext/bin/tavrolin.exe")"
      [ "$(picks "$ext" win32)" = "$ext/bin/tavrolin.exe" ] || fail "$name: the extension starts $(picks "$ext" win32)"
      ;;
    *)
      [ -z "$target" ] || fail "$name is for '$target'"
      [ ! -e "$ext/bin" ] || fail "$name carries a program"
      [ "$(picks "$ext" linux)" = tavrolin ] || fail "$name: the extension starts $(picks "$ext" linux)"
      ;;
  esac
done
echo "packages: $# checked"
