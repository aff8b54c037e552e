#!/usr/bin/env bash
# check_deb.sh BUILD_DIR SOURCE_DIR [ARCHITECTURE]: builds the Debian package with cpack into a
# temporary folder (not the build folder), then checks its control fields and, unpacked, the files
# under /usr. ARCHITECTURE is the package's (a cross build's), by default this machine's.
set -euo pipefail
build=$1 source=$2 architecture=${3:-$(dpkg --print-architecture)}
. "$(dirname "$0")/installed_tree.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli od cmp

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
debs=("$work"/out/determinanten_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb built" >&2; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = determinanten ] || fail "Package is $(field Package)"
[ "$(field Version)" = 1.1 ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Section)" = math ] || fail "Section is $(field Section)"
# The library dependencies come from the binary: Qt's widgets and the C++ run time at least; the
# window-system plugins for X11 and Wayland are named by hand.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins qt6-wayland; do
  grep -qxF "$library" <<<"$depends" || fail "Depends lacks $library: $(field Depends)"
done
# Not "field … | grep -q": grep ends at the first match, and under pipefail the writer's SIGPIPE
# would fail the check.
description=$(field Description)
grep -q 'Determinantenverfahren' <<<"$description" || fail "Description has no German summary"
grep -q "Cramer's rule" <<<"$description" || fail "Description has no English text"

dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root/usr" "$source"
[ -z "$(cd "$work/root" && find . -type f ! -path './usr/*')" ] || fail "files outside /usr"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Debian package $(basename "$deb"): all checks passed"
