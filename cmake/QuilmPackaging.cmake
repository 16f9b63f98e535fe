# The release packages that `cpack --preset win32` makes in build/win32/package
# from one staged set of files (both exes and README.txt):
#   QuilmPlayer-<version>-win32.zip  flat, so that "Extract All" gives one folder;
#   QuilmPlayer-<version>-setup.exe  the per-user installer, made by NSIS from
#                                    installer/NSIS.template.in.
# The version, publisher and copyright come from resources/Version.h, the Exit
# command that the setup sends to a running player from resources/ResourceIds.h.

configure_file(resources/README-Windows.txt README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

# One stripped copy of each exe, made with the build (build/win32/release),
# goes into both packages: strip writes the time of stripping into the PE
# header, so stripping once per package would give the zip and the setup
# exes that differ.
set(release_exes "")
foreach(exe QuilmPlayer quilmctl)
  set(stripped ${CMAKE_BINARY_DIR}/release/${exe}.exe)
  add_custom_command(OUTPUT ${stripped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/release
    COMMAND ${CMAKE_STRIP} -o ${stripped} $<TARGET_FILE:${exe}>
    DEPENDS ${exe} VERBATIM)
  list(APPEND release_exes ${stripped})
endforeach()
add_custom_target(quilm_release_exes ALL DEPENDS ${release_exes})
install(PROGRAMS ${release_exes} DESTINATION .)

# A #define's text from one of the resource headers: "..." without quotes, or a number.
function(quilm_header_define out header name)
  file(STRINGS ${PROJECT_SOURCE_DIR}/resources/${header} line REGEX "^#define ${name} ")
  string(REGEX REPLACE "^#define ${name} +\"?([^\"/]*[^\" /])\"?.*" "\\1" value "${line}")
  if(value STREQUAL "" OR value STREQUAL line)
    message(FATAL_ERROR "no #define ${name} in resources/${header}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
quilm_header_define(CPACK_QUILM_PUBLISHER Version.h QUILM_COMPANY_NAME)
quilm_header_define(CPACK_QUILM_COPYRIGHT Version.h QUILM_COPYRIGHT)
quilm_header_define(CPACK_QUILM_PRODUCT Version.h QUILM_PRODUCT_NAME)
quilm_header_define(CPACK_QUILM_EXIT_ID ResourceIds.h IDM_EXIT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/ResourceIds.h)
set(CPACK_QUILM_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
set(CPACK_QUILM_ICON ${PROJECT_SOURCE_DIR}/resources/QuilmPlayer.ico)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME QuilmPlayer)
set(CPACK_PACKAGE_VENDOR "${CPACK_QUILM_PUBLISHER}")
set(CPACK_PACKAGE_FILE_NAME QuilmPlayer-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# The NSIS generator takes installer/NSIS.template.in for its script; the
# options file names the setup QuilmPlayer-<version>-setup.exe.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/installer)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/installer/CPackOptions.cmake)
include(CPack)
