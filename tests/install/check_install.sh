#!/usr/bin/env bash
# Installs the build into a scratch root under an unusual prefix and checks that every file
# lands in its XDG place under that prefix, and nowhere else; then what the files say.
# Usage: check_install.sh BUILD_DIR APP_ID SOURCE_DIR PRINTING_MODULE WINDOWS_PROGRAM NOTIFY_PROGRAM PRINT_THROUGH_MODULE
#          CALENDAR_MODULE EXPORT_THROUGH_MODULE ONLINE_MODULE
# (PRINTING_MODULE, WINDOWS_PROGRAM, NOTIFY_PROGRAM, CALENDAR_MODULE, ONLINE_MODULE: their places under the
# prefix; PRINT_THROUGH_MODULE, EXPORT_THROUGH_MODULE: the programs that print and export through
# the modules an installed program would load.)
set -euo pipefail
build=$1
id=$2
source=$3
module=$4
windows_program=$5
notify_program=$6
print_through_module=$7
calendar_module=$8
export_through_module=$9
online_module=${10}
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix=/opt/dayvane-test
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/dayvane
  "$module"
  "$calendar_module"
  "$online_module"
  "$windows_program"
  "$notify_program"
  share/applications/$id.desktop
  share/dayvane/autostart/$id.desktop
  share/dayvane/examples/dayvane.ini
  share/dayvane/examples/events.dat
  share/doc/dayvane/changelog.gz
  share/doc/dayvane/copyright
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/dayvane.1.gz
  share/metainfo/$id.metainfo.xml
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
want=$(printf "$prefix/%s\n" "${expected[@]}" | sort)
got=$(cd "$root" && find . -type f -printf '/%P\n' | sort)
[[ $got == "$want" ]] || fail "installed files differ from the XDG layout:
$(diff <(echo "$want") <(echo "$got") || true)"

p=$root$prefix
for program in bin/dayvane "$windows_program" "$notify_program"; do
  [[ $(stat -c %a "$p/$program") == 755 ]] || fail "$program is not an executable for all (mode $(stat -c %a "$p/$program"))"
done
for shared_object in "$module" "$calendar_module" "$online_module"; do
  [[ $(stat -c %a "$p/$shared_object") == 644 ]] ||
    fail "$shared_object is not read-only for all but its owner (mode $(stat -c %a "$p/$shared_object"))"
done
# The program itself links no Qt, so that --list starts as fast as a command-line program; the
# windows program brings Qt in when a window is shown, the notification program Qt's core and
# D-Bus only.
# (The lists are read whole first: grep -q ending a pipe early would fail it under pipefail.)
needed() { objdump -p "$1" | awk '$1 == "NEEDED" {print $2}'; }
program_needs=$(needed "$p/bin/dayvane") windows_needs=$(needed "$p/$windows_program")
notify_needs=$(needed "$p/$notify_program")
! grep -q '^libQt6' <<<"$program_needs" || fail "bin/dayvane links Qt: $(grep '^libQt6' <<<"$program_needs" | tr '\n' ' ')"
# Nor any other library but the C library: each costs every start its loading and relocations
# (the C++ runtime is carried inside; the character tables are compiled in).
program_more=$(grep -v -e '^libc\.so\.6$' -e '^ld-linux' <<<"$program_needs" || true)
[[ -z $program_more ]] || fail "bin/dayvane loads more than the C library at start: $(tr '\n' ' ' <<<"$program_more")"
grep -q '^libQt6Widgets' <<<"$windows_needs" || fail "$windows_program does not link QtWidgets"
! grep -q '^libQt6PrintSupport' <<<"$windows_needs" ||
  fail "$windows_program links QtPrintSupport, which the printing module alone should load"
! grep -q '^libical' <<<"$windows_needs" || fail "$windows_program links libical, which the calendar export module alone should load"
grep -q '^libQt6DBus' <<<"$notify_needs" || fail "$notify_program does not link QtDBus"
notify_more=$(grep '^libQt6' <<<"$notify_needs" | grep -v -x -e libQt6Core.so.6 -e libQt6DBus.so.6 || true)
[[ -z $notify_more ]] || fail "$notify_program links more of Qt than its core and D-Bus: $(tr '\n' ' ' <<<"$notify_more")"
# Qt's network and the keyring are loaded with the online module, at the first call to the server.
for program in "$windows_program" "$notify_program"; do
  needs=$(needed "$p/$program")
  ! grep -q -e '^libQt6Network' -e '^libqt6keychain' <<<"$needs" ||
    fail "$program links $(grep -e '^libQt6Network' -e '^libqt6keychain' <<<"$needs" | tr '\n' ' ')which the online module alone should load"
done
online_needs=$(needed "$p/$online_module")
grep -q '^libQt6Network' <<<"$online_needs" && grep -q '^libqt6keychain' <<<"$online_needs" ||
  fail "$online_module does not link Qt's network and qtkeychain"
# Printing is loaded when the user first prints.
objdump -p "$p/$module" | grep -q 'NEEDED.*libQt6PrintSupport' || fail "$module does not link QtPrintSupport"
# and the calendar export at the first export.
objdump -p "$p/$calendar_module" | grep -q 'NEEDED.*libical\.' || fail "$calendar_module does not link libical"
# No installed binary looks for libraries in the working folder.
"$(dirname "$0")/check_run_paths.sh" "$root" >/dev/null
# The module beside the installed windows program prints.
pdf=$root/printed.pdf
QT_QPA_PLATFORM=offscreen "$print_through_module" "$(dirname "$p/$module")" "$pdf" 2>"$root/print.log" ||
  fail "the installed program's printing module does not print: $(grep -v '^QStandardPaths' "$root/print.log")"
