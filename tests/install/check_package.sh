#!/usr/bin/env bash
# Builds the Debian package with cpack, checks its control fields, has lintian and appstreamcli
# judge it, unpacks it into a scratch root (the machine's own packages stay as they are) and
# starts the unpacked program, prints through its printing module and exports through its
# calendar export module.
# Usage: check_package.sh BUILD_DIR VERSION APP_ID PRINT_THROUGH_MODULE EXPORT_THROUGH_MODULE
set -euo pipefail
build=$1
version=$2
id=$3
print_through_module=$4
export_through_module=$5
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$scratch/out/dayvane_${version}_$arch.deb
[[ -f $deb ]] || fail "cpack made no $(basename "$deb"): $(ls "$scratch/out")"

field_is() {
  local value
  value=$(dpkg-deb -f "$deb" "$1")
  [[ $value == "$2" ]] || fail "the package's $1 is '$value', not '$2'"
}
field_is Package dayvane
field_is Version "$version"
# A project address: the package is nobody's in particular.
field_is Maintainer 'Dayvane developers <dayvane@users.noreply.github.com>'
field_is Homepage https://github.com/dayvane/dayvane
field_is Section utils
field_is Priority optional

# lintian judges the package as Debian's archive would: any error or warning fails, while its
# notes (I:, P:) only inform. Its own grumble about running as root is no judgement.
lintian --fail-on none "$deb" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log" >&2; fail "lintian did not run"; }
! grep -q '^[EW]: ' "$scratch/lintian.log" || fail "lintian finds faults in $(basename "$deb"):
$(grep '^[EW]: ' "$scratch/lintian.log")"
depends=$(dpkg-deb -f "$deb" Depends)
# Dependency names alone, one a line, without versions or alternatives.
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:.*//; s/ //g' | sed '/^$/d' | sort -u)
needs() { grep -qx "$1" <<<"$names" || fail "Depends lacks $1: $depends"; }
for package in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6dbus6 libqt6core6 libical3 qt6-qpa-plugins fonts-liberation; do
  needs "$package"
done

# apt only simulates here: every dependency must be a package it can install.
apt-get install --simulate -q "$deb" >"$scratch/apt.log" 2>&1 && grep -q '^Inst dayvane ' "$scratch/apt.log" ||
  { cat "$scratch/apt.log" >&2; fail "apt cannot install $(basename "$deb")"; }

dpkg -x "$deb" "$scratch/root"
program=$scratch/root/usr/bin/dayvane
[[ -x $program ]] || fail "the package has no /usr/bin/dayvane"
# The Description names only files the package holds and options the program takes.
description=$(dpkg-deb -f "$deb" Description)
for path in $(grep -o '/usr/[^ ;,]*' <<<"$description" | sed 's/[.]$//'); do
  [[ -e $scratch/root$path ]] || fail "the Description names $path, which the package does not hold"
done
usage=$("$program" --help)
for option in $(grep -oE -- '--[a-z-]+' <<<"$description"); do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$usage" || fail "the Description names $option, which dayvane --help does not"
done
for file in share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png; do
  [[ -f $scratch/root/usr/$file ]] || fail "the package has no /usr/$file"
done
metainfo=$scratch/root/usr/share/metainfo/$id.metainfo.xml
release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[[ $release == "$version" ]] || fail "the metadata's newest release is '$release', the package's $version"
gzip -dc "$scratch/root/usr/share/doc/dayvane/changelog.gz" >"$scratch/changelog"
entry=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[[ $entry == "$version" ]] || fail "the changelog's newest entry is '$entry', the package's $version"

# Software centres read the metadata as the pedantic validator does. Its one remark, let through
# here and nothing else, is cid-contains-uppercase-letter: the id io.github.dayvane.Dayvane is
# also the name of the desktop entry, the icon, the program's desktop file name and the users'
# autostart copies, so lower-casing it would rename all of them at once.
appstreamcli validate --pedantic --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "the metadata does not validate"; }
remarks=$(grep -E '^[EWIP]: ' "$scratch/appstream.log" | grep -v "^P: $id:[0-9]*: cid-contains-uppercase-letter $id\$" || true)
[[ -z $remarks ]] || fail "appstreamcli validate --pedantic remarks on the metadata:
$remarks"

# Every library the program, its private programs and its module link comes from a package it
# depends on, and is found.
private=$scratch/root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/dayvane
module=$private/libdayvane_printing.so
calendar_module=$private/libdayvane_calendar_export.so
online_module=$private/libdayvane_online.so
[[ -f $module ]] || fail "the package has no printing module in /usr/lib/<multiarch>/dayvane"
[[ -f $calendar_module ]] || fail "the package has no calendar export module in /usr/lib/<multiarch>/dayvane"
[[ -f $online_module ]] || fail "the package has no online module in /usr/lib/<multiarch>/dayvane"
for name in dayvane-windows dayvane-notify; do
  [[ -x $private/$name ]] || fail "the package has no $name in /usr/lib/<multiarch>/dayvane"
done
for binary in "$program" "$module" "$calendar_module" "$online_module" "$private/dayvane-windows" "$private/dayvane-notify"; do
  libraries=$(ldd "$binary")
  ! grep -q 'not found' <<<"$libraries" || fail "libraries not found: $(grep 'not found' <<<"$libraries")"
  for soname in $(objdump -p "$binary" | awk '$1 == "NEEDED" {print $2}'); do
    # ldd names the dynamic loader, which code using thread-local storage needs, by its path alone.
    path=$(awk -v so="$soname" '$1 == so && $2 == "=>" {print $3} $1 ~ ("/" so "$") {print $1}' <<<"$libraries")
    [[ -n $path ]] || fail "ldd does not find $soname"
    owner=$(dpkg -S "*${path#/usr}" 2>/dev/null | sed -n '1s/:.*//p')
    [[ -n $owner ]] || fail "no installed package holds $soname ($path)"
    needs "$owner"
  done
done

# The printing module beside the unpacked windows program prints.
QT_QPA_PLATFORM=offscreen "$print_through_module" "$private" "$scratch/printed.pdf" 2>"$scratch/print.log" ||
  fail "the packaged printing module does not print: $(grep -v '^QStandardPaths' "$scratch/print.log")"
[[ $(head -c 5 "$scratch/printed.pdf") == %PDF- ]] || fail "printing through the packaged module made no PDF"
# The calendar export module beside it exports.
"$export_through_module" "$private" "$scratch/exported.ics" 2>"$scratch/export.log" ||
  fail "the packaged calendar export module does not export: $(cat "$scratch/export.log")"
grep -q '^SUMMARY:Dayvane exports' "$scratch/exported.ics" || fail "the calendar exported through the packaged module lacks its event"

"$(dirname "$0")/start_samples.sh" "$program" "$scratch/root/usr/share/dayvane/examples"
echo "$(basename "$deb") unpacks and starts"
