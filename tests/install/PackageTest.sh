#!/usr/bin/env bash
# Builds the Debian package from the build folder with CPack and checks it with lintian: no
# error or warning; Depends from the libraries it links; the files under /usr; no maintainer
# scripts (the package has nothing to do on install or removal).
#   PackageTest.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb="$work/tavrolin_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libstdc++6 libqt6widgets6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
contents="$(dpkg-deb -c "$deb")"
for file in ./usr/bin/tavrolin ./usr/lib/tavrolin/libtavrolin-windows.so ./usr/share/man/man1/tavrolin.1.gz \
            ./usr/share/applications/tavrolin.desktop ./usr/share/doc/tavrolin/copyright; do
  grep -qF " $file" <<<"$contents" || fail "the package lacks $file"
done
scripts="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '(pre|post)(inst|rm)$' || true)"
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"
status=0
report="$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1)" || status=$?
report="$(grep -v "running with root privileges" <<<"$report" || true)"
((status == 0)) || fail "lintian:"$'\n'"$report"
echo "package: $(basename "$deb"), Depends: $depends"
[ -z "$report" ] || echo "lintian, no error:"$'\n'"$report"
