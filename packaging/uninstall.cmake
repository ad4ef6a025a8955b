# Removes what the user who runs it has installed from a build, as that user's install record
# lists it (install_record.cmake), and then the record. Folders stay: others may share them.
#   cmake -DBUILD_DIR=build [-DRECORD=file] -P uninstall.cmake
include("${CMAKE_CURRENT_LIST_DIR}/install_record_path.cmake")
if(NOT DEFINED RECORD)
  slovokrut_install_record_path(RECORD "${BUILD_DIR}")
endif()
if(NOT EXISTS "${RECORD}")
  message(STATUS "Nothing to uninstall: you have installed nothing from this build "
                 "(no ${RECORD}). An install made with sudo is taken out with sudo.")
  return()
endif()

file(STRINGS "${RECORD}" files)
set(failed "")
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      list(APPEND failed "${file}")
    endif()
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()
if(failed)
  # The record keeps what is still there, for the next try.
  list(JOIN failed "\n" left)
  file(WRITE "${RECORD}" "${left}\n")
  list(JOIN failed "\n  " failed)
  message(FATAL_ERROR "Could not remove:\n  ${failed}")
endif()
file(REMOVE "${RECORD}")
