# The game installed like a desktop game: the programs in bin/, the resources in
# share/gravelurk/Resources (found by the program from its own place), a menu entry and an
# icon; and a Debian package of the same tree.
include(GNUInstallDirs)

if(TARGET gravelurk)
    install(TARGETS gravelurk RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
if(TARGET gravelurk-server)
    install(TARGETS gravelurk-server RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
if(GRAVELURK_BUILD_CONTENT)
    install(DIRECTORY "${GRAVELURK_RESOURCES_DIR}/"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/gravelurk/Resources"
            PATTERN ".*" EXCLUDE)
    install(FILES "${GRAVELURK_RESOURCES_DIR}/gravelurk-icon.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps"
            RENAME gravelurk.png)
    install(FILES "${CMAKE_SOURCE_DIR}/app/desktop/gravelurk.desktop"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "gravelurk")
set(CPACK_PACKAGE_VENDOR "Gravelurk")
set(CPACK_PACKAGE_CONTACT "Gravelurk developers <dev@gravelurk.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Touch-screen zombie shooter, with its game server")
set(CPACK_PACKAGE_DESCRIPTION
    "Hold the barricade against five chapters of zombies: aim and fire the knife, the pistol, "
    "the grenade and the rocket launcher, and upgrade them with the gold you win. "
    "Includes gravelurk-server, the game server the game logs in to.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://gravelurk.invalid")
set(CPACK_STRIP_FILES ON)
include(CPack)
