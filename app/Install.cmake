# Where the program goes when it is installed (cmake --install, and the packages, which take their
# files from these rules; the Debian package's build installs them into debian/tmp): on Windows beside
# its license; elsewhere as the lower-case command in the binaries folder, with its desktop entry,
# AppStream metadata and manual page (resources/linux/).
include_guard (GLOBAL)

if (WIN32)
    install (TARGETS Velkor RUNTIME DESTINATION .)
    install (FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
    return ()
endif ()

set (linux_resources "${PROJECT_SOURCE_DIR}/resources/linux")
set (linux_files "${CMAKE_CURRENT_BINARY_DIR}/linux")

string (TOUPPER "${VELKOR_COMMAND}" VELKOR_COMMAND_UPPER)
string (SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first_letter)
string (SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 other_letters)
string (TOLOWER "${first_letter}" first_letter)
set (PROJECT_DESCRIPTION_LOWER "${first_letter}${other_letters}")

configure_file ("${linux_resources}/velkor.desktop.in" "${linux_files}/${VELKOR_COMMAND}.desktop" @ONLY)
configure_file ("${linux_resources}/velkor.metainfo.xml.in" "${linux_files}/${VELKOR_APPSTREAM_ID}.metainfo.xml" @ONLY)
configure_file ("${linux_resources}/velkor.1.in" "${linux_files}/${VELKOR_COMMAND}.1" @ONLY)

install (PROGRAMS "$<TARGET_FILE:Velkor>" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME "${VELKOR_COMMAND}")
install (FILES "${linux_files}/${VELKOR_COMMAND}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install (FILES "${linux_files}/${VELKOR_APPSTREAM_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# Uncompressed, as man reads it; the Debian package's build compresses it (dh_installman, dh_compress).
install (FILES "${linux_files}/${VELKOR_COMMAND}.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
