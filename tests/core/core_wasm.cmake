# The core's tests once more as the page runs the core: compiled to WebAssembly with its SIMD
# (the kernels on Highway's WASM target) in a tree of their own, build/core-wasm/ (GoogleTest
# from Debian's sources), brought up to date by every build of this one, and run by node as the
# test core_tests_wasm. The same tree builds bench_kernels for node (bench/web's
# bench_web_kernels).

include(ExternalProject)
set(SLOVOKRUT_CORE_WASM_TREE ${CMAKE_BINARY_DIR}/core-wasm)
set(SLOVOKRUT_CORE_WASM_TREE ${SLOVOKRUT_CORE_WASM_TREE} PARENT_SCOPE)
ExternalProject_Add(slovokrut_core_wasm
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${SLOVOKRUT_CORE_WASM_TREE}
  CONFIGURE_COMMAND ${SLOVOKRUT_EMCMAKE} ${CMAKE_COMMAND} -G ${CMAKE_GENERATOR}
                    -S <SOURCE_DIR> -B <BINARY_DIR> -DCMAKE_BUILD_TYPE=Release
                    -DSLOVOKRUT_CORE_ONLY=ON -DSLOVOKRUT_WERROR=${SLOVOKRUT_WERROR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${SLOVOKRUT_CORE_WASM_TREE}/tests/core/core_tests.js
                   ${SLOVOKRUT_CORE_WASM_TREE}/bench/core/kernels/bench_kernels.js)
add_test(NAME core_tests_wasm
  COMMAND ${SLOVOKRUT_NODE} ${SLOVOKRUT_CORE_WASM_TREE}/tests/core/core_tests.js --gtest_brief=1)
set_tests_properties(core_tests_wasm PROPERTIES LABELS web)
