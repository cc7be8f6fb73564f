#!/usr/bin/env bash
# Installs the build into a scratch root under an unusual prefix and checks that every file
# lands in its XDG place under that prefix, and nowhere else.
# Usage: check_install.sh BUILD_DIR APP_ID SOURCE_DIR
set -euo pipefail
build=$1
id=$2
source=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix=/opt/dayvane-test
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/dayvane
  share/applications/$id.desktop
  share/dayvane/examples/dayvane.ini
  share/dayvane/examples/events.dat
  share/icons/hicolor/scalable/apps/$id.svg
  share/metainfo/$id.metainfo.xml
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
want=$(printf "$prefix/%s\n" "${expected[@]}" | sort)
got=$(cd "$root" && find . -type f -printf '/%P\n' | sort)
[[ $got == "$want" ]] || fail "installed files differ from the XDG layout:
$(diff <(echo "$want") <(echo "$got") || true)"

p=$root$prefix
[[ -x $p/bin/dayvane ]] || fail "bin/dayvane is not executable"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 32 48 64 128 256; do
  png=$p/share/icons/hicolor/${size}x$size/apps/$id.png
  [[ $(od -An -tx1 -N4 "$png" | tr -d ' ') == 89504e47 ]] || fail "the ${size}x$size icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [[ $dims == "${size}x$size" ]] || fail "the ${size}x$size icon is $dims pixels"
done
cmp -s "$p/share/dayvane/examples/dayvane.ini" "$source/examples/dayvane.ini" || fail "dayvane.ini differs from the sample"
cmp -s "$p/share/dayvane/examples/events.dat" "$source/examples/events.dat" || fail "events.dat differs from the sample"

# The menu finds the program on PATH and the icon by name; the metadata names the entry.
desktop=$p/share/applications/$id.desktop
grep -qx 'Exec=dayvane' "$desktop" || fail "the desktop entry does not start 'dayvane' from PATH"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -q "<id>$id</id>" "$p/share/metainfo/$id.metainfo.xml" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$p/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not launch $id.desktop"
echo "installed under $prefix in the XDG layout"
