# Run by CPack once the files are staged and before they are packed. What a package holds must not
# depend on the machine that packed it: every staged file and folder gets the modes a package ships
# (folders 0755, files 0644 or, when executable, 0755) whatever umask the build ran under, and the
# time SOURCE_DATE_EPOCH names.
foreach (staged IN LISTS CPACK_TEMPORARY_INSTALL_DIRECTORY CPACK_TEMPORARY_DIRECTORY)
    if (NOT IS_DIRECTORY "${staged}")
        continue ()
    endif ()

    execute_process (COMMAND chmod -R u+rwX,go=rX "${staged}" COMMAND_ERROR_IS_FATAL ANY)

    execute_process (COMMAND find "${staged}" -exec touch -h -d "@${CPACK_VELKOR_SOURCE_DATE_EPOCH}" {} +
                     COMMAND_ERROR_IS_FATAL ANY)
endforeach ()
