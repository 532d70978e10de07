# The framework's modules that Velkor uses (the GUI ones, no audio, web or network), compiled once
# into one library that the program, its tests and the benchmark baseline all link.
include_guard (GLOBAL)
include ("${CMAKE_CURRENT_LIST_DIR}/FrameworkPatches.cmake")
include ("${CMAKE_CURRENT_LIST_DIR}/LeanRelease.cmake")

# The modules' sources as Velkor carries them (framework-patches/): a patched copy in the build folder.
# Off, the framework as it is installed: bench/idle.sh builds its baseline so, to compare with.
option (VELKOR_FRAMEWORK_PATCHES "Build the framework from a copy of its modules with framework-patches/ applied" ON)
if (VELKOR_FRAMEWORK_PATCHES)
    velkor_patch_framework_modules (juce_gui_basics)
else ()
    set (VELKOR_FRAMEWORK_MODULES_DIR "${JUCE_MODULES_DIR}")
endif ()

add_library (velkor_framework STATIC) # its sources come with the module targets it links
velkor_lean_framework (velkor_framework)

target_link_libraries (velkor_framework
    PRIVATE
        juce::juce_gui_basics
    PUBLIC
        juce::juce_recommended_config_flags)

# The patched Linux font list reads fontconfig's caches (framework-patches/0004-*).
if (VELKOR_FRAMEWORK_PATCHES AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package (PkgConfig REQUIRED)
    pkg_check_modules (VELKOR_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    target_link_libraries (velkor_framework PRIVATE PkgConfig::VELKOR_FONTCONFIG)
endif ()

# Debian's framework uses the system's libpng and libjpeg, and adds them only to the targets it creates
# itself; a Windows build takes static MinGW builds of them (scripts/build-windows-deps.sh).
if (TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries (velkor_framework PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
elseif (WIN32)
    find_package (PNG REQUIRED)
    find_package (JPEG REQUIRED)
    target_link_libraries (velkor_framework PRIVATE PNG::PNG JPEG::JPEG)
endif ()

target_compile_definitions (velkor_framework PUBLIC
    JUCE_STANDALONE_APPLICATION=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0)

# GCC 12 misreads the framework's ListenerList, which parks an iterator's address in a member while it
# iterates and removes it before returning.
if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options (velkor_framework PUBLIC -Wno-dangling-pointer)
endif ()

# The framework's graphics module announces with #warning that MinGW builds go without DirectWrite.
if (MINGW)
    set_source_files_properties ("${VELKOR_FRAMEWORK_MODULES_DIR}/juce_graphics/juce_graphics.cpp" TARGET_DIRECTORY velkor_framework
                                 PROPERTIES COMPILE_OPTIONS "-Wno-cpp;-Wno-pedantic")
endif ()

# The framework's compilation date (juce_core's Time::getCompilationDate, the only __DATE__ and __TIME__
# in the modules used) is SOURCE_DATE_EPOCH's, which the compiler reads from its environment
# (cmake/Reproducible.cmake). The file is compiled again when that time changes, and only then.
set_source_files_properties ("${VELKOR_FRAMEWORK_MODULES_DIR}/juce_core/juce_core.cpp" TARGET_DIRECTORY velkor_framework
                             PROPERTIES OBJECT_DEPENDS "${PROJECT_BINARY_DIR}/source-date-epoch")

# Whoever links the library includes the framework's headers with the same settings it was built with.
target_include_directories (velkor_framework INTERFACE $<TARGET_PROPERTY:velkor_framework,INCLUDE_DIRECTORIES>)
target_compile_definitions (velkor_framework INTERFACE $<TARGET_PROPERTY:velkor_framework,COMPILE_DEFINITIONS>)
