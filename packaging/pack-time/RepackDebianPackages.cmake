# Run by CPack once it has made the Debian packages (CPACK_PACKAGE_FILES). CPack stamps their archives
# with the time of packing and writes the debug-symbol package's md5sums with its own staging folder
# in the paths and an installed size that depends on the file system; each package is unpacked and
# packed again with dpkg-deb: sums of the files as they are, the size counted as dpkg-gencontrol counts
# it, fixed modes, every file at SOURCE_DATE_EPOCH, root as owner. The debug-symbol package's documentation is
# the program's package's, which it depends on, as in Debian's own -dbgsym packages.
foreach (package IN LISTS CPACK_PACKAGE_FILES)
    if (NOT package MATCHES "\\.d?deb$")
        continue ()
    endif ()

    set (tree "${package}.tree")
    file (REMOVE_RECURSE "${tree}")
    execute_process (COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)

    if (package MATCHES "\\.ddeb$")
        file (MAKE_DIRECTORY "${tree}/usr/share/doc")
        file (CREATE_LINK "${CPACK_DEBIAN_PACKAGE_NAME}" "${tree}/usr/share/doc/${CPACK_DEBIAN_PACKAGE_NAME}-dbgsym" SYMBOLIC)
    endif ()

    execute_process (COMMAND sh -c "cd \"$0\" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum > DEBIAN/md5sums" "${tree}"
                     COMMAND_ERROR_IS_FATAL ANY)

    # CPack counts folders at the size their file system gives them, which differs between file
    # systems; dpkg-gencontrol's count does not: each file's size in KiB rounded up, 1 for anything else.
    execute_process (COMMAND sh -c "cd \"$0\" && find usr -printf '%y %s\\n' | awk '{ size += ($1 == \"f\" || $1 == \"l\") ? int(($2 + 1023) / 1024) : 1 } END { print size }'" "${tree}"
                     OUTPUT_VARIABLE installed_size OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file (READ "${tree}/DEBIAN/control" control)
    string (REGEX REPLACE "\nInstalled-Size: [0-9]+" "\nInstalled-Size: ${installed_size}" control "${control}")
    file (WRITE "${tree}/DEBIAN/control" "${control}")

    # What was made here (the sums, the documentation link's folder) gets the modes of the rest.
    execute_process (COMMAND chmod -R u+rwX,go=rX "${tree}" COMMAND_ERROR_IS_FATAL ANY)

    execute_process (COMMAND find "${tree}" -exec touch -h -d "@${CPACK_VELKOR_SOURCE_DATE_EPOCH}" {} +
                     COMMAND_ERROR_IS_FATAL ANY)
    execute_process (COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${CPACK_VELKOR_SOURCE_DATE_EPOCH}" dpkg-deb --root-owner-group --build "${tree}" "${package}"
                     OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file (REMOVE_RECURSE "${tree}")
endforeach ()
