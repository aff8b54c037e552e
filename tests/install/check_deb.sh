#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_deb.sh BUILD_DIR SOURCE_DIR [ARCHITECTURE]: builds the Debian package with cpack into a
# temporary folder (not the build folder), then checks it: lintian finds no error and no warning;
# its control fields; its changelog (NEWS, one entry per release, signed by the package contact);
# the hardening of the program; and, unpacked, the files under /usr. ARCHITECTURE is the
# package's (a cross build's), by default this machine's. The package contact is the build's
# DETERMINANTEN_PACKAGE_CONTACT, or an address at example.org when the build has none.
set -euo pipefail
build=$1 source=$2 architecture=${3:-$(dpkg --print-architecture)}
. "$(dirname "$0")/installed_tree.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog desktop-file-validate appstreamcli \
  od cmp man lexgrog lintian readelf

contact=$(cache_value "$build" DETERMINANTEN_PACKAGE_CONTACT)
[ -n "$contact" ] || contact='determinanten package test <package-test@example.org>'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" -D CPACK_PACKAGE_CONTACT="$contact" >/dev/null
debs=("$work"/out/determinanten_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb built" >&2; exit 1; }
deb=${debs[0]}

# lintian as strict as it goes; informational and pedantic tags are shown, not failed on.
if ! lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1; then
  fail "lintian reports errors or warnings: $(grep -v 'running with root privileges' "$work/lintian")"
fi
grep -v 'running with root privileges' "$work/lintian" || true

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = determinanten ] || fail "Package is $(field Package)"
[ "$(field Version)" = 1.1 ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is $(field Architecture)"
[ "$(field Maintainer)" = "$contact" ] || fail "Maintainer is $(field Maintainer), not $contact"
[ "$(field Section)" = math ] || fail "Section is $(field Section)"
# The library dependencies come from the binary: Qt's widgets and the C++ run time at least; the
# window-system plugins for X11 and Wayland are named by hand.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins qt6-wayland; do
  grep -qxF "$library" <<<"$depends" || fail "Depends lacks $library: $(field Depends)"
done
recommends=$(field Recommends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
grep -qxF qt6-translations-l10n <<<"$recommends" || fail "Recommends lacks qt6-translations-l10n"
# Not "field … | grep -q": grep ends at the first match, and under pipefail the writer's SIGPIPE
# would fail the check.
description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
[ ${#synopsis} -lt 80 ] || fail "the synopsis has ${#synopsis} characters: $synopsis"
grep -q 'Determinantenverfahren\|Cramerschen Regel' <<<"$description" || fail "Description has no German text"
grep -q "Cramer's rule" <<<"$description" || fail "Description has no English text"

dpkg-deb -x "$deb" "$work/root"

# The changelog: one entry per release of NEWS, newest first, the package's version on top.
changelog=$work/root/usr/share/doc/determinanten/changelog.gz
if [ -f "$changelog" ]; then
  [ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$(field Version)" ] \
    || fail "the changelog's version is not the package's"
  [ "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" = "$contact" ] \
    || fail "the changelog is signed by $(dpkg-parsechangelog -l "$changelog" -S Maintainer)"
  [ "$(dpkg-parsechangelog -l "$changelog" --all -S Version | tr '\n' ' ')" \
    = "$(sed -n 's/^determinanten \([^ ]*\) (.*)$/\1/p' "$source/NEWS" | tr '\n' ' ')" ] \
    || fail "the changelog's versions are not NEWS's"
else
  fail "usr/share/doc/determinanten/changelog.gz is missing"
fi

# The program as dpkg-buildflags hardens it, and stripped as dh_strip strips.
program=$work/root/usr/bin/determinanten
readelf -h "$program" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
readelf -d "$program" | grep -q 'FLAGS.*BIND_NOW\|FLAGS_1.*NOW' || fail "the program is not bound at once (BIND_NOW)"
readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no read-only relocations (RELRO)"
symbols=$(readelf --dyn-syms -W "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "the program calls no fortified function"
sections=$(readelf -SW "$program")
grep -q ' \.symtab ' <<<"$sections" && fail "the program is not stripped"
grep -qE ' \.comment | \.note ' <<<"$sections" && fail "the program keeps a .comment or .note section"

check_tree "$work/root/usr" "$source" "$(cache_value "$build" DETERMINANTEN_PUBLIC_URL)" \
  share/doc/determinanten/changelog.gz
[ -z "$(cd "$work/root" && find . -type f ! -path './usr/*')" ] || fail "files outside /usr"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Debian package $(basename "$deb"): all checks passed"
