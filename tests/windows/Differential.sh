#!/usr/bin/env bash
# The same bytes from the Linux program and the Windows one under Wine: generate over a table of
# requests, inserts into every module of the examples and the test data at several lines, into
# the components of their projects, a language-server session, a project with names beyond ASCII.
#   Differential.sh LINUX_PROGRAM WINDOWS_PROGRAM WINE_RUN SOURCE_ROOT SCRATCH
set -uo pipefail
linux="$1" windows="$2" wine="$3" root="$4" scratch="$5"
rm -rf "$scratch" && mkdir -p "$scratch"
export TAVROLIN_HISTORY="$scratch/history.INI" TAVROLIN_LOCK_TIMEOUT=5
failures=0 compared=0
differ() { echo "DIFFERS: $*" >&2; failures=$((failures + 1)); }

# Runs both with the same arguments; the same standard output and exit status expected.
both() {
  local a b sa sb
  a="$("$linux" "$@" 2>/dev/null | od -An -tx1 | tr -d ' \n')"; sa=${PIPESTATUS[0]}
  b="$("$wine" "$windows" "$@" 2>/dev/null | od -An -tx1 | tr -d ' \n')"; sb=${PIPESTATUS[0]}
  compared=$((compared + 1))
  [ "$a" = "$b" ] && [ "$sa" = "$sb" ] || differ "$* (exit $sa and $sb)"
}

requests=(
  "--name Foo"
  "--name Count --type Long --init 0"
  "--name Items --type Collection --object 1"
  "--name Items --type Collection --object 2"
  "--name Title --kind read-only --description Line_one"
  "--name Owner --type Object --kind write-once"
  "--name Value --kind write-only --scope friend"
  "--name Item --args ByVal_Index_As_Long --type Variant --default"
  "--name Total --type Currency --scope private --var mTotal"
  "--name Flag --type Boolean --var"
  "--name Stra\xc3\x9fe --description Gr\xc3\xbc\xc3\x9fe"
  "--name 1bad"
  "--name Sub"
  "--type Long"
  "--name X --kind sideways"
  "--name Date --type Date --init Now"
  "--name Ratio --type Double --init 0.5 --scope public"
  "--name Shape --type StdPicture --object 1 --kind read-only"
)
for request in "${requests[@]}"; do
  # Underscores stand for spaces inside one argument.
  read -ra words <<<"$(printf '%b' "$request")"
  args=()
  for w in "${words[@]}"; do args+=("${w//_/ }"); done
  both generate "${args[@]}"
done
echo "generate: ${#requests[@]} requests"

# Inserts: each module copied twice, each program inserting into its copy at the same line.
modules=0
while IFS= read -r -d '' module; do
  lines=$(wc -l <"$module")
  for line in 1 3 $(((lines + 1) / 2)) "$lines"; do
    [ "$line" -ge 1 ] || continue
    mkdir -p "$scratch/l" "$scratch/w"
    name="$(basename "$module")"
    cp "$module" "$scratch/l/$name"; cp "$module" "$scratch/w/$name"
    "$linux" generate --name Inserted --type Long --insert "$scratch/l/$name" --line "$line" >/dev/null 2>&1; sl=$?
    "$wine" "$windows" generate --name Inserted --type Long --insert "$scratch/w/$name" --line "$line" >/dev/null 2>"$scratch/said"; sw=$?
    compared=$((compared + 1))
    cmp -s "$scratch/l/$name" "$scratch/w/$name" && [ "$sl" = "$sw" ] ||
      differ "--insert $module --line $line ($sl, $sw): $(head -c 600 "$scratch/said")"
    rm -rf "$scratch/l" "$scratch/w"
  done
  modules=$((modules + 1))
done < <(find "$root/examples" "$root/tests/data" -type f \( -iname '*.cls' -o -iname '*.bas' -o -iname '*.frm' -o -iname '*.ctl' \) -print0 | sort -z)
echo "insert: $modules modules at up to 4 lines each"

# Projects: every class and standard module each names.
components=0
while IFS= read -r -d '' vbp; do
  folder="$(dirname "$vbp")"
  while IFS= read -r component; do
    [ -n "$component" ] || continue
    for side in l w; do rm -rf "$scratch/$side"; cp -r "$folder" "$scratch/$side"; done
    base="$(basename "$vbp")"
    "$linux" generate --name Added --project "$scratch/l/$base" --component "$component" >/dev/null 2>&1; sl=$?
    "$wine" "$windows" generate --name Added --project "$scratch/w/$base" --component "$component" >/dev/null 2>&1; sw=$?
    compared=$((compared + 1))
    diff -r "$scratch/l" "$scratch/w" >/dev/null && [ "$sl" = "$sw" ] || differ "--project $vbp --component $component ($sl, $sw)"
    components=$((components + 1))
  done < <(sed -n 's/^\(Class\|Module\)=\([^;]*\);.*/\2/p' "$vbp" | tr -d '\r' | sed 's/ *$//')
