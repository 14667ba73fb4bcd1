#!/usr/bin/env bash
# Tavrolin.dll in a host that plays the IDE, under Wine, in a prefix of its own: regsvr32 writes
# the class's keys and regsvr32 /u takes them away; the host creates Tavrolin.Connect through
# COM, connects in mode 0 and mode 1, clicks the menu button, presses the dialog's Insert or
# Copy and disconnects. An Insert is byte for byte what `generate --insert` makes at the same
# line, Copy's text is `generate`'s, the history is written on disconnection.
# BITS is the DLL's, 32 or 64: its class's keys are in that view of the registry, its ProgID in
# the part that both views share.
#   ComAddin.sh DLL COMHOST PROGRAM WINE_RUN DATA SCRATCH BITS
set -uo pipefail
dll="$1" comhost="$2" program="$3" wine="$4" data="$5" scratch="$6" bits="$7"
prefix="$scratch/prefix"
export TAVROLIN_WINEPREFIX="$prefix" WINEPREFIX="$prefix" WINEDEBUG=-all TAVROLIN_LOCK_TIMEOUT=5
rm -rf "$scratch" && mkdir -p "$scratch"
wineserver=/usr/lib/wine/wineserver
command -v wineserver >/dev/null && wineserver="$(command -v wineserver)"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
clsid='{32B4FF28-E167-42BD-A493-D4BF2337E2F2}'
keys=('HKCR\Tavrolin.Connect\CLSID' "HKCR\\CLSID\\$clsid\\ProgID" "HKCR\\CLSID\\$clsid\\InprocServer32")
view() { case "$1" in 'HKCR\CLSID\'*) echo "/reg:$bits" ;; *) echo /reg:64 ;; esac; }
query() { timeout 60 "$wine" reg query "$1" /s "$(view "$1")" 2>/dev/null | tr -d '\r'; }
exists() { timeout 60 "$wine" reg query "$1" "$(view "$1")" >/dev/null 2>&1; }

# The DLL in a folder of its own, as installed; the history then lives beside it.
mkdir -p "$scratch/bin"
cp "$dll" "$scratch/bin/Tavrolin.dll"
timeout 120 "$wine" regsvr32 /s "$scratch/bin/Tavrolin.dll" || fail "regsvr32"
for key in "${keys[@]}"; do
  exists "$key" || fail "no key $key after regsvr32"
done
query 'HKCR\Tavrolin.Connect'
query "HKCR\\CLSID\\$clsid"
query "HKCR\\CLSID\\$clsid\\InprocServer32" | grep -q 'ThreadingModel *REG_SZ *Apartment' ||
  fail "InprocServer32 without ThreadingModel Apartment"

# An Insert into a class, a form and a user control, in mode 0 and mode 1.
export TAVROLIN_HISTORY="$scratch/generate.INI"
options=(--name Level --type Long --init 5 --description "Where it stands")
for module in Defaults.cls frmContinued.frm Gauge.ctl; do
  for mode in 0 1; do
    dir="$scratch/insert-$mode-$module"
    mkdir -p "$dir/generate" "$dir/addin"
    cp "$data/insert/$module" "$dir/generate/"; cp "$data/insert/$module" "$dir/addin/"
    line=$(($(wc -l <"$data/insert/$module") / 2))
    timeout 60 "$wine" "$program" generate "${options[@]}" --insert "$dir/generate/$module" --line "$line" \
      >/dev/null 2>"$dir/generate.err" || fail "generate --insert $module: $(cat "$dir/generate.err")"
    timeout 60 "$wine" "$comhost" "$mode" "$dir/addin/$module" "$line" cmdInsert -- "${options[@]}" \
      >"$dir/addin.out" 2>&1 || fail "the add-in's Insert into $module in mode $mode: $(cat "$dir/addin.out")"
    cmp "$dir/generate/$module" "$dir/addin/$module" || fail "Insert into $module in mode $mode differs from generate"
  done
done
echo "insert: a class, a form and a user control, modes 0 and 1"

# Copy: the clipboard holds generate's text; Shift held, the history is written on disconnection.
copy="$scratch/copy"
mkdir -p "$copy"
cp "$data/insert/Defaults.cls" "$copy/"
history="$scratch/bin/Tavrolin.INI"
unset TAVROLIN_HISTORY
timeout 60 "$wine" "$comhost" 0 "$copy/Defaults.cls" 1 cmdCopy --clipboard "$copy/clipboard.txt" --history "$history" \
  -- "${options[@]}" --remember >"$copy/addin.out" 2>&1 || fail "the add-in's Copy: $(cat "$copy/addin.out")"
TAVROLIN_HISTORY="$scratch/generate.INI" timeout 60 "$wine" "$program" generate "${options[@]}" >"$copy/generate.txt" ||
  fail "generate"
cmp "$copy/generate.txt" "$copy/clipboard.txt" || fail "Copy's text differs from generate's"
grep -q '^Level' "$history" 2>/dev/null || fail "the history beside the DLL holds no Level"
cmp "$data/insert/Defaults.cls" "$copy/Defaults.cls" || fail "Copy changed the module"
echo "copy: generate's text, the history written on disconnection"

# The type library's key is one for both views: the DLL of the other width keeps its own in it.
library='HKCR\TypeLib\{8ADB60EC-D359-44E0-908F-3B8A52CA624E}\1.0\0'
ours="win$bits" other=win64
[ "$bits" = 64 ] && other=win32
exists "$library\\$ours" || fail "no type library key $ours after regsvr32"
timeout 60 "$wine" reg add "$library\\$other" /ve /d 'C:\Other\Tavrolin.dll' /f >/dev/null 2>&1
timeout 120 "$wine" regsvr32 /s /u "$scratch/bin/Tavrolin.dll" || fail "regsvr32 /u"
for key in 'HKCR\Tavrolin.Connect' "HKCR\\CLSID\\$clsid" "$library\\$ours"; do
  ! exists "$key" || fail "key $key left after regsvr32 /u"
done
exists "$library\\$other" || fail "regsvr32 /u removed the other DLL's type library key $other"
# Another program's class under the same ProgID is left alone.
timeout 60 "$wine" reg add 'HKCR\Tavrolin.Connect\CLSID' /ve /d '{00000000-0000-0000-0000-000000000001}' /f >/dev/null 2>&1
timeout 120 "$wine" regsvr32 /s /u "$scratch/bin/Tavrolin.dll" || fail "regsvr32 /u of what is not registered"
exists 'HKCR\Tavrolin.Connect\CLSID' || fail "regsvr32 /u removed another class's ProgID"
echo "regsvr32 /u: ProgID, CLSID and our type library key removed, the other width's and another class's ProgID kept"

"$wineserver" -k 2>/dev/null
[ "$failures" -eq 0 ] || exit 1
rm -rf "$scratch"
