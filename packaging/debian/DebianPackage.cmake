# Installation into the usual places of a desktop system, and the Debian package built from it.
# Package, command and file names are VELKOR_COMMAND, the product's name in lower case.
include_guard (GLOBAL)
set (debian_files "${CMAKE_CURRENT_BINARY_DIR}/debian")

# The release this tree makes is the changelog's top entry; its date is the manual page's and the
# AppStream release's. (The package tests check that its version is the one project() names.)
file (STRINGS "${CMAKE_CURRENT_LIST_DIR}/changelog" changelog_trailers REGEX "^ -- ")
list (GET changelog_trailers 0 latest_trailer)
if (NOT latest_trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message (FATAL_ERROR "The changelog's top entry has no date: ${latest_trailer}")
endif ()
set (day "${CMAKE_MATCH_1}")
set (year "${CMAKE_MATCH_3}")
set (months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list (FIND months "${CMAKE_MATCH_2}" month)
math (EXPR month "${month} + 1")
foreach (part day month)
    if (${part} LESS 10)
        set (${part} "0${${part}}")
    endif ()
endforeach ()
set (VELKOR_RELEASE_DATE "${year}-${month}-${day}")

string (TOUPPER "${VELKOR_COMMAND}" VELKOR_COMMAND_UPPER)
string (SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first_letter)
string (SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 rest)
string (TOLOWER "${first_letter}" first_letter)
set (PROJECT_DESCRIPTION_LOWER "${first_letter}${rest}")

configure_file ("${CMAKE_CURRENT_LIST_DIR}/velkor.desktop.in" "${debian_files}/${VELKOR_COMMAND}.desktop" @ONLY)
configure_file ("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${debian_files}/copyright" @ONLY)
configure_file ("${CMAKE_CURRENT_LIST_DIR}/velkor.1.in" "${debian_files}/${VELKOR_COMMAND}.1" @ONLY)
configure_file ("${CMAKE_CURRENT_LIST_DIR}/velkor.metainfo.xml.in" "${debian_files}/${VELKOR_APPSTREAM_ID}.metainfo.xml" @ONLY)
configure_file ("${CMAKE_CURRENT_LIST_DIR}/lintian-overrides.in" "${debian_files}/lintian-overrides" @ONLY)
set (VELKOR_DESKTOP_ENTRY "${debian_files}/${VELKOR_COMMAND}.desktop" PARENT_SCOPE) # for the tests
set (VELKOR_METAINFO "${debian_files}/${VELKOR_APPSTREAM_ID}.metainfo.xml" PARENT_SCOPE)

# Compressed as Debian does: -9, and no name or time inside, so that they are the same bytes each time.
set (compressed)
foreach (file IN ITEMS "${CMAKE_CURRENT_LIST_DIR}/changelog" "${debian_files}/${VELKOR_COMMAND}.1")
    get_filename_component (name "${file}" NAME)
    add_custom_command (OUTPUT "${debian_files}/${name}.gz"
        COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" "${file}" "${debian_files}/${name}.gz"
        DEPENDS "${file}" VERBATIM)
    list (APPEND compressed "${debian_files}/${name}.gz")
endforeach ()
add_custom_target (velkor_debian_files ALL DEPENDS ${compressed})

install (PROGRAMS "$<TARGET_FILE:Velkor>" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME "${VELKOR_COMMAND}")
install (FILES "${debian_files}/${VELKOR_COMMAND}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install (FILES "${debian_files}/${VELKOR_APPSTREAM_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install (FILES "${debian_files}/${VELKOR_COMMAND}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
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
# saver) it uses when present, as any X desktop has them. And a font, found by scanning the
# system's font folders.
set (CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, fonts-dejavu-core | fonts-liberation2")
set (CPACK_DEBIAN_PACKAGE_RECOMMENDS "libxcursor1, libxinerama1, libxrender1, libxrandr2, libxss1")
# The synopsis is the project's description; this is the text below it.
set (CPACK_DEBIAN_PACKAGE_DESCRIPTION "${PROJECT_NAME} shows five tab pages of tools: Soundboard, Mixer, VST, YouTube
and Log. It scans the default VST plug-in folders at start-up and on demand,
runs once per account, and keeps timestamped logs of what it does in
~/.config/${PROJECT_NAME}.")

# CPack's packages carry the time they were packed and, for the debug symbols, an md5sums file that
# names its own staging folder: both are packed again with dpkg-deb, with the files' sums and times
# as they should be.
set (CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/RepackDebianPackages.cmake")
