#!/usr/bin/env bash
# Tavrolin.dll as users have it, its dialog in native windows, in the host that plays the IDE,
# under Wine on an X server and in a prefix of its own: after regsvr32 the host creates
# Tavrolin.Connect, connects, clicks the menu button and drives the dialog with window messages
# on its own message loop. The dialog belongs to the host's main window (VBE.MainWindow.hWnd), or
# to a window of the add-in's when the IDE gives none; Tab moves the focus, Enter presses Insert,
# Esc cancels. An Insert is byte for byte what `generate --insert` makes at the same line, Copy's
# text reaches the X clipboard (read with xclip) as `generate` prints it, the history beside the
# DLL is written on disconnection.
#   ComAddinNative.sh DLL COMHOST PROGRAM WINE_RUN DATA SCRATCH
set -uo pipefail
if [ -z "${COMADDIN_ON_DISPLAY:-}" ]; then
  rm -rf "$6" && mkdir -p "$6"
  exec env COMADDIN_ON_DISPLAY=1 timeout 280 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
dll="$1" comhost="$2" program="$3" wine="$4" data="$5" scratch="$6"
prefix="$scratch/prefix"
export TAVROLIN_WINEPREFIX="$prefix" WINEPREFIX="$prefix" WINEDEBUG=-all TAVROLIN_LOCK_TIMEOUT=5
wineserver=/usr/lib/wine/wineserver
command -v wineserver >/dev/null && wineserver="$(command -v wineserver)"
trap '"$wineserver" -k 2>/dev/null' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# The DLL in a folder of its own, as installed; the history then lives beside it.
mkdir -p "$scratch/bin"
cp "$dll" "$scratch/bin/Tavrolin.dll"
timeout 120 "$wine" regsvr32 /s "$scratch/bin/Tavrolin.dll" || fail "regsvr32"

options=(--name Level --type Long --init 5 --description "Where it stands")
fields=("Name=Level" "Data Type=Long" "Init Value=5" "Description=Where it stands")
generate() { TAVROLIN_HISTORY="$scratch/generate.INI" timeout 60 "$wine" "$program" generate "${options[@]}" "$@"; }
# addin MODE FILE LINE ACTION [FLAG...]: the host's run, its output kept beside FILE.
addin() {
  local file="$2"
  timeout 90 "$wine" "$comhost" "$1" "$file" "$3" "$4" --native "${@:5}" -- "${fields[@]}" >"$file.out" 2>&1 ||
    fail "the add-in's $4 on $(basename "$file") in mode $1: $(cat "$file.out")"
}

# Insert into a class, a form and a user control: clicked in mode 0 and 1, or Enter pressed.
for run in "Defaults.cls 0 cmdInsert" "frmContinued.frm 1 cmdInsert" "Gauge.ctl 0 Enter"; do
  read -r module mode action <<<"$run"
  dir="$scratch/insert-$module"
  mkdir -p "$dir/generate" "$dir/addin"
  cp "$data/insert/$module" "$dir/generate/"; cp "$data/insert/$module" "$dir/addin/"
  line=$(($(wc -l <"$data/insert/$module") / 2))
  generate --insert "$dir/generate/$module" --line "$line" >/dev/null 2>"$dir/generate.err" ||
    fail "generate --insert $module: $(cat "$dir/generate.err")"
  addin "$mode" "$dir/addin/$module" "$line" "$action"
  cmp "$dir/generate/$module" "$dir/addin/$module" || fail "$action into $module in mode $mode differs from generate"
done
echo "insert: a class, a form and a user control, clicked and by Enter, the dialog owned by the host's main window"

# Esc cancels and changes nothing; without the IDE's main window the dialog has a window of its own.
mkdir -p "$scratch/cancel"
cp "$data/insert/Defaults.cls" "$scratch/cancel/"
addin 0 "$scratch/cancel/Defaults.cls" 1 Escape --no-main-window
cmp "$data/insert/Defaults.cls" "$scratch/cancel/Defaults.cls" || fail "Esc changed the module"
echo "escape: nothing changed, the dialog owned by the add-in's own window"

# Copy with Shift held: generate's text on the X clipboard, the history written on disconnection.
copy="$scratch/copy"
mkdir -p "$copy"
cp "$data/insert/Defaults.cls" "$copy/"
history="$scratch/bin/Tavrolin.INI"
addin 0 "$copy/Defaults.cls" 1 cmdCopy --shift --history "$history"
generate >"$copy/generate.txt" || fail "generate"
timeout 30 xclip -o -selection clipboard >"$copy/clipboard.txt" 2>"$copy/xclip.err" ||
  fail "xclip: $(cat "$copy/xclip.err")"
# Wine gives X the text with the line ends of X, line feeds.
cmp <(tr -d '\r' <"$copy/generate.txt") "$copy/clipboard.txt" || fail "the X clipboard differs from generate's text"
grep -q '^Level' "$history" 2>/dev/null || fail "the history beside the DLL holds no Level"
cmp "$data/insert/Defaults.cls" "$copy/Defaults.cls" || fail "Copy changed the module"
echo "copy: generate's text on the X clipboard, the history written on disconnection"

timeout 120 "$wine" regsvr32 /s /u "$scratch/bin/Tavrolin.dll" || fail "regsvr32 /u"
[ "$failures" -eq 0 ] || exit 1
"$wineserver" -k 2>/dev/null
rm -rf "$scratch"
