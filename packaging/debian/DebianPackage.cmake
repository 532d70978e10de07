# The Debian package: the program's own install rules (app/Install.cmake) and the package's
# documents, its copyright and changelog, and its lintian override.
include_guard (GLOBAL)
set (debian_files "${CMAKE_CURRENT_BINARY_DIR}/debian")

configure_file ("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${debian_files}/copyright" @ONLY)
configure_file ("${CMAKE_CURRENT_LIST_DIR}/lintian-overrides.in" "${debian_files}/lintian-overrides" @ONLY)

velkor_compressed (velkor_debian_changelog "${CMAKE_CURRENT_LIST_DIR}/changelog" "${debian_files}/changelog.gz")

install (FILES "${debian_files}/copyright" "${debian_files}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${VELKOR_COMMAND}")
install (FILES "${debian_files}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME "${VELKOR_COMMAND}")

set (CPACK_GENERATOR "DEB")
set (CPACK_DEBIAN_PACKAGE_NAME "${VELKOR_COMMAND}")
set (CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian package lives under /usr whatever prefix the build was configured with.
set (CPACK_PACKAGING_INSTALL_PREFIX "${VELKOR_PACKAGE_PREFIX}")
set (CPACK_DEBIAN_PACKAGE_SECTION "sound")
set (CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELKOR_COMPANY} <${VELKOR_CONTACT}>")
set (CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program stripped; its symbols in velkor-dbgsym (a .ddeb beside the .deb), for crash reports.
set (CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)

# Beside the libraries the program links (computed), the ones the framework loads when it starts:
# without libX11 and libXext it shows no window; the others (cursors, screens, rendering, screen
# saver) it uses when present, as any X desktop has them; libdbus, which it loads when a desktop
# session's accessibility bus is there, for screen readers. And a font, found by scanning the
# system's font folders.
set (CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, fonts-dejavu-core | fonts-liberation2")
set (CPACK_DEBIAN_PACKAGE_RECOMMENDS "libxcursor1, libxinerama1, libxrender1, libxrandr2, libxss1, libdbus-1-3")
# The synopsis is the project's description; this is the text below it.
set (CPACK_DEBIAN_PACKAGE_DESCRIPTION "${PROJECT_NAME} shows five tab pages of tools: Soundboard, Mixer, VST, YouTube
and Log. It scans the default VST plug-in folders at start-up and on demand,
runs once per account, and keeps timestamped logs of what it does in
~/.config/${PROJECT_NAME}.")

# CPack's packages carry the time they were packed and, for the debug symbols, an md5sums file that
# names its own staging folder: both are packed again with dpkg-deb, with the files' sums and times
# as they should be.
set (CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/pack-time/RepackDebianPackages.cmake")
