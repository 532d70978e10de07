# What building Velkor.exe on a Linux host needs beside the MinGW toolchain
# (cmake/mingw-w64-x86_64.cmake): where the libraries and the framework come from, and how the
# Windows programs run here. Before the framework is looked for and before any target.
include_guard (GLOBAL)

# Static libpng and libjpeg built for MinGW by scripts/build-windows-deps.sh, looked for beside the
# MinGW system's files (zlib among them).
set (VELKOR_WINDOWS_DEPS "${PROJECT_SOURCE_DIR}/build-windows/deps" CACHE PATH "MinGW builds of libpng and libjpeg")
list (APPEND CMAKE_FIND_ROOT_PATH "${VELKOR_WINDOWS_DEPS}")

# The framework is sources and host tools, not Windows libraries: its CMake package comes from the host
# (Debian's juce-modules-source), outside the roots the other packages are looked for in.
file (GLOB velkor_host_framework_packages "/usr/lib/*/cmake/JUCE-*" "/usr/lib/cmake/JUCE-*" "/usr/local/lib/cmake/JUCE-*")
if (velkor_host_framework_packages AND NOT JUCE_DIR)
    list (GET velkor_host_framework_packages 0 velkor_host_framework_package)
    set (JUCE_DIR "${velkor_host_framework_package}" CACHE PATH "The framework's CMake package, on the host")
endif ()

# GoogleTest's sources, built for Windows by the Windows tests (Debian's googletest package).
set (VELKOR_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest's sources")

# Tests and test discovery run the .exe files through Wine.
set (CMAKE_CROSSCOMPILING_EMULATOR wine)
