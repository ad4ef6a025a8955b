# Run by every install before it copies anything (the top-level CMakeLists.txt sets
# SLOVOKRUT_BUILD_DIR).
#   SLOVOKRUT_INSTALL_NEEDS   the files the build must have made (default: the build's
#                             install_needs.txt, which packaging/CMakeLists.txt writes)
#   SLOVOKRUT_INSTALL_RECORD  where a user's own install is recorded (default:
#                             install_record_path.cmake's)

# An install from a build that has not made everything it copies stops before it copies
# anything, rather than half way.
if(NOT DEFINED SLOVOKRUT_INSTALL_NEEDS)
  set(SLOVOKRUT_INSTALL_NEEDS "${SLOVOKRUT_BUILD_DIR}/install_needs.txt")
endif()
file(STRINGS "${SLOVOKRUT_INSTALL_NEEDS}" slovokrut_needed ENCODING UTF-8)
set(slovokrut_absent "")
foreach(file IN LISTS slovokrut_needed)
  if(NOT EXISTS "${file}")
    list(APPEND slovokrut_absent "${file}")
  endif()
endforeach()
if(slovokrut_absent)
  list(JOIN slovokrut_absent ", " slovokrut_absent)
  message(FATAL_ERROR "Nothing was installed: the build has not made ${slovokrut_absent}. "
                      "Build it first: cmake --build ${SLOVOKRUT_BUILD_DIR}")
endif()

# A user's own install, rather than one component as cpack and the tests install, is recorded
# for the uninstall target.
if(NOT CMAKE_INSTALL_COMPONENT)
  include("${CMAKE_CURRENT_LIST_DIR}/install_record.cmake")
endif()
