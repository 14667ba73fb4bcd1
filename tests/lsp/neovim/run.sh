#!/usr/bin/env bash
# The Neovim client test, through the shipped configuration: what Neovim writes after applying the
# server's code actions equals, byte for byte, what `generate --insert` writes for the same requests
# at the same lines; a new module gets the client and VB6's code page and line ends.
#   run.sh TAVROLIN_EXE SOURCE_ROOT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../ClientTest.sh" nvim "scripts/setup installs it" "$1" "$2"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"

# The shipped configuration, installed as its README says.
mkdir -p "$work/config/nvim/lua"
cp "$root/editors/neovim/tavrolin.lua" "$work/config/nvim/lua/"
echo "require('tavrolin').setup({ cmd = { os.getenv('TAVROLIN_EXE'), 'lsp' } })" > "$work/config/nvim/init.lua"

TAVROLIN_EXE="$exe" TAVROLIN_MODULE="$work/editor/CBook.cls" TAVROLIN_NEW_MODULE="$work/editor/CNew.cls" \
  TAVROLIN_REPORT="$work/lines" timeout 60 nvim --headless -i NONE -n -c "luafile $here/actions.lua" </dev/null
read -r declaration caret < "$work/lines"

# The same by hand: the new line, then the two Inserts at the lines the editor used.
sed -i 's/^Private m_Author As String\r$/&\nPrivate m_Pages As Long\r/' "$work/reference/CBook.cls"
"$exe" generate --project "$work/reference/Library.vbp" --component CBook --line "$declaration" \
  --name Pages --var m_Pages --type Long --kind read-write
"$exe" generate --project "$work/reference/Library.vbp" --component CBook --line "$caret" --recall Shelf

if ! cmp "$work/editor/CBook.cls" "$work/reference/CBook.cls"; then
  diff <(od -c "$work/reference/CBook.cls") <(od -c "$work/editor/CBook.cls") | head -40 >&2
  exit 1
fi
# A new module is written in VB6's code page and line ends.
if ! cmp <(printf 'Option Explicit \xE9\r\n') "$work/editor/CNew.cls"; then od -c "$work/editor/CNew.cls" >&2; exit 1; fi
grep -q "Public Property Get Pages\|Property Get Pages" "$work/editor/CBook.cls"
grep -q "Property Let Shelf" "$work/editor/CBook.cls"
echo "Neovim wrote what Insert writes (declaration line $declaration, caret line $caret)"
