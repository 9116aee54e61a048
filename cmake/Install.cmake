# Installation and the Debian package: both programs, the desktop entry, the
# icon in the hicolor theme, the AppStream metadata and the manual page.
include(GNUInstallDirs)

set(KELMARITOR_APP_ID org.kelmaritor.Kelmaritor)

install(TARGETS kelmaritor kelmaritor-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/desktop/${KELMARITOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${KELMARITOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${KELMARITOR_APP_ID}.png)
foreach(size 64 128 256)
  install(FILES resources/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${KELMARITOR_APP_ID}.png)
endforeach()
install(FILES tools/kelmaritor-export.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME kelmaritor)
set(CPACK_PACKAGE_VENDOR "Kelmaritor")
set(CPACK_PACKAGE_CONTACT "Kelmaritor <kontakt@kelmaritor.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "electrons moving in a magnetic field, for the physics classroom")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelmaritor shows the fine-beam tube: an electron gun in a gas-filled bulb\nshoots a beam that the field of Helmholtz coils bends into a circle or a\nhelix. German user interface; kelmaritor-export gives paths, texts and\npictures on the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "")  # from dpkg --print-architecture
# The library dependencies come from the binaries (dpkg-shlibdeps), not by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no binary names: Qt's X11 platform plugin, the window's font and its
# fallback (DejaVu has the superscript minus), Qt's own German texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
