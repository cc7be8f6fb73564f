# Installing Dayvane like any desktop program (XDG layout, under any prefix) and packing it
# as a Debian package with `cpack`.
include(GNUInstallDirs)

# The application id names the desktop entry, the icon and the AppStream metadata alike.
set(DAYVANE_APP_ID io.github.dayvane.Dayvane)
set(dayvane_desktop ${PROJECT_SOURCE_DIR}/desktop)
# Folders made by the install are readable by all, whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS dayvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The private programs that the program replaces itself with, where Debian puts a program's
# private executables.
install(TARGETS dayvane_windows dayvane_notify_program RUNTIME DESTINATION ${DAYVANE_MODULE_DIR})
# The printing, calendar export and online modules, loaded by the private programs and never
# linked: not executable, as Debian wants of shared objects.
install(TARGETS dayvane_printing dayvane_calendar_export_module dayvane_online_module LIBRARY DESTINATION ${DAYVANE_MODULE_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${dayvane_desktop}/${DAYVANE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dayvane_desktop}/${DAYVANE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dayvane_desktop}/dayvane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${DAYVANE_APP_ID}.svg)
foreach(size IN ITEMS 16 32 48 64 128 256)
  install(FILES ${dayvane_desktop}/icons/dayvane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${DAYVANE_APP_ID}.png)
endforeach()
# New users may start from copies of these instead of the empty files the first start offers.
# They go beside the program's data rather than under doc/, which minimal systems often leave
# out when installing.
install(FILES ${PROJECT_SOURCE_DIR}/examples/dayvane.ini ${PROJECT_SOURCE_DIR}/examples/events.dat
  DESTINATION ${CMAKE_INSTALL_DATADIR}/dayvane/examples)
# An entry users copy into ~/.config/autostart to be reminded at login; installing it for every
# user in /etc/xdg/autostart would start the program for people who never asked for it.
install(FILES ${dayvane_desktop}/autostart/${DAYVANE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/dayvane/autostart)

# The manual page and the changelog go compressed, as man and Debian expect; -n leaves out the
# name and time stamp, so the same sources always give the same bytes.
set(dayvane_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(dayvane_manual_page ${CMAKE_CURRENT_BINARY_DIR}/dayvane.1.gz)
set(dayvane_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
function(dayvane_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
dayvane_gzip(${PROJECT_SOURCE_DIR}/docs/dayvane.1 ${dayvane_manual_page})
dayvane_gzip(${dayvane_packaging}/changelog ${dayvane_changelog})
add_custom_target(dayvane_compressed_docs ALL DEPENDS ${dayvane_manual_page} ${dayvane_changelog})
install(FILES ${dayvane_manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The project packs itself, so the package is native (version 1.0, no Debian revision) and its
# one changelog is changelog.gz; changelog.Debian.gz belongs beside an upstream changelog.
install(FILES ${dayvane_packaging}/copyright ${dayvane_changelog}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dayvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dayvane)
set(CPACK_PACKAGE_VENDOR "Dayvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminds you of the dates that matter to you")
# Lines of at most 79 characters: with the leading space each is at most 80 wide.
set(CPACK_PACKAGE_DESCRIPTION
  "Dayvane reminds you of birthdays, anniversaries and renewals kept in a plain
text file, a few days ahead of each, and then closes itself after a short
countdown. Its edit view adds, changes, deletes and prints the events, imports
birthdays and wedding days from an address book's vCard file, and exports the
events as an iCalendar file for any calendar program.

At its first start Dayvane offers to create its files in ~/.config/dayvane/;
samples to start from are in /usr/share/dayvane/examples. In a terminal,
dayvane --list prints the day's reminders; dayvane --notify shows them as a
desktop notification, which a daily reminder (a systemd user timer) sends
every morning when ticked in the Settings menu, as is starting at login.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dayvane developers <dayvane@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/dayvane/dayvane)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The platform plugins, the fonts and libsecret (which qtkeychain loads to reach the keyring) are
# loaded at run time, so no library scan finds them (the private programs and the modules are
# scanned like the program, which brings in the Qt libraries they link).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, libsecret-1-0")
# dpkg-shlibdeps, where it is at hand, names the linked libraries with the versions built
# against, the C++ runtime too; without it they are named by hand.
find_program(DAYVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DAYVANE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6printsupport6, libqt6gui6, libqt6network6, libqt6dbus6, libqt6core6, libical3, libqt6keychain1, libstdc++6, libgcc-s1, libc6, ")
endif()
include(CPack)
