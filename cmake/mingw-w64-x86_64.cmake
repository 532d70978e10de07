# Cross-compiling Velkor.exe for Windows x86-64 with MinGW-w64. The -posix compilers: the win32-thread
# ones have no std::thread or std::mutex in GCC 12.
set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set (CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set (CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Static libpng and libjpeg built for MinGW by scripts/build-windows-deps.sh, beside the system's
# MinGW files (zlib among them).
set (VELKOR_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps" CACHE PATH "MinGW builds of libpng and libjpeg")
set (CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${VELKOR_WINDOWS_DEPS}")
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The framework is sources and host tools, not Windows libraries: its CMake package comes from the host
# (Debian's juce-modules-source), outside the root the other packages are looked for in.
file (GLOB velkor_host_framework_packages "/usr/lib/*/cmake/JUCE-*" "/usr/lib/cmake/JUCE-*" "/usr/local/lib/cmake/JUCE-*")
if (velkor_host_framework_packages AND NOT JUCE_DIR)
    list (GET velkor_host_framework_packages 0 velkor_host_framework_package)
    set (JUCE_DIR "${velkor_host_framework_package}" CACHE PATH "The framework's CMake package, on the host")
endif ()

# GoogleTest's sources, built for Windows by the Windows tests (Debian's googletest package).
set (VELKOR_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest's sources")

# Tests and test discovery run the .exe files through Wine.
set (CMAKE_CROSSCOMPILING_EMULATOR wine)
