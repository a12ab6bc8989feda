# The Debian package, made by CPack from what `cmake --install` installs (scripts/build-deb.sh
# configures a build for it and runs CPack). Its dependencies are the shared libraries the programs
# link, as dpkg-shlibdeps finds them, and the parts of Qt and the font the window needs at run time.

set(VELDRIN_PACKAGE_MAINTAINER "VELDRIN developers <veldrin@example.org>"
    CACHE STRING "Maintainer field of the Debian package: name <e-mail>")

# The package's changelog, where Debian looks for it: one entry, this release with its date.
execute_process(COMMAND env LC_ALL=C date -u -R -d ${VELDRIN_RELEASE_DATE} OUTPUT_VARIABLE release_time
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT packaging/changelog
     CONTENT "veldrin (@PROJECT_VERSION@) unstable; urgency=medium

  * Release @PROJECT_VERSION@.

 -- @VELDRIN_PACKAGE_MAINTAINER@  @release_time@
" @ONLY)
add_custom_command(
  OUTPUT packaging/changelog.gz
  COMMAND gzip -9nkf changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging
  VERBATIM)
add_custom_target(veldrin_changelog ALL DEPENDS packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VELDRIN developers")
set(CPACK_PACKAGE_CONTACT "${VELDRIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control program for Icom IC-7000, IC-746PRO and IC-756PROIII radios")
set(CPACK_PACKAGE_DESCRIPTION
    "VELDRIN works an Icom IC-7000, IC-746PRO or IC-756PROIII transceiver over
one CI-V serial line at 4800 baud. One window shows the frequency as nine
large digits tuned by clicking, typing, the mouse wheel or a tuning knob,
the mode and filter, the S-meter, the level sliders and the function
switches, local time and UTC.

Beside the panel it has a memory manager that reads, edits and writes the
radio's memory channels and exchanges them with CHIRP as CSV files, an
S-meter history graph, a recorder and player for the sound card, and a
server of Hamlib's rigctld protocol through which loggers, WSJT-X and
fldigi share the radio.

The package also holds veldrin-radio-sim, a simulated radio on a
pseudo-terminal, to try the program without one.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELDRIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugins (xcb) at run time, so no library dependency names them; the
# panel is laid out in DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libhamlib-utils, chirp")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
