# Serves the native build (build/, the one scripts/test makes): the browser page for this tree's
# tests and benchmarks, made by configuring the same sources again with emcmake in a tree of
# their own, build/web-page/, which every build of this one brings up to date. That tree is
# the Emscripten build of web/CMakeLists.txt.
#   SLOVOKRUT_EMCMAKE: emcmake, found by the top-level CMakeLists.txt.
#   SLOVOKRUT_PAGE: the page, slovokrut.html, set here.

include(ExternalProject)
set(SLOVOKRUT_PAGE_TREE ${CMAKE_BINARY_DIR}/web-page)
set(SLOVOKRUT_PAGE ${SLOVOKRUT_PAGE_TREE}/slovokrut.html)
ExternalProject_Add(slovokrut_page
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${SLOVOKRUT_PAGE_TREE}
  CONFIGURE_COMMAND ${SLOVOKRUT_EMCMAKE} ${CMAKE_COMMAND} -G ${CMAKE_GENERATOR}
                    -S <SOURCE_DIR> -B <BINARY_DIR> -DCMAKE_BUILD_TYPE=Release
                    -DSLOVOKRUT_WERROR=${SLOVOKRUT_WERROR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${SLOVOKRUT_PAGE})
