# `cmake --install` lays the desktop game out as a distribution's package does: the program in
# <prefix>/bin, its files in <prefix>/share/games/lumora (where src/App/AssetLocator looks, beside
# the program's own folder; share/lumora would be the progress folder under a prefix of
# ~/.local), the menu entry, the icons in the hicolor theme and the AppStream metainfo that
# software centres read. The same rules make the Debian package (CPack, below;
# scripts/package.sh drives it).

set(LUMORA_APP_ID dev.lumora.Lumora)
set(LUMORA_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS lumora RUNTIME DESTINATION bin)
# Everything in assets/ is the game's, whatever files it gains; the sounds are made by the build.
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/assets/ DESTINATION share/games/lumora)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/sounds DESTINATION share/games/lumora
        FILES_MATCHING PATTERN "*.wav")
install(FILES ${LUMORA_PACKAGING}/${LUMORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${LUMORA_PACKAGING}/${LUMORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon: the page's own drawing, rendered at the sizes desktops ask the theme for, and the
# drawing itself for any other size.
find_program(LUMORA_RSVG rsvg-convert REQUIRED)
set(LUMORA_ICON_SIZES 16 24 32 48 64 128 256 512)
set(LUMORA_ICON_FILES)
foreach(size ${LUMORA_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${LUMORA_APP_ID}.png)
    add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${LUMORA_RSVG} -w ${size} -h ${size} -o ${icon}
                ${CMAKE_CURRENT_SOURCE_DIR}/web/icon.svg
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/icon.svg)
    list(APPEND LUMORA_ICON_FILES ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(lumora_icons ALL DEPENDS ${LUMORA_ICON_FILES})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/web/icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${LUMORA_APP_ID}.svg)

# The Debian package: lumora_<version>_<arch>.deb, installed under /usr, its library
# dependencies found by dpkg-shlibdeps from the program itself. It has no maintainer scripts:
# installing and removing it touch only its own files, never a player's progress in
# ~/.local/share/lumora.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lumora")
set(CPACK_PACKAGE_CONTACT "Lumora Lead <lead@lumora.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "laser puzzle game: turn the blocks, bend the beams")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Each level is a small board of blocks: tap one to turn it a quarter turn, and the\n"
    "beams of the laser sources bounce, pass colour filters and jump through teleport\n"
    "gates. A beam breaks the crystals of its own colour; a level is won when every\n"
    "crystal is gone before the countdown runs out.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text's face is found through fontconfig, and nothing links to the font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
