#!/usr/bin/env bash
# The installer under Wine, in a prefix of its own: installs under Program Files and onto the
# user's PATH, registers the add-in's DLLs (the 32-bit one, which the VB6 IDE loads, in the
# 32-bit view of the registry) and lists it in the IDE's add-in list, the installed
# program runs, the uninstaller leaves nothing behind and every other line of the list as it was.
#   Installer.sh SETUP.exe WINE_RUN PREFIX
set -uo pipefail
setup="$1" wine="$2" prefix="$3"
export TAVROLIN_WINEPREFIX="$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$prefix"
wineserver=/usr/lib/wine/wineserver
command -v wineserver >/dev/null && wineserver="$(command -v wineserver)"
fail() { echo "FAILED: $*" >&2; "$wineserver" -k 2>/dev/null; exit 1; }
folder="$prefix/drive_c/Program Files/Tavrolin"
path_of_user() { "$wine" reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*SZ *//p'; }

"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Mine' /f >/dev/null 2>&1
# The IDE's add-in list as the IDE leaves it, with other add-ins and another section.
addins="$prefix/drive_c/windows/vbaddin.ini"
printf '[Add-Ins32]\r\nDataToolsAddIn.Connect=0\r\nVBSDIAddIn.Connect=1\r\n\r\n[Other]\r\nKey=Value\r\n' >"$addins"
cp "$addins" "$prefix.vbaddin.ini"
clsid_key='HKCR\CLSID\{32B4FF28-E167-42BD-A493-D4BF2337E2F2}'
timeout 120 "$wine" "$setup" /S || fail "the installer"
timeout 60 "$wineserver" -w
[ -f "$folder/tavrolin.exe" ] && [ -f "$folder/Tavrolin.dll" ] && [ -f "$folder/x86/Tavrolin.dll" ] &&
  [ -f "$folder/README.md" ] &&
  [ -f "$folder/LICENSE.txt" ] || fail "the files under Program Files"
"$wine" reg query 'HKCR\Tavrolin.Connect\CLSID' >/dev/null 2>&1 || fail "the ProgID"
server() { "$wine" reg query "$clsid_key\InprocServer32" /ve "/reg:$1" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
[ "$(server 32)" = 'C:\Program Files\Tavrolin\x86\Tavrolin.dll' ] ||
  fail "the 32-bit InprocServer32 is not the installed 32-bit DLL: $(server 32)"
[ "$(server 64)" = 'C:\Program Files\Tavrolin\Tavrolin.dll' ] ||
  fail "the 64-bit InprocServer32 is not the installed 64-bit DLL: $(server 64)"
sed -n '/^\[Add-Ins32\]/,/^\[/p' "$addins" | tr -d '\r' | grep -qx 'Tavrolin.Connect=0' ||
  fail "no Tavrolin.Connect=0 in [Add-Ins32]: $(cat "$addins")"
for line in DataToolsAddIn.Connect=0 VBSDIAddIn.Connect=1 Key=Value; do
  tr -d '\r' <"$addins" | grep -qx "$line" || fail "the add-in list lost $line"
done
[ "$(path_of_user)" = 'C:\Mine;C:\Program Files\Tavrolin' ] || fail "the user's PATH: $(path_of_user)"
version="$(timeout 60 "$wine" 'C:\Program Files\Tavrolin\tavrolin.exe' --version | tr -d '\r')"
[[ "$version" == "tavrolin "* ]] || fail "the installed program: $version"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin' >/dev/null 2>&1 ||
  fail "the uninstall entry"
echo "installed: $version, PATH $(path_of_user)"

timeout 120 "$wine" 'C:\Program Files\Tavrolin\uninstall.exe' /S || fail "the uninstaller"
timeout 60 "$wineserver" -w
[ ! -e "$folder" ] || fail "left behind: $(ls -A "$folder")"
! "$wine" reg query 'HKCR\Tavrolin.Connect' >/dev/null 2>&1 || fail "the ProgID is still there"
for bits in 32 64; do
  ! "$wine" reg query "$clsid_key" "/reg:$bits" >/dev/null 2>&1 || fail "the CLSID is still there ($bits-bit view)"
done
cmp "$prefix.vbaddin.ini" "$addins" || fail "the add-in list is not as it was: $(od -c "$addins" | head -20)"
[ "$(path_of_user)" = 'C:\Mine' ] || fail "the user's PATH after: $(path_of_user)"
! "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin' >/dev/null 2>&1 ||
  fail "the uninstall entry is still there"
echo "uninstalled: nothing left"
"$wineserver" -k 2>/dev/null
rm -rf "$prefix" "$prefix.vbaddin.ini"
