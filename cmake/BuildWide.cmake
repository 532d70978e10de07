# velkor_build_wide (NAME): for files that set compile or link flags for every target (add_compile_options
# and the like reach only the targets made after them): stops the configure when a target or a folder
# has already been added, instead of leaving some targets without the flags.
include_guard (GLOBAL)

function (velkor_build_wide name)
    get_directory_property (targets BUILDSYSTEM_TARGETS)
    get_directory_property (folders SUBDIRECTORIES)

    if (targets OR folders)
        message (FATAL_ERROR "${name} sets flags for every target: include it before any target or folder is added")
    endif ()
endfunction ()
