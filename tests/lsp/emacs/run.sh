#!/usr/bin/env bash
# The Emacs client test: eglot with editors/emacs/tavrolin.el, as its README installs it. The
# module is read as Windows-1252 with CR LF (the buffer holds LF); after both code actions and the
# add-property command the saved file equals, byte for byte, what `generate --insert` writes.
#   run.sh TAVROLIN_EXE SOURCE_ROOT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../ClientTest.sh" emacs "scripts/setup installs emacs-nox and elpa-eglot" "$1" "$2"
export HOME="$work/home"
mkdir -p "$HOME/.emacs.d/lisp"
cp "$root/editors/emacs/tavrolin.el" "$HOME/.emacs.d/lisp/"

TAVROLIN_EXE="$exe" TAVROLIN_MODULE="$work/editor/CBook.cls" TAVROLIN_REPORT="$work/lines" \
  timeout 90 emacs --batch -L "$HOME/.emacs.d/lisp" -l "$here/actions.el" </dev/null
read -r declaration caret width < "$work/lines"

# The same by hand: the new line, then the three Inserts at the lines the editor used.
sed -i 's/^Private m_Author As String\r$/&\nPrivate m_Pages As Long\r/' "$work/reference/CBook.cls"
"$exe" generate --project "$work/reference/Library.vbp" --component CBook --line "$declaration" \
  --name Pages --var m_Pages --type Long --kind read-write
"$exe" generate --project "$work/reference/Library.vbp" --component CBook --line "$caret" --recall Shelf
"$exe" generate --project "$work/reference/Library.vbp" --component CBook --line "$width" \
  --name Width --type Single --kind read-only --description "Breite über alles"

if ! cmp "$work/editor/CBook.cls" "$work/reference/CBook.cls"; then
  diff <(od -c "$work/reference/CBook.cls") <(od -c "$work/editor/CBook.cls") | head -40 >&2
  exit 1
fi
grep -q "Property Get Pages" "$work/editor/CBook.cls"
grep -q "Property Let Shelf" "$work/editor/CBook.cls"
grep -q $'Breite \xFCber alles' "$work/editor/CBook.cls"
echo "Emacs wrote what Insert writes (lines $declaration, $caret, $width)"
