#!/usr/bin/env bash
# tavrolin.exe dialog in native windows under Wine, driven by X key events as a user types them
# (Wine turns them into the keyboard messages): a name and an initial value typed into the dialog
# over a class module, then Enter, give the module that `generate --insert` gives at that line;
# the program on its own shows the dialog modally, and Esc closes it and ends the program.
#   DialogKeys.sh WINDOWS_PROGRAM WINE_RUN SOURCE_ROOT SCRATCH
set -euo pipefail
program="$1" wine="$2" root="$3" scratch="$4"
rm -rf "$scratch" && mkdir -p "$scratch"
line=30
cp "$root/examples/Library/CBook.cls" "$scratch/dialog.cls"
cp "$root/examples/Library/CBook.cls" "$scratch/generate.cls"
# A prefix of its own: its processes share the X display its first one opened.
export TAVROLIN_WINEPREFIX="$scratch/prefix" TAVROLIN_HISTORY="$scratch/history.INI"
export PROGRAM="$program" WINE="$wine" MODULE="$scratch/dialog.cls" LINE="$line"
trap 'WINEPREFIX="$scratch/prefix" wineserver -k 2>/dev/null || true' EXIT
timeout 240 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  "$WINE" "$PROGRAM" dialog "$MODULE" --line "$LINE" & dialog=$!
  window="$(timeout 120 xdotool search --sync --name "Add New Property Procedure" | head -n 1)"
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool type --delay 40 Count
  xdotool key --delay 40 alt+v
  xdotool type --delay 40 0
  xdotool key Return
  # Insert saves the module and closes the dialog, which ends the program.
  timeout 60 tail --pid="$dialog" -f /dev/null
  wait "$dialog"

  "$WINE" "$PROGRAM" & alone=$!
  window="$(timeout 60 xdotool search --sync --name "Add New Property Procedure" | head -n 1)"
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool key Escape
  timeout 60 tail --pid="$alone" -f /dev/null
  wait "$alone"
'
"$wine" "$program" generate --name Count --init 0 --insert "$scratch/generate.cls" --line "$line" >/dev/null
if ! cmp "$scratch/dialog.cls" "$scratch/generate.cls"; then
  diff <(tr -d '\r' <"$scratch/generate.cls") <(tr -d '\r' <"$scratch/dialog.cls") >&2 || true
  exit 1
fi
cmp -s "$scratch/dialog.cls" "$root/examples/Library/CBook.cls" && { echo "nothing was inserted" >&2; exit 1; }
echo "the dialog's Insert equals generate --insert at line $line"
