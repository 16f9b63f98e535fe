# Read by cpack once per generator: the setup is QuilmPlayer-<version>-setup.exe,
# beside the zip's QuilmPlayer-<version>-win32.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-setup")
endif()
