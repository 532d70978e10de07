# The framework's modules as Velkor builds them: the modules the GUI library needs, copied from the
# framework's sources into the build folder, with the patches of framework-patches/ applied in the
# order of its series file (each opens with a header saying what it changes, why, for which framework
# version, and which test shows it). The module targets that find_package (JUCE) made are then pointed
# at the copy, so everything built on the framework, on every platform, compiles the patched sources.
# A patch that does not apply, or that was not reviewed against this framework version, stops the
# configure. Nothing is edited where the framework is installed.
#   velkor_patch_framework_modules (MODULE_TARGET)   MODULE_TARGET and every module it links
# Sets VELKOR_FRAMEWORK_MODULES_DIR, the copy's modules folder.
include_guard (GLOBAL)
include ("${CMAKE_CURRENT_LIST_DIR}/FrameworkPatchVersions.cmake")

find_program (VELKOR_PATCH_COMMAND patch REQUIRED)

# The module and the modules it links, all the way down.
function (velkor_framework_module_closure module result)
    set (closure "${${result}}")
    string (REGEX REPLACE "^juce::" "" module "${module}")
    if (NOT TARGET "${module}" OR "${module}" IN_LIST closure)
        return ()
    endif ()
    get_target_property (module_path "${module}" INTERFACE_JUCE_MODULE_PATH)
    if (NOT module_path)
        return () # a helper target of the framework's (juce_atomic_wrapper), not a module
    endif ()
    list (APPEND closure "${module}")
    get_target_property (linked "${module}" INTERFACE_LINK_LIBRARIES)
    foreach (dependency IN LISTS linked)
        velkor_framework_module_closure ("${dependency}" closure)
    endforeach ()
    set (${result} "${closure}" PARENT_SCOPE)
endfunction ()

function (velkor_patch_framework_modules module_target)
    set (patches_dir "${PROJECT_SOURCE_DIR}/framework-patches")
    set (copy "${PROJECT_BINARY_DIR}/framework-modules")
    file (STRINGS "${patches_dir}/series" patches REGEX "^[^#]")
    list (TRANSFORM patches PREPEND "${patches_dir}/" OUTPUT_VARIABLE patch_files)
    set_property (DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patches_dir}/series" ${patch_files})

    velkor_check_patches_apply_to ("${patches_dir}" "${JUCE_VERSION}")

    set (modules)
    velkor_framework_module_closure ("${module_target}" modules)

    # The copy is made again only when the framework's module files (any of them: a new packaging of
    # the same version too), the list of modules or a patch changes; the configure runs again when
    # one does. Files that no patch touches keep their times, so that only what the patches change
    # is compiled again.
    set (stamp "${JUCE_VERSION} ${JUCE_MODULES_DIR} ${modules}")
    foreach (module IN LISTS modules)
        file (GLOB_RECURSE module_files LIST_DIRECTORIES false RELATIVE "${JUCE_MODULES_DIR}" "${JUCE_MODULES_DIR}/${module}/*")
        list (SORT module_files)
        foreach (module_file IN LISTS module_files)
            file (SHA256 "${JUCE_MODULES_DIR}/${module_file}" file_hash)
            string (APPEND stamp "\n${module_file} ${file_hash}")
        endforeach ()
        list (TRANSFORM module_files PREPEND "${JUCE_MODULES_DIR}/")
        set_property (DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${module_files})
    endforeach ()
    # A package upgrade may install files older than the last configure; dpkg's list of the
    # package's files is written anew by every upgrade.
    file (GLOB package_lists "/var/lib/dpkg/info/juce-modules-source*.list")
    set_property (DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${package_lists})
    foreach (patch_file IN LISTS patch_files)
        file (SHA256 "${patch_file}" patch_hash)
        string (APPEND stamp "\n${patch_file} ${patch_hash}")
    endforeach ()
    set (stamp_file "${copy}/applied-patches")
    if (EXISTS "${stamp_file}")
        file (READ "${stamp_file}" previous_stamp)
    endif ()

    if (NOT "${previous_stamp}" STREQUAL "${stamp}")
        file (REMOVE_RECURSE "${copy}")
        foreach (module IN LISTS modules)
            file (COPY "${JUCE_MODULES_DIR}/${module}" DESTINATION "${copy}")
        endforeach ()

        foreach (patch IN LISTS patches)
            # The framework's sources have CR LF line ends and the patches plain ones: the files a
            # patch changes are given plain ones first.
            file (STRINGS "${patches_dir}/${patch}" changed REGEX "^\\+\\+\\+ b/")
            foreach (line IN LISTS changed)
                string (REGEX REPLACE "^\\+\\+\\+ b/([^\t]*).*" "\\1" path "${line}")
                if (EXISTS "${copy}/${path}")
                    file (READ "${copy}/${path}" text)
                    string (REPLACE "\r\n" "\n" text "${text}")
                    file (WRITE "${copy}/${path}" "${text}")
                endif ()
            endforeach ()

            execute_process (COMMAND "${VELKOR_PATCH_COMMAND}" -p1 --forward --batch --fuzz=0 --no-backup-if-mismatch
                                     -d "${copy}" -i "${patches_dir}/${patch}"
                             RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
            if (NOT result EQUAL 0)
                file (REMOVE_RECURSE "${copy}")
                message (FATAL_ERROR "framework-patches/${patch} does not apply to JUCE ${JUCE_VERSION} (${JUCE_MODULES_DIR}):\n"
                                     "${output}\nCompare the patch with this version of the framework: mend it, or drop it "
                                     "from framework-patches/series if the framework now does what it did.")
            endif ()
        endforeach ()
        file (WRITE "${stamp_file}" "${stamp}")
    endif ()

    # Every path of the module targets that names the installed sources names the copy instead.
    foreach (module IN LISTS modules)
        foreach (property INTERFACE_SOURCES INTERFACE_INCLUDE_DIRECTORIES INTERFACE_JUCE_MODULE_SOURCES
                          INTERFACE_JUCE_MODULE_HEADERS INTERFACE_JUCE_MODULE_PATH)
            get_target_property (value "${module}" ${property})
            if (value)
                string (REPLACE "${JUCE_MODULES_DIR}" "${copy}" value "${value}")
                set_property (TARGET "${module}" PROPERTY ${property} "${value}")
            endif ()
        endforeach ()
    endforeach ()

    set (VELKOR_FRAMEWORK_MODULES_DIR "${copy}" PARENT_SCOPE)
endfunction ()
