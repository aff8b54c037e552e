# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the install tests. check_tree PREFIX SOURCE_DIR PUBLIC_URL [EXTRA_FILE...] checks
# what an installation of the program under PREFIX holds: the binary, the menu entry, the icon at
# every size, the AppStream file (listing the screenshot under PUBLIC_URL, the address the source
# tree is published at, when that is set), the manual pages in English and German and the
# copyright file, each with the right content, that they name one another consistently, and that
# nothing else is there but the EXTRA_FILEs (paths relative to PREFIX). It counts every failed
# check in $failures and says what failed on stderr.

failures=0
icon_sizes=(16 22 24 32 48 64 128 256)

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The value of key in the [Desktop Entry] group of a .desktop file.
desktop_value() {
  sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1" | head -n 1
}

# Width and height of a PNG file from its IHDR chunk, as "W H"; nothing if it is no PNG.
png_size() {
  local signature
  signature=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || return 0
  local ihdr
  ihdr=$(od -An -tx1 -j12 -N12 "$1" | tr -d ' \n')
  [ "${ihdr:0:8}" = 49484452 ] || return 0
  echo "$((16#${ihdr:8:8})) $((16#${ihdr:16:8}))"
}

# A value of the build's CMake cache, empty when unset.
cache_value() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# check_manual_page FILE NAME: man renders FILE (compressed) without a warning and lexgrog finds
# the page's name and its one-line description.
check_manual_page() {
  local page=$1 what=$2
  if [ ! -f "$page" ]; then
    fail "the $what manual page is missing: $page"
    return
  fi
  [ "$(od -An -tx1 -N2 "$page" | tr -d ' ')" = 1f8b ] || fail "the $what manual page is not gzip-compressed"
  local warnings
  # As lintian renders it: every warning of groff on stderr.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
    || fail "man cannot render the $what manual page"
  [ -z "$warnings" ] || fail "man warns about the $what manual page: $warnings"
  local whatis
  whatis=$(lexgrog "$page" 2>&1) || fail "lexgrog finds no name in the $what manual page: $whatis"
  [[ $whatis == *'"determinanten - '?*'"' ]] || fail "the $what manual page's whatis entry is $whatis"
  local text
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  for variable in LC_ALL LANG QT_SCALE_FACTOR QT_FONT_DPI Xft.dpi; do
    grep -qF "$variable" <<<"$text" || fail "the $what manual page does not name $variable"
  done
  # The keys and the mouse: the Rechenweg by F1 and by a click on the light, the zoom keys; and
  # the two decimals of the numbers in a line of solutions.
  local control=Ctrl light='traffic light'
  [ "$what" = German ] && control=Strg light=Ampel
  for told in F1 Rechenweg "$light" "$control+Plus" "$control+Minus" "$control+0" "3- 2x1"; do
    grep -qF -- "$told" <<<"$text" || fail "the $what manual page does not tell of $told"
  done
}

