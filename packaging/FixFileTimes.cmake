# Run by CPack once the files are staged and before they are packed: every staged file and folder
# gets the time SOURCE_DATE_EPOCH names, so that archive entries do not carry the time of the build.
foreach (staged IN LISTS CPACK_TEMPORARY_INSTALL_DIRECTORY CPACK_TEMPORARY_DIRECTORY)
    if (IS_DIRECTORY "${staged}")
        execute_process (COMMAND find "${staged}" -exec touch -h -d "@${CPACK_VELKOR_SOURCE_DATE_EPOCH}" {} +
                         COMMAND_ERROR_IS_FATAL ANY)
    endif ()
endforeach ()
