# Makes the release packages of this build with CPack, as `cpack --preset
# win32` does (the generators of CPackConfig.cmake), checks that both the zip
# and the setup are made and that the zip holds exactly the three files, and
# unpacks the zip for release_run and release_setup.
#   cmake -DCPACK=... -DBUILD=<build dir> -DZIP=<file name> -DSETUP=<file name>
#         -DOUT=<folder> -P MakePackages.cmake
set(packages ${BUILD}/release-package)
file(REMOVE_RECURSE ${packages} ${OUT})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${packages}
  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
foreach(package ${ZIP} ${SETUP})
  if(NOT EXISTS ${packages}/${package})
    file(GLOB made ${packages}/*.*)
    message(FATAL_ERROR "no ${package}; cpack made: ${made}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${packages}/${ZIP}
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
string(REPLACE "\n" ";" entries "${listing}")
list(REMOVE_ITEM entries "")
list(SORT entries)
if(failed OR NOT entries STREQUAL "QuilmPlayer.exe;README.txt;quilmctl.exe")
  message(FATAL_ERROR "${ZIP} holds: ${entries}")
endif()

file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${packages}/${ZIP}
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not unpack ${ZIP}")
endif()
message(STATUS "${SETUP}; ${ZIP}: ${entries}, unpacked in ${OUT}")
