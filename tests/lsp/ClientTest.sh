# Sourced by an editor client test, run as `run.sh TAVROLIN_EXE SOURCE_ROOT` with the editor's
# program as its own first argument here: checks the editor is there, then sets exe, root and work
# (removed at exit), which holds the example project twice, as editor/ and reference/, and the
# history file, and stores a remembered property as the dialog's Shift+Insert would.
#   source ClientTest.sh EDITOR_PROGRAM WHAT_INSTALLS_IT TAVROLIN_EXE SOURCE_ROOT
command -v "$1" >/dev/null || { echo "$1 is not installed ($2)" >&2; exit 1; }
exe="$3"
root="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples/Library" "$work/editor"
cp -r "$root/examples/Library" "$work/reference"
export TAVROLIN_HISTORY="$work/history.INI"
"$exe" generate --name Shelf --type Integer --init 1 --description "Where the book stands" --remember >/dev/null