check_tree() {
  local prefix=$1 source=$2 public_url=$3
  shift 3
  local extra_files=("$@")
  local desktop=$prefix/share/applications/determinanten.desktop
  local metainfo=$prefix/share/metainfo/de.determinanten.determinanten.metainfo.xml

  # The program.
  [ -f "$prefix/bin/determinanten" ] && [ -x "$prefix/bin/determinanten" ] \
    || fail "bin/determinanten is missing or not executable"
  [ "$(od -An -c -N4 "$prefix/bin/determinanten" 2>/dev/null | tr -d ' ')" = '177ELF' ] \
    || fail "bin/determinanten is not an ELF program"

  # The menu entry.
  if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    [ "$(desktop_value "$desktop" Type)" = Application ] || fail "Type is not Application"
    [ "$(desktop_value "$desktop" Name)" = Determinanten ] || fail "Name is not Determinanten"
    [ "$(desktop_value "$desktop" Comment)" = \
      "Löst ein lineares Gleichungssystem mit zwei Unbekannten nach dem Determinantenverfahren" ] \
      || fail "Comment is not the German one: $(desktop_value "$desktop" Comment)"
    local categories
    categories=";$(desktop_value "$desktop" Categories)"
    for category in Education Math; do
      [[ $categories == *";$category;"* ]] || fail "Categories lack $category: $categories"
    done
    [ "$(desktop_value "$desktop" Exec)" = determinanten ] || fail "Exec is not determinanten"
    [ "$(desktop_value "$desktop" Icon)" = determinanten ] || fail "Icon is not determinanten"
    [ -x "$prefix/bin/$(desktop_value "$desktop" Exec)" ] || fail "Exec names no installed program"
  else
    fail "share/applications/determinanten.desktop is missing"
  fi

  # The icon at every size, the committed pictures byte for byte.
  for size in "${icon_sizes[@]}"; do
    local icon=$prefix/share/icons/hicolor/${size}x${size}/apps/determinanten.png
    if [ -f "$icon" ]; then
      [ "$(png_size "$icon")" = "$size $size" ] \
        || fail "$icon is no $size x $size PNG: $(png_size "$icon")"
      cmp -s "$icon" "$source/ui/icons/determinanten-$size.png" \
        || fail "$icon differs from ui/icons/determinanten-$size.png"
    else
      fail "share/icons/hicolor/${size}x${size}/apps/determinanten.png is missing"
    fi
  done

  # The AppStream description: valid, and naming the installed menu entry and program.
  if [ -f "$metainfo" ]; then
    appstreamcli validate --pedantic --no-net "$metainfo" >&2 \
      || fail "appstreamcli validate --pedantic rejects $metainfo"
    # No address that does not exist: no placeholder domain (RFC 2606) is named.
    if grep -Eq '[a-z0-9.-]*\b(example\.(org|com|net)|invalid|localhost)\b' "$metainfo"; then
      fail "the metainfo names a placeholder address: $(grep -Eo 'https?://[^<"]*' "$metainfo" | head -n 1)"
    fi
    grep -q '<id>de.determinanten.determinanten</id>' "$metainfo" \
      || fail "the metainfo id is not its file name"
    local launchable
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [ -f "$prefix/share/applications/$launchable" ] \
      || fail "the metainfo launches '$launchable', which is not installed"
    grep -q '<binary>determinanten</binary>' "$metainfo" || fail "the metainfo provides no binary"
    for told in F1 Rechenweg Ampel Strg+Plus Ctrl+Plus 'zwei Nachkommastellen' 'two decimals'; do
      grep -qF -- "$told" "$metainfo" || fail "the metainfo's description does not tell of $told"
    done
    grep -q '<release version="1.1"' "$metainfo" || fail "the metainfo has no release 1.1"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
      || fail "the metainfo's project_license is not GPL-3.0-or-later"
    if [ -n "$public_url" ]; then
      local image
      image=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
      [ "$image" = "${public_url%/}/docs/screenshot.png" ] \
        || fail "the metainfo's screenshot is '$image', not docs/screenshot.png under $public_url"
      [ "$(png_size "$source/docs/screenshot.png")" != "" ] || fail "docs/screenshot.png is no PNG"
    fi
  else
    fail "share/metainfo/de.determinanten.determinanten.metainfo.xml is missing"
  fi

  # The manual pages, English and German, each naming the program and the environment it reads.
  check_manual_page "$prefix/share/man/man1/determinanten.1.gz" English
  check_manual_page "$prefix/share/man/de/man1/determinanten.1.gz" German
  MANPATH=$prefix/share/man LANGUAGE= LC_ALL=C.UTF-8 man -w determinanten 2>/dev/null \
    | grep -qx "$prefix/share/man/man1/determinanten.1.gz" || fail "man does not find the English page"
  MANPATH=$prefix/share/man man -L de -w determinanten 2>/dev/null \
    | grep -qx "$prefix/share/man/de/man1/determinanten.1.gz" || fail "man -L de does not find the German page"

  # The licence: the DEP-5 copyright file, GPL-3.0-or-later, pointing to Debian's copy of the text;
  # the source tree's LICENSE is that text.
  local copyright=$prefix/share/doc/determinanten/copyright
  if [ -f "$copyright" ]; then
    cmp -s "$copyright" "$source/data/copyright" || fail "$copyright differs from data/copyright"
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
      || fail "the copyright file is not in the machine-readable format"
    grep -qx 'Copyright: [0-9-]* the determinanten developers' "$copyright" \
      || fail "the copyright file does not name the determinanten developers"
    grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file's licence is not GPL-3+"
    grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" \
      || fail "the copyright file does not point to /usr/share/common-licenses/GPL-3"
  else
    fail "share/doc/determinanten/copyright is missing"
  fi
  if [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL, version 3"
  fi

  # Nothing else.
  local expected=(
    ./bin/determinanten
    ./share/applications/determinanten.desktop
    ./share/metainfo/de.determinanten.determinanten.metainfo.xml
    ./share/man/man1/determinanten.1.gz
    ./share/man/de/man1/determinanten.1.gz
    ./share/doc/determinanten/copyright
  )
  for size in "${icon_sizes[@]}"; do
    expected+=("./share/icons/hicolor/${size}x${size}/apps/determinanten.png")
  done
  for file in "${extra_files[@]}"; do
    expected+=("./$file")
  done
  local unexpected
  unexpected=$(cd "$prefix" && find . -type f | sort | grep -v -x -F "${expected[@]/#/-e}" || true)
  [ -z "$unexpected" ] || fail "unexpected files installed: $unexpected"
}

require_tools() {
  local missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]} (scripts/install-deps installs them)" >&2
    exit 1
  fi
}
