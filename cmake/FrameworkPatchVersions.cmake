# Every framework patch names, in its Applies-To field, the framework versions it has been reviewed
# against. A framework of a version one of them does not name stops the configure, even when the
# patch still applies: applying is not the same as still being right, or still being needed.
#   velkor_check_patches_apply_to (PATCHES_DIR VERSION)
# As a script, for the tests: cmake -DPATCHES_DIR=... -DJUCE_VERSION=... -P FrameworkPatchVersions.cmake
include_guard (GLOBAL)

if (CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required (VERSION 3.25)
endif ()

function (velkor_check_patches_apply_to patches_dir version)
    file (STRINGS "${patches_dir}/series" patches REGEX "^[^#]")

    foreach (patch IN LISTS patches)
        # The header ends where the diff starts; only its Applies-To line matters here.
        file (STRINGS "${patches_dir}/${patch}" applies_to REGEX "^Applies-To:" LIMIT_COUNT 1)
        string (REGEX REPLACE "^Applies-To:[ \t]*JUCE[ \t]+" "" versions "${applies_to}")
        string (REGEX REPLACE "[ \t]*,[ \t]*" ";" versions "${versions}")

        if (applies_to STREQUAL "" OR NOT version IN_LIST versions)
            message (FATAL_ERROR "framework-patches/${patch} has been reviewed against JUCE ${versions}, not ${version} "
                                 "(its Applies-To field).\nRead it against this version of the framework: mend it, or "
                                 "drop it from framework-patches/series if the framework now does what it did, then add "
                                 "${version} to its Applies-To (see framework-patches/README.md).")
        endif ()
    endforeach ()
endfunction ()

if (CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    velkor_check_patches_apply_to ("${PATCHES_DIR}" "${JUCE_VERSION}")
endif ()
