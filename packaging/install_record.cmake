# Included at the start of a user's own install (install_start.cmake). Every file the install
# copies is added to the user's install record as soon as it is copied, so that the uninstall
# target removes it even when the install stops half way; before anything is copied, so is
# every folder the install is about to make, written with a / at its end. The record keeps
# what the user installed before from this build, into this prefix or another.

include("${CMAKE_CURRENT_LIST_DIR}/install_record_path.cmake")
if(NOT DEFINED SLOVOKRUT_INSTALL_RECORD)
  slovokrut_install_record_path(SLOVOKRUT_INSTALL_RECORD "${SLOVOKRUT_BUILD_DIR}")
endif()

set(slovokrut_recorded "")
if(EXISTS "${SLOVOKRUT_INSTALL_RECORD}")
  file(STRINGS "${SLOVOKRUT_INSTALL_RECORD}" slovokrut_recorded ENCODING UTF-8)
endif()

function(slovokrut_write_record)
  set(files ${slovokrut_recorded} ${ARGN})
  list(REMOVE_DUPLICATES files)
  list(JOIN files "\n" text)
  file(WRITE "${SLOVOKRUT_INSTALL_RECORD}" "${text}\n")
endfunction()
# The folders that the install's rules copy into, as the build's install scripts name them
# (each rule's `file(INSTALL DESTINATION "…"`, in the top script and those it includes), under
# this install's prefix and DESTDIR; each that is not there yet, and each missing folder above
# it, is made by this install.
set(slovokrut_scripts "${SLOVOKRUT_BUILD_DIR}/cmake_install.cmake")
set(slovokrut_made "")
while(slovokrut_scripts)
  list(POP_FRONT slovokrut_scripts script)
  file(STRINGS "${script}" rules ENCODING UTF-8 REGEX "file\\(INSTALL DESTINATION \"[^\"]+\"")
  file(STRINGS "${script}" includes ENCODING UTF-8 REGEX "include\\(\"[^\"]+/cmake_install\\.cmake\"\\)")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE ".*include\\(\"([^\"]+)\"\\).*" "\\1" included "${line}")
    list(APPEND slovokrut_scripts "${included}")
  endforeach()
  foreach(rule IN LISTS rules)
    string(REGEX REPLACE ".*file\\(INSTALL DESTINATION \"([^\"]+)\".*" "\\1" folder "${rule}")
    string(CONFIGURE "${folder}" folder)
    if(NOT IS_ABSOLUTE "${folder}")
      set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
    endif()
    set(folder "$ENV{DESTDIR}${folder}")
    cmake_path(NORMAL_PATH folder)
    string(REGEX REPLACE "(.)/+$" "\\1" folder "${folder}")
    while(NOT EXISTS "${folder}" AND NOT IS_SYMLINK "${folder}")
      list(APPEND slovokrut_made "${folder}/")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
endwhile()
list(APPEND slovokrut_recorded ${slovokrut_made})

# A record that cannot be written stops the install here, before it copies anything.
slovokrut_write_record(${slovokrut_made})

# Each install rule hands the files it copied to CMAKE_INSTALL_MANIFEST_FILES, one that fails
# part way the ones it copied before it failed.
function(slovokrut_record_copied variable access value)
  if(access STREQUAL "MODIFIED_ACCESS")
    slovokrut_write_record(${value})
  endif()
endfunction()
variable_watch(CMAKE_INSTALL_MANIFEST_FILES slovokrut_record_copied)

# CMake's own list of the build's last install, which it writes when an install ends, is not
# the record; one left by another user (root, after a sudo install) would stop this install at
# its very end, with everything copied. The build folder is the user's, so it can go.
file(REMOVE "${SLOVOKRUT_BUILD_DIR}/install_manifest.txt")
