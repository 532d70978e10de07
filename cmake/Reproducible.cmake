# The same bytes from the same tree, wherever and whenever it is built.
#
# SOURCE_DATE_EPOCH is the time that stands for "now" in what the build makes (the framework's
# compilation date and time, file times in the packages): taken from the environment when set, else
# the date of the changelog's latest entry (VELKOR_RELEASE_EPOCH, cmake/ReleaseDate.cmake), as Debian's
# own package builds take it. A commit changes it only when it adds a changelog entry.
include_guard (GLOBAL)
include ("${CMAKE_CURRENT_LIST_DIR}/BuildWide.cmake")
include ("${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake")
velkor_build_wide (Reproducible.cmake)

if (DEFINED ENV{SOURCE_DATE_EPOCH})
    if (NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
        message (FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: $ENV{SOURCE_DATE_EPOCH}")
    endif ()
    set (VELKOR_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else ()
    set (VELKOR_SOURCE_DATE_EPOCH "${VELKOR_RELEASE_EPOCH}")
endif ()

# The time as a file, which the framework's juce_core depends on (cmake/Framework.cmake): written only
# when the time changes, so that only then is it compiled again.
file (CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/source-date-epoch" CONTENT "${VELKOR_SOURCE_DATE_EPOCH}\n")

# The compilers read it from their environment for __DATE__ and __TIME__.
foreach (language C CXX)
    set (CMAKE_${language}_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${VELKOR_SOURCE_DATE_EPOCH}"
         ${CMAKE_${language}_COMPILER_LAUNCHER})
endforeach ()

if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # No folder of the machine that built it in the program, its debug information or its macros.
    # The build folder may lie inside the source folder: its map comes last, which GCC tries first.
    add_compile_options ("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
    # Link-time optimisation compiles again when it links (cmake/LeanRelease.cmake), in the build folder.
    add_link_options ("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif ()

if (MINGW)
    # No link time in the PE header.
    add_link_options (-Wl,--no-insert-timestamp)
endif ()
