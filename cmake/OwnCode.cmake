# The settings every target of Velkor's own code gets, whatever layer it is in.
include_guard (GLOBAL)
include ("${CMAKE_CURRENT_LIST_DIR}/LeanRelease.cmake")

option (VELKOR_WARNINGS_AS_ERRORS "Treat warnings in Velkor's own code as errors (the test command turns this on)" OFF)

function (velkor_own_code target)
    if (MSVC)
        target_compile_options ("${target}" PRIVATE /W4)
    else ()
        # -Wdate-time: no __DATE__ or __TIME__ of our own, which would make two builds differ.
        target_compile_options ("${target}" PRIVATE -Wall -Wextra -Wdate-time)
    endif ()

    set_target_properties ("${target}" PROPERTIES COMPILE_WARNING_AS_ERROR "${VELKOR_WARNINGS_AS_ERRORS}")
    velkor_lean_code ("${target}")
endfunction ()
