# Run by CPack once it has made the Windows packages (CPACK_PACKAGE_FILES). The zip's entries carry
# their files' change times, which no one can set: strip-nondeterminism (Debian's tool for this) sets
# every time in it to SOURCE_DATE_EPOCH and sorts its entries, so that the same tree packs to the
# same bytes.
find_program (STRIP_NONDETERMINISM strip-nondeterminism)

foreach (package IN LISTS CPACK_PACKAGE_FILES)
    if (NOT package MATCHES "\\.zip$")
        continue ()
    endif ()

    if (NOT STRIP_NONDETERMINISM)
        message (WARNING "No strip-nondeterminism: ${package} keeps its files' change times")
        continue ()
    endif ()

    execute_process (COMMAND "${STRIP_NONDETERMINISM}" --type zip --timestamp "${CPACK_VELKOR_SOURCE_DATE_EPOCH}" "${package}"
                     OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach ()
