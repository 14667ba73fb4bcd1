#!/usr/bin/env bash
# The Kate files: the LSP client settings start `tavrolin lsp` for the syntax definition's mode,
# and KSyntaxHighlighting (the library Kate highlights with) loads the definition and gives every
# VB6 extension that mode, `.cls` included (which LaTeX claims too).
#   kate.sh SOURCE_ROOT
set -euo pipefail
kate="$1/editors/kate"
command -v kate-syntax-highlighter >/dev/null ||
  { echo "kate-syntax-highlighter is not installed (scripts/setup installs libkf5syntaxhighlighting-tools)" >&2; exit 1; }

mode="$(sed -n 's/.*<language name="\([^"]*\)".*/\1/p' "$kate/vb6.xml")"
node -e '
const [file, mode] = process.argv.slice(1);
const servers = JSON.parse(require("fs").readFileSync(file, "utf8")).servers;
const entries = Object.values(servers).filter(s => new RegExp(s.highlightingModeRegex).test(mode));
if (entries.length !== 1) throw new Error(`${entries.length} servers for the mode "${mode}"`);
if (JSON.stringify(entries[0].command) !== JSON.stringify(["tavrolin", "lsp"]))
  throw new Error("the command is " + JSON.stringify(entries[0].command));
' "$kate/lspclient-settings.json" "$mode"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_DATA_HOME/org.kde.syntax-highlighting/syntax"
cp "$kate/vb6.xml" "$XDG_DATA_HOME/org.kde.syntax-highlighting/syntax/"
timeout 30 kate-syntax-highlighter --list | grep -qx "$mode" || { echo "the definition \"$mode\" is not loaded" >&2; exit 1; }

status=0
for extension in cls frm ctl pag dob bas vbp vbg CLS BAS; do
  printf "Private Sub Clear() ' empty it\n" > "$work/module.$extension"
  # The formats of each token, as the file's name chooses the definition.
  formats="$(timeout 30 kate-syntax-highlighter -f ansi --syntax-trace format "$work/module.$extension" |
    sed 's/\x1b\[[0-9;]*[mK]//g')"
  if ! grep -q Keyword <<<"$formats" || ! grep -q Comment <<<"$formats"; then
    echo ".$extension is not highlighted as $mode:" >&2
    echo "$formats" >&2
    status=1
  fi
done
exit $status
