# Release builds carry only the code a program reaches: the optimiser sees the whole program (the
# framework's modules and Velkor's layers together) when it is linked, and leaves out what nothing
# calls; on Linux every function and datum is in a section of its own as well, which the linker drops
# when nothing refers to it. Most of the framework is compiled in and never called; without this
# nearly all of it stays in the program and is mapped. The checked build (Debug) keeps its settings.
#   velkor_lean_code (TARGET)       its objects are made for link-time optimisation
#   velkor_lean_program (TARGET)    the program is linked so
#   velkor_lean_framework (TARGET)  the same for the framework's library, with MinGW's exception
#   velkor_lean_start_up (TARGET LIST)  the functions LIST names placed together, first in its code
# The objects keep their ordinary code as well (-ffat-lto-objects), and every other program (the
# tests, their helpers) is linked from that (-fno-lto): the compiler would otherwise optimise at each
# of their links too, compiling the framework again every time. The framework's
# juce_recommended_lto_flags is -flto alone, and nothing for MinGW. The compiler names its link-time
# sections with a random number unless given a seed.
# On Windows the linker keeps every function its unwind tables name, all of them: dropping sections
# there drops nothing, and only the optimiser leaves code out.
include_guard (GLOBAL)
include ("${CMAKE_CURRENT_LIST_DIR}/BuildWide.cmake")
velkor_build_wide (LeanRelease.cmake)

# Off, a Release build keeps every function where the source has it, for tools that find a function
# by its name in the program (bench/startup-phases.sh traces the start-up so).
option (VELKOR_LEAN_RELEASE "Link Release programs with link-time optimisation, unused sections dropped" ON)

# A program is linked with link-time optimisation when its VELKOR_LINK_TIME_OPTIMISED says so, or a
# library it links does (INTERFACE_VELKOR_LINK_TIME_OPTIMISED); -fno-lto anywhere on a link's command
# line turns the optimiser's linker plugin off, whatever follows it.
if (VELKOR_LEAN_RELEASE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options ("$<$<AND:$<CONFIG:Release>,$<NOT:$<BOOL:$<TARGET_PROPERTY:VELKOR_LINK_TIME_OPTIMISED>>>>:-fno-lto>")
endif ()

function (velkor_lean_code target)
    if (NOT VELKOR_LEAN_RELEASE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return ()
    endif ()
    set (options -flto=auto -ffat-lto-objects "-frandom-seed=${target}")
    if (NOT MINGW)
        list (APPEND options -ffunction-sections -fdata-sections)
    endif ()
    target_compile_options ("${target}" PRIVATE "$<$<CONFIG:Release>:${options}>")
endfunction ()

function (velkor_lean_program target)
    velkor_lean_code ("${target}")
    if (NOT VELKOR_LEAN_RELEASE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return ()
    endif ()
    # -flto=auto: as many jobs as make lends or, without its job server, as the processors the build
    # may use; how the program is split between them does not depend on how many.
    set (options -flto=auto)
    if (NOT MINGW)
        # Relative relocations as a bitmap (DT_RELR) instead of 24 bytes each: the table the dynamic
        # linker reads at every start, and keeps resident, shrinks by some 130 KiB.
        list (APPEND options -ffunction-sections -fdata-sections -Wl,--gc-sections -Wl,-z,pack-relative-relocs)
    endif ()
    target_link_options ("${target}" PRIVATE "$<$<CONFIG:Release>:${options}>")
    set_target_properties ("${target}" PROPERTIES VELKOR_LINK_TIME_OPTIMISED ON)
endfunction ()

function (velkor_lean_framework target)
    velkor_lean_code ("${target}")
    if (NOT VELKOR_LEAN_RELEASE OR NOT MINGW OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return ()
    endif ()
    # The framework's GUI module asks MinGW for the big COFF object format (-Wa,-mbig-obj), which the
    # compiler's link-time reader cannot read: its objects would be linked as ordinary code, none of
    # it optimised or left out. Without their ordinary code the objects have few enough sections for
    # the usual format; every program that links them is then linked with link-time optimisation.
    get_target_property (module_options juce_gui_basics INTERFACE_COMPILE_OPTIONS)
    list (TRANSFORM module_options REPLACE "^-Wa,-mbig-obj$" "$<$<NOT:$<CONFIG:Release>>:-Wa,-mbig-obj>")
    set_target_properties (juce_gui_basics PROPERTIES INTERFACE_COMPILE_OPTIONS "${module_options}")
    target_compile_options ("${target}" PRIVATE "$<$<CONFIG:Release>:-fno-fat-lto-objects>")
    target_link_options ("${target}" INTERFACE "$<$<CONFIG:Release>:-flto=auto>")
    set_target_properties ("${target}" PROPERTIES INTERFACE_VELKOR_LINK_TIME_OPTIMISED ON)
    set_property (TARGET "${target}" APPEND PROPERTY COMPATIBLE_INTERFACE_BOOL VELKOR_LINK_TIME_OPTIMISED)
endfunction ()

# The functions that run at start, placed together in the program's code: the start then maps and
# reads the pages that hold them, not pages of code it never runs lying between them (each page the
# program touches brings the pages around it, up to 64 KiB). LIST holds one function a line, by its
# name in the program (bench/start-up-functions.sh writes it); with -ffunction-sections each is a
# section of its own, named after it, at the link too. A name the program no longer has is passed
# over, and a function the list lacks stays where it was. The linker's own script for these options
# is given to it with their sections named in its .text, before the rest (the tools that read a
# program, valgrind among them, look for its code in .text alone). Linux only.
function (velkor_lean_start_up target list)
    if (NOT VELKOR_LEAN_RELEASE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR WIN32)
        return ()
    endif ()
    set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
    # The same options as the program's link (cmake/Hardening.cmake, velkor_lean_program): the
    # linker chooses its script by them. An empty program fails to link, after the script is printed.
    execute_process (COMMAND "${CMAKE_CXX_COMPILER}" -pie -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs
                             -Wl,--verbose -x c++ /dev/null -o /dev/null
                     OUTPUT_VARIABLE said ERROR_QUIET)
    set (hot_code "    *(.text.hot .text.hot.*)\n")
    string (REGEX REPLACE "^.*\n=+\n(.*)\n=+\n.*$" "\\1" script "${said}")
    string (FIND "${script}" "${hot_code}" at)
    if (at EQUAL -1 OR script STREQUAL said)
        message (WARNING "The linker's script has no place for the start-up functions: ${target}'s code keeps its order")
        return ()
    endif ()
    file (STRINGS "${list}" functions)
    set (start_up "")
    foreach (function IN LISTS functions)
        string (APPEND start_up "    *(.text.${function})\n")
    endforeach ()
    string (REPLACE "${hot_code}" "${start_up}${hot_code}" script "${script}")
    set (script_file "${CMAKE_CURRENT_BINARY_DIR}/${target}-start-up.ld")
    file (CONFIGURE OUTPUT "${script_file}" CONTENT "${script}" @ONLY)
    target_link_options ("${target}" PRIVATE "$<$<CONFIG:Release>:-Wl,-T,${script_file}>")
    set_property (TARGET "${target}" APPEND PROPERTY LINK_DEPENDS "${script_file}")
endfunction ()
