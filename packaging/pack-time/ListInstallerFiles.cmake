# Run by CPack once the files are staged and before the installer is made. NSIS's own recursive
# `File /r`, and CPack's lists of what to delete, follow the order in which the file system lists a
# folder, which differs from one file system to another, and so would the installer's bytes. This
# writes the staged files in sorted order instead, as two macros the installer script inserts:
# VELKOR_INSTALL_FILES (into $INSTDIR) and VELKOR_DELETE_FILES (the files, then the folders, deepest
# first).
if (NOT CPACK_GENERATOR STREQUAL "NSIS")
    return ()
endif ()

# GLOB sorts what it finds.
file (GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
file (GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
set (folders ${entries})
list (REMOVE_ITEM folders ${files})
list (REVERSE folders)

set (install "!macro VELKOR_INSTALL_FILES\n")
set (delete "!macro VELKOR_DELETE_FILES\n")
set (current_folder "") # the script has gone to $INSTDIR before it inserts the files

foreach (file IN LISTS files)
    get_filename_component (folder "${file}" DIRECTORY)

    if (NOT folder STREQUAL current_folder)
        string (REPLACE "/" "\\" windows_folder "${folder}")
        string (APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
        set (current_folder "${folder}")
    endif ()

    string (REPLACE "/" "\\" windows_file "${file}")
    string (APPEND install "  File \"\${INST_DIR}\\${windows_file}\"\n")
    string (APPEND delete "  Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach ()

foreach (folder IN LISTS folders)
    string (REPLACE "/" "\\" windows_folder "${folder}")
    string (APPEND delete "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach ()

if (NOT current_folder STREQUAL "")
    string (APPEND install "  SetOutPath \"$INSTDIR\"\n")
endif ()

string (APPEND install "!macroend\n")
string (APPEND delete "!macroend\n")
file (WRITE "${CPACK_TOPLEVEL_DIRECTORY}/installer-files.nsh" "${install}${delete}")
