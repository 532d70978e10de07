# Velkor.exe for Windows users: a 64-bit installer (NSIS) and a portable zip, both holding what the
# program's install rules name (app/Install.cmake): the program and its license.
include_guard (GLOBAL)

set (CPACK_GENERATOR "NSIS;ZIP")
set (CPACK_NSIS_VELKOR_PROGRAM "${PROJECT_NAME}.exe") # what the program target makes, named for the installer script
set (CPACK_NSIS_VELKOR_INSTANCE_MUTEX "juceAppLock_${PROJECT_NAME}") # the framework's single-instance lock, named after the application
set (CPACK_PACKAGE_FILE_NAME "${VELKOR_WINDOWS_PACKAGE_NAME}")
set (CPACK_PACKAGE_INSTALL_DIRECTORY "${CPACK_PACKAGE_VENDOR}\\${CPACK_PACKAGE_NAME}")
set (CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${CPACK_PACKAGE_NAME}")
set (CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set (CPACK_NSIS_PACKAGE_NAME "${CPACK_PACKAGE_NAME} ${PROJECT_VERSION}")
set (CPACK_NSIS_DISPLAY_NAME "${CPACK_PACKAGE_NAME}")
# Our own installer script (NSIS.template.in here): CPack's default one makes a 32-bit installer.
set (CPACK_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")

# The installer's files in sorted order; the zip's entries without the times of this build.
list (APPEND CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/pack-time/ListInstallerFiles.cmake")
set (CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/pack-time/NormaliseZip.cmake")
