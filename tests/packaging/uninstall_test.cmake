# Installs this build into a scratch prefix, then removes it again with the uninstall script.
# The install names the default component, as the package build does, so the manifest of the
# user's own install (install_manifest.txt) stays as it was.
set(user_manifest ${BUILD_DIR}/install_manifest.txt)
set(before "")
if(EXISTS ${user_manifest})
  file(READ ${user_manifest} before)
endif()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                        --component Unspecified
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(after "")
if(EXISTS ${user_manifest})
  file(READ ${user_manifest} after)
endif()
if(NOT after STREQUAL before)
  message(FATAL_ERROR "installing the default component rewrote ${user_manifest}")
endif()

set(manifest ${PREFIX}.manifest)
file(COPY_FILE ${BUILD_DIR}/install_manifest_Unspecified.txt ${manifest})
file(STRINGS ${manifest} files)
list(LENGTH files count)
if(count LESS 3)
  message(FATAL_ERROR "the manifest lists ${count} files: ${files}")
endif()
foreach(file ${files})
  string(FIND "${file}" "${PREFIX}/" at)
  if(NOT at EQUAL 0 OR NOT EXISTS ${file})
    message(FATAL_ERROR "the manifest lists ${file}, which is not installed under ${PREFIX}")
  endif()
endforeach()

# Twice: the second run finds everything gone and still succeeds.
foreach(run 1 2)
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${UNINSTALL}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "uninstall run ${run} failed:\n${out}")
  endif()
endforeach()
foreach(file ${files})
  if(EXISTS ${file})
    message(FATAL_ERROR "still there after uninstall: ${file}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PREFIX}/no-such-manifest -P ${UNINSTALL}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0 OR NOT out MATCHES "nothing to uninstall")
  message(FATAL_ERROR "a missing manifest should fail with a message, not:\n${out}")
endif()
