# The browser page for this tree's tests and benchmarks: the same sources configured again with
# emcmake in a tree of their own, brought up to date by every build of this one.
#   SLOVOKRUT_PAGE: the page, slovokrut.html.

#   SLOVOKRUT_EMCMAKE: emcmake, found by the top-level CMakeLists.txt.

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
