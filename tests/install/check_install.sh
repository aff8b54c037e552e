#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_install.sh BUILD_DIR SOURCE_DIR PROGRAM: installs the build into a temporary prefix with
# cmake --install and checks what it holds; the installed program is the built one, unchanged.
set -euo pipefail
build=$1 source=$2 program=$3
. "$(dirname "$0")/installed_tree.sh"
require_tools cmake desktop-file-validate appstreamcli od cmp man lexgrog

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# The install builds what it installs: without the build's compressed manual pages (a build of
# the program alone has none), it compresses them itself.
rm -f "$build"/data/man/*/determinanten.1.gz
cmake --install "$build" --prefix "$prefix" >/dev/null

check_tree "$prefix" "$source" "$(cache_value "$build" DETERMINANTEN_PUBLIC_URL)"
cmp -s "$prefix/bin/determinanten" "$program" || fail "bin/determinanten is not the built program"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installation under a temporary prefix: all checks passed"
