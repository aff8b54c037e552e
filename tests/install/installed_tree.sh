# Sourced by the install tests. check_tree PREFIX SOURCE_DIR checks what an installation of the
# program under PREFIX holds: the binary, the menu entry, the icon at both sizes and the AppStream
# file, each with the right content, and that the three name one another consistently. It counts
# every failed check in $failures and says what failed on stderr.

failures=0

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

check_tree() {
  local prefix=$1 source=$2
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

  # The icon at both sizes, the committed pictures byte for byte.
  for size in 32 128; do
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
    appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli rejects $metainfo"
    grep -q '<id>de.determinanten.determinanten</id>' "$metainfo" \
      || fail "the metainfo id is not its file name"
    local launchable
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [ -f "$prefix/share/applications/$launchable" ] \
      || fail "the metainfo launches '$launchable', which is not installed"
    grep -q '<binary>determinanten</binary>' "$metainfo" || fail "the metainfo provides no binary"
    grep -q '<release version="1.1"' "$metainfo" || fail "the metainfo has no release 1.1"
  else
    fail "share/metainfo/de.determinanten.determinanten.metainfo.xml is missing"
  fi

  # Nothing else.
  local unexpected
  unexpected=$(cd "$prefix" && find . -type f | sort | grep -v -x -F \
    -e ./bin/determinanten \
    -e ./share/applications/determinanten.desktop \
    -e ./share/metainfo/de.determinanten.determinanten.metainfo.xml \
    -e ./share/icons/hicolor/32x32/apps/determinanten.png \
    -e ./share/icons/hicolor/128x128/apps/determinanten.png || true)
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
