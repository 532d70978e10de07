# The hardening Debian builds its own packages with on x86-64 (dpkg-buildflags with hardening=+all),
# for every target: Velkor's code, the framework's and the tests'. Windows programs get what Microsoft's
# linker gives a GUI program and MinGW's does not: terminal-server awareness; and the stack protector.
include_guard (GLOBAL)
include ("${CMAKE_CURRENT_LIST_DIR}/BuildWide.cmake")
velkor_build_wide (Hardening.cmake)

if (NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return ()
endif ()

add_compile_options (-fstack-protector-strong)
add_link_options (-fstack-protector-strong)

if (MINGW)
    add_link_options (-Wl,--tsaware)
    return ()
endif ()

set (CMAKE_POSITION_INDEPENDENT_CODE ON)
include (CheckPIESupported)
check_pie_supported ()

add_compile_options (-fstack-clash-protection -fcf-protection)
add_link_options (-Wl,-z,relro -Wl,-z,now)

# The C library's checked functions need the optimiser; a build without it goes without them rather
# than drown in the library's warning.
add_compile_options ("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
