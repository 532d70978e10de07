# Release builds carry only the code a program reaches: every function and datum in a section of its
# own, which the linker drops when nothing refers to it, and the optimiser seeing the whole program
# (the framework's modules and Velkor's layers together) when it is linked. Most of the framework is
# compiled in and never called; without this nearly all of it stays in the program and is mapped.
# The checked build (Debug) keeps its settings.
#   velkor_lean_code (TARGET)     its objects are made for link-time optimisation and dropping
#   velkor_lean_program (TARGET)  the program is linked so
# The objects keep their ordinary code as well (-ffat-lto-objects): the test programs link the same
# libraries without link-time optimisation, which would otherwise compile the framework again at
# each of their links. The framework's juce_recommended_lto_flags is -flto alone, and nothing for
# MinGW. The compiler names its link-time sections with a random number unless given a seed.
include_guard (GLOBAL)

function (velkor_lean_code target)
    if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options ("${target}" PRIVATE
            "$<$<CONFIG:Release>:-flto=auto;-ffat-lto-objects;-ffunction-sections;-fdata-sections;-frandom-seed=${target}>")
    endif ()
endfunction ()

function (velkor_lean_program target)
    velkor_lean_code ("${target}")
    if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # -flto=auto: as many jobs as make lends or, without its job server, as the processors the
        # build may use; how the program is split between them does not depend on how many.
        target_link_options ("${target}" PRIVATE "$<$<CONFIG:Release>:-flto=auto;-Wl,--gc-sections>")
    endif ()
endfunction ()
