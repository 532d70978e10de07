# Installation into the usual places of a desktop system, and the Debian package built from it.
# Package, command and file names are VELKOR_COMMAND, the product's name in lower case.
include_guard (GLOBAL)
set (debian_files "${CMAKE_CURRENT_BINARY_DIR}/debian")
configure_file ("${CMAKE_CURRENT_LIST_DIR}/velkor.desktop.in" "${debian_files}/${VELKOR_COMMAND}.desktop" @ONLY)
configure_file ("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${debian_files}/copyright" @ONLY)
set (VELKOR_DESKTOP_ENTRY "${debian_files}/${VELKOR_COMMAND}.desktop" PARENT_SCOPE) # for the tests

install (PROGRAMS "$<TARGET_FILE:Velkor>" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME "${VELKOR_COMMAND}")
install (FILES "${debian_files}/${VELKOR_COMMAND}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install (FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${debian_files}/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${VELKOR_COMMAND}")

set (CPACK_GENERATOR "DEB")
set (CPACK_DEBIAN_PACKAGE_NAME "${VELKOR_COMMAND}")
set (CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian package lives under /usr whatever prefix the build was configured with.
set (CPACK_PACKAGING_INSTALL_PREFIX "${VELKOR_PACKAGE_PREFIX}")
set (CPACK_DEBIAN_PACKAGE_SECTION "sound")
set (CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Beside the libraries the program links (computed), the ones the framework loads when it starts:
# without libX11 and libXext it shows no window; the others (cursors, screens, rendering, screen
# saver) it uses when present, as any X desktop has them. And a font, found by scanning the
# system's font folders.
set (CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, fonts-dejavu-core | fonts-liberation2")
set (CPACK_DEBIAN_PACKAGE_RECOMMENDS "libxcursor1, libxinerama1, libxrender1, libxrandr2, libxss1")
set (CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sound board, mixer and VST plug-in scan tool
 ${PROJECT_NAME} shows five tab pages of tools and keeps timestamped logs of what it
 does in ~/.config/Velkor.")