[[ $(head -c 5 "$pdf") == %PDF- ]] || fail "printing through the installed module made no PDF"
if command -v pdftotext >/dev/null; then
  pdftotext "$pdf" - | grep -q 'Dayvane prints' || fail "the PDF printed through the installed module lacks its line"
fi
# The module beside the installed windows program exports.
"$export_through_module" "$(dirname "$p/$calendar_module")" "$root/exported.ics" 2>"$root/export.log" ||
  fail "the installed program's calendar export module does not export: $(cat "$root/export.log")"
grep -q '^SUMMARY:Dayvane exports' "$root/exported.ics" || fail "the calendar exported through the installed module lacks its event"
# The installed program finds its windows program from its own folder and starts its window.
"$(dirname "$0")/start_samples.sh" "$p/bin/dayvane" "$source/examples" >/dev/null
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 32 48 64 128 256; do
  png=$p/share/icons/hicolor/${size}x$size/apps/$id.png
  [[ $(od -An -tx1 -N4 "$png" | tr -d ' ') == 89504e47 ]] || fail "the ${size}x$size icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [[ $dims == "${size}x$size" ]] || fail "the ${size}x$size icon is $dims pixels"
done
cmp -s "$p/share/dayvane/examples/dayvane.ini" "$source/examples/dayvane.ini" || fail "dayvane.ini differs from the sample"
cmp -s "$p/share/dayvane/examples/events.dat" "$source/examples/events.dat" || fail "events.dat differs from the sample"

# The menu finds the icon by name; the metadata names the entry.
desktop=$p/share/applications/$id.desktop
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -q "<id>$id</id>" "$p/share/metainfo/$id.metainfo.xml" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$p/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not launch $id.desktop"

# Both entries start the program from PATH and work in whatever folder they are started in:
# a Path= would tie every user to one folder.
autostart=$p/share/dayvane/autostart/$id.desktop
for entry in "$desktop" "$autostart"; do
  grep -qx 'Exec=dayvane' "$entry" || fail "$entry does not start 'dayvane' from PATH"
  ! grep -q '^Path=' "$entry" || fail "$entry sets a working folder with Path="
done
grep -qx 'X-GNOME-Autostart-enabled=true' "$autostart" || fail "the autostart entry is not enabled"

# Compressed with gzip -n: no file name and no time stamp in the header (flag bit 3, bytes 4-7),
# so the same sources give the same package.
compressed_as() {
  local gz=$1 original=$2
  local header
  header=$(od -An -tu1 -N8 "$gz")
  read -r magic1 magic2 _ flags t1 t2 t3 t4 <<<"$header"
  ((magic1 == 31 && magic2 == 139)) || fail "$gz is not gzip"
  ((!(flags & 8) && t1 + t2 + t3 + t4 == 0)) || fail "$gz keeps a name or a time stamp (not gzip -n)"
  cmp -s <(gzip -dc "$gz") "$original" || fail "$gz is not $original compressed"
}
manual=$p/share/man/man1/dayvane.1.gz
compressed_as "$manual" "$source/docs/dayvane.1"
compressed_as "$p/share/doc/dayvane/changelog.gz" "$source/packaging/changelog"

# man finds the page's name line, groff has nothing to say about it, and the page tells the
# same first-run command as the README, character for character.
[[ $(lexgrog "$manual" 2>&1) == *'"dayvane - '* ]] || fail "lexgrog finds no NAME line: $(lexgrog "$manual" 2>&1)"
warnings=$(gzip -dc "$manual" | groff -ww -z -man 2>&1)
[[ -z $warnings ]] || fail "groff warns about the manual page: $warnings"
first_run=$(grep -o 'mkdir -p ~/.config/dayvane && cp -n [^`]*' "$source/README.md" | sort -u)
(($(wc -l <<<"$first_run") == 1)) && [[ -n $first_run ]] ||
  fail "the README does not give one first-run command: $first_run"
page=$(MANWIDTH=300 man -l "$manual" 2>/dev/null | col -b)
grep -qF -- "$first_run" <<<"$page" || fail "the manual page does not give the README's first-run command: $first_run"
# So does the installed program's --help, for the samples installed beside it (here under the
# scratch root). Its message at a start without settings gives the same command.
own_first_run=${first_run//\/usr\/share\/dayvane\/examples/$p\/share\/dayvane\/examples}
help=$(env -u XDG_CONFIG_HOME HOME=/home/ann "$p/bin/dayvane" --help)
grep -qxF -- "  $own_first_run" <<<"$help" || fail "dayvane --help does not give the README's first-run command:
$help"

# The copyright file carries the licence of LICENSE, in the Debian machine-readable format.
copyright=$p/share/doc/dayvane/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
# The stand-alone License paragraph: its text is the indented lines, " ." for an empty one.
licence=$(awk 'previous == "License: MIT" && /^ / {text = 1} text {print} {previous = $0}' "$copyright" |
  sed 's/^ //; s/^\.$//')
[[ $licence == "$(tail -n +5 "$source/LICENSE")" ]] || fail "the copyright file's MIT text differs from LICENSE:
$(diff <(echo "$licence") <(tail -n +5 "$source/LICENSE") || true)"
echo "installed under $prefix in the XDG layout"
