#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program from there: every
# installed file is in its place, the commands without a window and the window library work, and
# the history of a program in a folder its user cannot write goes to $XDG_DATA_HOME.
#   InstallTest.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # the unprivileged user below must reach the prefix
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/tavrolin
  lib/tavrolin/libtavrolin-windows.so
  share/applications/tavrolin.desktop
  share/icons/hicolor/scalable/apps/tavrolin.svg
  share/mime/packages/tavrolin.xml
  share/man/man1/tavrolin.1
  share/bash-completion/completions/tavrolin
  share/doc/tavrolin/copyright
  share/doc/tavrolin/changelog
)
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
installed="$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
wanted="$(printf '%s\n' "${expected[@]}" | sort)"
[ "$installed" = "$wanted" ] || fail "installed files differ from the list:"$'\n'"$(diff <(echo "$wanted") <(echo "$installed"))"
[ -x "$prefix/bin/tavrolin" ] || fail "the program is not executable"
grep -q "Tavrolin $version" "$prefix/share/man/man1/tavrolin.1" || fail "the manual page does not name version $version"

# The desktop entry offers every file type the MIME package defines, and the MIME database built
# from it names them by extension.
types="$(grep -o 'mime-type type="[^"]*"' "$prefix/share/mime/packages/tavrolin.xml" | cut -d'"' -f2 | sort | xargs)"
offered="$(sed -n 's/^MimeType=//p' "$prefix/share/applications/tavrolin.desktop" | tr ';' '\n' | sed '/^$/d' | sort | xargs)"
[ -n "$types" ] && [ "$types" = "$offered" ] || fail "the desktop entry offers '$offered', the MIME package defines '$types'"
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/tavrolin.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database refuses the MIME package"
for glob in text/x-vb6-project:*.vbp text/x-vb6-class:*.cls text/x-vb6-form:*.frm text/x-vb6-module:*.bas \
            text/x-vb6-usercontrol:*.ctl text/x-vb6-propertypage:*.pag text/x-vb6-userdocument:*.dob; do
  grep -qxF "50:$glob" "$work/mime/globs2" || fail "the MIME database lacks $glob"
done

program="$prefix/bin/tavrolin"
[ "$("$program" --version)" = "tavrolin $version" ] || fail "--version: $("$program" --version)"
printf -v count "' NOTE: move next line of code into declaration section\r\n' member variable for Count property\r\nPrivate m_Count As Long\r\n"
out="$(env -u TAVROLIN_HISTORY "$program" generate --name Count --type Long)"
[[ "$out" == "$count"* ]] || fail "generate printed: $out"

# The installed program finds its window library in ../lib/tavrolin: a project it cannot open is
# its message, not a missing library.
set +e
err="$(QT_QPA_PLATFORM=offscreen "$program" dialog "$work/missing.vbp" 2>&1 >/dev/null)"
status=$?
set -e
[ "$status" = 1 ] || fail "dialog on a missing project: status $status"
[[ "$err" == *"missing.vbp"* ]] || fail "dialog on a missing project said: $err"

# Remembered and recalled through the installed program, its folder read-only to its user:
# root may write anywhere, so run it as nobody then.
home="$work/home"
mkdir -p "$home"
as_user=()
if [ "$(id -u)" = 0 ]; then
  chown 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod a-w "$prefix/bin"
fi
run() {
  "${as_user[@]}" env -u TAVROLIN_HISTORY HOME="$home" XDG_DATA_HOME="$home/data" "$program" "$@"
}
first="$(run generate --name Count --type Long --init 0 --kind read-only --description "Items held" --remember)"
[ -f "$home/data/tavrolin/tavrolin.INI" ] || fail "no history in \$XDG_DATA_HOME/tavrolin/"
[ ! -e "$prefix/bin/tavrolin.INI" ] || fail "a history file beside the read-only program"
grep -q '^Count;;m_Count;0;Long;0;1;0;"Items held"' "$home/data/tavrolin/tavrolin.INI" ||
  fail "history holds: $(cat "$home/data/tavrolin/tavrolin.INI")"
again="$(run generate --recall count)"
[ "$again" = "$first" ] || fail "the recalled property differs:"$'\n'"$again"
echo "install: ${#expected[@]} files in place; version, generate, window library and history work"
