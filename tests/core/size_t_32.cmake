# The core's tests once more with a 32-bit size_t, the width the page's WebAssembly has, so
# that a size that would wrap there fails here: the core and its tests built with -m32 in a
# tree of their own (GoogleTest from Debian's sources), brought up to date by every build of
# this one, and run as the test core_tests_32.

include(ExternalProject)
set(tree ${CMAKE_BINARY_DIR}/core-32)
ExternalProject_Add(slovokrut_core_32
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${tree}
  CMAKE_ARGS -DSLOVOKRUT_CORE_ONLY=ON
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
             -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
             -DCMAKE_CXX_FLAGS=-m32
             -DCMAKE_C_FLAGS=-m32
             -DSLOVOKRUT_WERROR=${SLOVOKRUT_WERROR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${tree}/tests/core/core_tests)
add_test(NAME core_tests_32 COMMAND ${tree}/tests/core/core_tests --gtest_brief=1)
