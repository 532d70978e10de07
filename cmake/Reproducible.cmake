# The same bytes from the same commit, wherever and whenever it is built.
#
# SOURCE_DATE_EPOCH is the time that stands for "now" in what the build makes (the framework's
# compilation date and time, file times in the packages): taken from the environment when set, else
# the last commit's time. A build from a tree without git history sets it itself, for instance
# SOURCE_DATE_EPOCH=$(date -d '2026-12-14 12:00 UTC' +%s).
include_guard (GLOBAL)

if (DEFINED ENV{SOURCE_DATE_EPOCH})
    set (VELKOR_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else ()
    find_package (Git QUIET)

    if (GIT_FOUND)
        execute_process (COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
                         OUTPUT_VARIABLE VELKOR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif ()
endif ()

if (NOT VELKOR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message (STATUS "No SOURCE_DATE_EPOCH and no git history: the build carries the time it was made")
    unset (VELKOR_SOURCE_DATE_EPOCH)
    return ()
endif ()

# A commit changes the time: configure again when git's HEAD moves.
if (EXISTS "${PROJECT_SOURCE_DIR}/.git/logs/HEAD")
    set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/.git/logs/HEAD")
endif ()

# The compilers read it from their environment for __DATE__ and __TIME__.
foreach (language C CXX)
    set (CMAKE_${language}_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${VELKOR_SOURCE_DATE_EPOCH}"
         ${CMAKE_${language}_COMPILER_LAUNCHER})
endforeach ()

if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # No folder of the machine that built it in the program, its debug information or its macros.
    # The build folder may lie inside the source folder: its map comes last, which GCC tries first.
    add_compile_options ("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif ()

if (MINGW)
    # No link time in the PE header.
    add_link_options (-Wl,--no-insert-timestamp)
endif ()
