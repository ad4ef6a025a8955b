# Configures a scratch project that has one optional part, with one piece that needs two
# programs, once per case: the part's option, whether the second program is there, whether it
# is looked for in one folder only. Each case says whether the configure succeeds, whether the
# piece is built, and what the configure says.
#   cmake -DMODULE=cmake/optional_parts.cmake -DSCRATCH=folder -P optional_parts_test.cmake
cmake_policy(SET CMP0007 NEW)  # a case's empty fields are elements of their own
file(REMOVE_RECURSE ${SCRATCH})

# present-tool and second-tool in tools/; elsewhere-tool only in a folder on PATH.
foreach(tool tools/present-tool tools/second-tool path/elsewhere-tool)
  file(WRITE ${SCRATCH}/${tool} "#!/bin/sh\n")
  file(CHMOD ${SCRATCH}/${tool} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()

# The piece's packages, on a line of a list of the project's own.
file(WRITE ${SCRATCH}/project/packages.txt "# kinds need packages\nother,test  piece  pkg-a pkg-b\n")
file(WRITE ${SCRATCH}/project/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
set(SLOVOKRUT_PACKAGES_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packages.txt)
include(${MODULE})
slovokrut_part(SLOVOKRUT_PART "a part")
message(STATUS "part reads ${SLOVOKRUT_PART}")
if(SLOVOKRUT_PART)
  set(missing "")
  if(ONE_FOLDER)
    slovokrut_find_programs(missing PATHS ${SCRATCH}/tools present-tool ${SECOND})
  else()
    slovokrut_find_programs(missing present-tool ${SECOND})
  endif()
  slovokrut_needs(SLOVOKRUT_PART piece WHAT "the piece" MISSING ${missing}
                  NEED ${NEED})
  message(STATUS "piece reads ${piece}")
endif()
]=])

# name | need | option | second program | one folder | configure | what it says
set(cases
  "all there, AUTO|piece|AUTO|second-tool|OFF|succeeds|piece reads ON"
  "all there, ON|piece|ON|second-tool|OFF|succeeds|piece reads ON"
  "one missing, AUTO|piece|AUTO|no-such-tool|OFF|succeeds|Leaving out the piece: no-such-tool not found \\(scripts/setup other installs pkg-a pkg-b\\).*piece reads OFF"
  "one missing, ON|piece|ON|no-such-tool|OFF|fails|SLOVOKRUT_PART is ON, but the piece cannot be built: no-such-tool not found"
  "off|piece|OFF|no-such-tool|OFF|succeeds|part reads OFF"
  "on PATH but not in the one folder|piece|ON|elsewhere-tool|ON|fails|the piece cannot be built: elsewhere-tool not found"
  "all in the one folder|piece|ON|second-tool|ON|succeeds|piece reads ON"
  "an option of another spelling|piece|yes|second-tool|OFF|succeeds|piece reads ON"
  "a need the list lacks|no-such-need|AUTO|second-tool|OFF|fails|packages.txt has no line for the need no-such-need")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 need)
  list(GET case 2 option)
  list(GET case 3 second)
  list(GET case 4 one_folder)
  list(GET case 5 expect)
  list(GET case 6 says)
  file(REMOVE_RECURSE ${SCRATCH}/build)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "PATH=${SCRATCH}/tools:${SCRATCH}/path:$ENV{PATH}"
            ${CMAKE_COMMAND} -S ${SCRATCH}/project -B ${SCRATCH}/build -DMODULE=${MODULE}
            -DSCRATCH=${SCRATCH} -DSLOVOKRUT_PART=${option} -DSECOND=${second}
            -DONE_FOLDER=${one_folder} -DNEED=${need}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps a message's lines; what it says is looked for with the wrapping undone.
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(expect STREQUAL "succeeds" AND NOT result EQUAL 0)
    list(APPEND failures "${name}: the configure failed:\n${out}${err}")
  elseif(expect STREQUAL "fails" AND result EQUAL 0)
    list(APPEND failures "${name}: the configure succeeded:\n${out}${err}")
  elseif(NOT said MATCHES "${says}")
    list(APPEND failures "${name}: expected «${says}» in:\n${out}${err}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
