#!/usr/bin/env bash
# The bash completion: commands, options, option values and file names by extension.
#   CompletionTest.sh COMPLETION_FILE
set -uo pipefail
source "$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cd "$folder"
mkdir Sub
touch Library.vbp CBook.cls LOANS.CLS frmMain.frm Module1.bas notes.txt thesis.tex
failures=0

# expect "WORDS OF THE LINE" "EXPECTED REPLIES": the last word is the one completed; the
# words are split as bash splits them (`=` is a word of its own).
expect() {
  read -ra COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _tavrolin
  local got
  got="$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)"
  if [ "$got" != "$2" ]; then
    echo "FAIL: '$1': got '$got', expected '$2'" >&2
    failures=$((failures + 1))
  fi
}

expect "tavrolin " "--help --version dialog generate ide lsp"
expect "tavrolin g" "generate"
expect "tavrolin generate --k" "--kind"
expect "tavrolin generate --kind " "read-only read-write write-once write-only"
expect "tavrolin generate --kind = write-o" "write-once write-only"
expect "tavrolin generate --scope " "default friend private public"
expect "tavrolin generate --object " "0 1 2"
expect "tavrolin generate --type Lo" "Long"
expect "tavrolin generate --name " ""
expect "tavrolin generate --name Count --re" "--recall --remember"
expect "tavrolin generate --insert " "CBook.cls LOANS.CLS Sub frmMain.frm"
expect "tavrolin generate --project " "Library.vbp Sub"
expect "tavrolin ide " "CBook.cls LOANS.CLS Library.vbp Module1.bas Sub frmMain.frm"
expect "tavrolin ide Library.vbp --" "--component --connect --line"
expect "tavrolin dialog Library.vbp --" "--component --line"
expect "tavrolin dialog Library.vbp --line " ""
((failures == 0)) && echo "completion: every case completes as expected"
((failures == 0))
