# Makes the release zip of this build with CPack, as `cpack --preset win32`
# does, checks that it holds exactly the three files, and unpacks it for
# release_run.
#   cmake -DCPACK=... -DBUILD=<build dir> -DZIP=<file name> -DOUT=<folder> -P MakeZip.cmake
set(packages ${BUILD}/release-package)
file(REMOVE_RECURSE ${packages} ${OUT})
execute_process(COMMAND ${CPACK} -G ZIP --config ${BUILD}/CPackConfig.cmake -B ${packages}
  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
if(NOT EXISTS ${packages}/${ZIP})
  file(GLOB made ${packages}/*.zip)
  message(FATAL_ERROR "no ${ZIP}; cpack made: ${made}")
endif()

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
message(STATUS "${ZIP}: ${entries}, unpacked in ${OUT}")