done < <(find "$root/examples" "$root/tests/data" -type f -iname '*.vbp' -print0 | sort -z)
echo "projects: $components components"

# A project whose component and file names are beyond ASCII (Windows-1252 in the .vbp).
folder=$'B\xc3\xbcro' file=$'M\xc3\xbcller \xe2\x82\xac.cls' component=$'M\xc3\xbcller'
for side in l w; do
  mkdir -p "$scratch/u$side/$folder"
  printf 'VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\nEND\r\nAttribute VB_Name = "M\xfcller"\r\nOption Explicit\r\n' \
    >"$scratch/u$side/$folder/$file"
  printf 'Type=Exe\r\nClass=M\xfcller; B\xfcro\\M\xfcller \x80.cls\r\nName="Stra\xdfe"\r\n' >"$scratch/u$side/P.vbp"
done
"$linux" generate --name Added --project "$scratch/ul/P.vbp" --component "$component" >/dev/null; sl=$?
"$wine" "$windows" generate --name Added --project "$scratch/uw/P.vbp" --component "$component" >/dev/null; sw=$?
compared=$((compared + 1))
if [ "$sl" != 0 ] || [ "$sw" != 0 ] || ! diff -r "$scratch/ul" "$scratch/uw" >/dev/null ||
   ! grep -q 'Property Get Added' "$scratch/uw/$folder/$file"; then
  differ "the project with names beyond ASCII ($sl, $sw)"
fi
echo "project beyond ASCII: inserted into $component of $folder/$file"

# Two processes inserting into one module at once: both properties kept.
printf 'VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\nEND\r\nAttribute VB_Name = "Both"\r\nOption Explicit\r\n' >"$scratch/Both.cls"
"$wine" "$windows" generate --name First --insert "$scratch/Both.cls" >/dev/null 2>&1 & first=$!
"$wine" "$windows" generate --name Second --insert "$scratch/Both.cls" >/dev/null 2>&1; second=$?
wait "$first"; first=$?
compared=$((compared + 1))
if [ "$first" != 0 ] || [ "$second" != 0 ] || ! grep -q 'Property Get First' "$scratch/Both.cls" ||
   ! grep -q 'Property Get Second' "$scratch/Both.cls"; then
  differ "two inserts at once ($first, $second)"
fi
echo "two inserts at once: both kept"

# The language server: one session asking for the actions on every line of a module.
module="$root/tests/data/types/CShape.cls"
uri="file://$scratch/CShape.cls"
cp "$module" "$scratch/CShape.cls"
frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
session() {
  local text lines
  text="$(python3 -c 'import json,sys;print(json.dumps(open(sys.argv[1],encoding="cp1252",newline="").read()))' "$module")"
  lines=$(wc -l <"$module")
  frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"rootUri":"file://'"$scratch"'","capabilities":{}}}'
  frame '{"jsonrpc":"2.0","method":"initialized","params":{}}'
  frame '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"'"$uri"'","languageId":"vb","version":1,"text":'"$text"'}}}'
  for ((l = 0; l < lines; l++)); do
    frame '{"jsonrpc":"2.0","id":'$((l + 10))',"method":"textDocument/codeAction","params":{"textDocument":{"uri":"'"$uri"'"},"range":{"start":{"line":'$l',"character":0},"end":{"line":'$l',"character":0}},"context":{"diagnostics":[]}}}'
  done
  frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
  frame '{"jsonrpc":"2.0","method":"exit"}'
}
session >"$scratch/lsp.in"
"$linux" lsp <"$scratch/lsp.in" >"$scratch/lsp.linux" 2>/dev/null
"$wine" "$windows" lsp <"$scratch/lsp.in" >"$scratch/lsp.windows" 2>/dev/null
compared=$((compared + 1))
actions=$(grep -o '"title"' "$scratch/lsp.linux" | wc -l)
cmp -s "$scratch/lsp.linux" "$scratch/lsp.windows" && [ "$actions" -gt 0 ] || differ "the language-server session"
echo "lsp: $(wc -l <"$module") lines asked, $actions actions offered"

echo "differential: $compared comparisons, $failures differ"
[ "$failures" = 0 ]
