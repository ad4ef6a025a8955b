# A user's own installs of this build and the uninstall target's script after them, with a
# record of the test's own in place of the user's, whose installs it leaves alone:
#   two installs into two prefixes, then one uninstall that takes out both;
#   an install into a prefix laid out as Debian's /usr/local is, and one into a home with no
#   ~/.local yet: the uninstall leaves each as it was, the folders that were there before kept
#   however empty, those the install made gone, but for one that holds another's file;
#   an install that stops half way, whose copied files the uninstall still takes out;
#   an install from a build that has not made everything, which copies nothing;
#   an uninstall with nothing installed, which says so and succeeds.
#   cmake -DBUILD_DIR=build -DSCRATCH=folder -DUNINSTALL=packaging/uninstall.cmake
#         -P uninstall_test.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(record ${SCRATCH}/record.txt)

# Installs the build as `cmake --install` does, no component named, into <prefix>.
function(install_into prefix expect)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${prefix}
                          -DSLOVOKRUT_INSTALL_RECORD=${record} ${ARGN}
                          -P ${BUILD_DIR}/cmake_install.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "succeeds" AND NOT result EQUAL 0)
    message(FATAL_ERROR "the install into ${prefix} failed:\n${out}")
  elseif(expect STREQUAL "fails" AND result EQUAL 0)
    message(FATAL_ERROR "the install into ${prefix} should have failed:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(uninstall)
  execute_process(COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${BUILD_DIR} -DRECORD=${record}
                          -P ${UNINSTALL}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "uninstall failed:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(files_under prefix result)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${prefix}/*)
  set(${result} "${files}" PARENT_SCOPE)
endfunction()

# Everything under <folder>, folders too, sorted.
function(tree_under folder result)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${folder}/*)
  list(SORT entries)
  set(${result} "${entries}" PARENT_SCOPE)
endfunction()

# The files in the record, without the folders (those end in /).
function(recorded_files result)
  file(STRINGS ${record} entries ENCODING UTF-8)
  list(FILTER entries EXCLUDE REGEX "/$")
  list(SORT entries)
  set(${result} "${entries}" PARENT_SCOPE)
endfunction()

# Two prefixes, one record: the uninstall takes out both installs, and then the record.
install_into(${SCRATCH}/one succeeds)
install_into(${SCRATCH}/two succeeds)
files_under(${SCRATCH}/one one)
files_under(${SCRATCH}/two two)
recorded_files(recorded)
set(installed ${one} ${two})
list(SORT installed)
if(NOT recorded STREQUAL installed)
  message(FATAL_ERROR "the record lists\n  ${recorded}\nbut the installs put\n  ${installed}")
endif()
list(FIND recorded ${SCRATCH}/one/bin/slovokrut-cli at)
if(at EQUAL -1)
  message(FATAL_ERROR "the record lacks the program: ${recorded}")
endif()
uninstall()
tree_under(${SCRATCH} left)
if(left)
  message(FATAL_ERROR "still there after uninstall: ${left}")
endif()

# A prefix as Debian's /usr/local is before anything is installed there: bin and share/man
# empty, another program's desktop entry in share/applications.
set(local ${SCRATCH}/usr/local)
file(MAKE_DIRECTORY ${local}/bin ${local}/include ${local}/share/man)
file(WRITE ${local}/share/applications/other.desktop "")
# A home without ~/.local, as a new user's is.
set(home ${SCRATCH}/home/user)
file(WRITE ${home}/.profile "")
tree_under(${SCRATCH} before)
install_into(${local} succeeds)
install_into(${home}/.local succeeds)
file(STRINGS ${record} recorded ENCODING UTF-8)
foreach(made ${local}/share/man/man1/ ${local}/share/doc/slovokrut/ ${home}/.local/)
  list(FIND recorded ${made} at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the record lacks the folder ${made} that the install made: ${recorded}")
  endif()
endforeach()
foreach(kept ${local}/bin/ ${local}/share/ ${local}/share/man/ ${local}/share/applications/
             ${home}/)
  list(FIND recorded ${kept} at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the record lists ${kept}, which was there before the install")
  endif()
endforeach()
uninstall()
tree_under(${SCRATCH} after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "the uninstall left\n  ${after}\nnot as before the installs\n  ${before}")
endif()

# A folder the install made that holds another's file by the time of the uninstall stays, with
# the file and the folders above it; the rest goes.
install_into(${home}/.local succeeds)
file(WRITE ${home}/.local/share/applications/other.desktop "")
uninstall()
tree_under(${home} after)
set(expected ${home}/.local ${home}/.local/share ${home}/.local/share/applications
             ${home}/.local/share/applications/other.desktop ${home}/.profile)
if(NOT after STREQUAL expected)
  message(FATAL_ERROR "the uninstall left\n  ${after}\nnot\n  ${expected}")
endif()
file(REMOVE_RECURSE ${SCRATCH}/usr ${SCRATCH}/home)

# The manual pages go into share/, after the programs into bin/: with share/ a file, the
# install stops between the two, and what it copied before is in the record.
file(WRITE ${SCRATCH}/half/share "")
install_into(${SCRATCH}/half fails)
if(NOT EXISTS ${SCRATCH}/half/bin/slovokrut-cli)
  message(FATAL_ERROR "the half install copied no program; it stopped with:\n${out}")
endif()
uninstall()
if(EXISTS ${SCRATCH}/half/bin/slovokrut-cli)
  message(FATAL_ERROR "the uninstall left the half install's program")
endif()

# A build that lacks one of the files it installs: the install stops before it copies any.
file(WRITE ${SCRATCH}/needs.txt "${BUILD_DIR}/cli/slovokrut-cli\n${SCRATCH}/never-built.1.gz\n")
install_into(${SCRATCH}/unbuilt fails -DSLOVOKRUT_INSTALL_NEEDS=${SCRATCH}/needs.txt)
# CMake wraps the message, so its words are looked for one piece at a time.
if(NOT out MATCHES "Nothing was installed: the build has not made" OR
   NOT out MATCHES "never-built\\.1\\.gz")
  message(FATAL_ERROR "the install of an unbuilt file should say what is missing, not:\n${out}")
endif()
if(EXISTS ${SCRATCH}/unbuilt)
  message(FATAL_ERROR "the install of an unbuilt file copied something")
endif()

# Nothing left to uninstall: a note, and success.
uninstall()
if(NOT out MATCHES "Nothing to uninstall: you have installed nothing")
  message(FATAL_ERROR "an uninstall with nothing installed should say so, not:\n${out}")
endif()
