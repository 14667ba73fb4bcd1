#!/usr/bin/env bash
# The installer under Wine, in a prefix of its own: installs under Program Files and onto the
# user's PATH, the installed program runs, the uninstaller leaves nothing behind.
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
timeout 120 "$wine" "$setup" /S || fail "the installer"
timeout 60 "$wineserver" -w
[ -f "$folder/tavrolin.exe" ] && [ -f "$folder/README.md" ] && [ -f "$folder/LICENSE.txt" ] ||
  fail "the files under Program Files"
[ "$(path_of_user)" = 'C:\Mine;C:\Program Files\Tavrolin' ] || fail "the user's PATH: $(path_of_user)"
version="$(timeout 60 "$wine" 'C:\Program Files\Tavrolin\tavrolin.exe' --version | tr -d '\r')"
[[ "$version" == "tavrolin "* ]] || fail "the installed program: $version"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin' >/dev/null 2>&1 ||
  fail "the uninstall entry"
echo "installed: $version, PATH $(path_of_user)"

timeout 120 "$wine" 'C:\Program Files\Tavrolin\uninstall.exe' /S || fail "the uninstaller"
timeout 60 "$wineserver" -w
[ ! -e "$folder" ] || fail "left behind: $(ls -A "$folder")"
[ "$(path_of_user)" = 'C:\Mine' ] || fail "the user's PATH after: $(path_of_user)"
! "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin' >/dev/null 2>&1 ||
  fail "the uninstall entry is still there"
echo "uninstalled: nothing left"
"$wineserver" -k 2>/dev/null
rm -rf "$prefix"
