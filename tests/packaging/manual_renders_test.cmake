# Each manual page as man shows it, with every warning of the formatter on: the English pages
# with no locale at all (a minimal system, a container, ssh), where the Russian words fall back
# to Latin letters, and the Russian pages in a UTF-8 locale. Neither may warn.
#   cmake -DMAN=/usr/bin/man -DENGLISH="a.1;b.1" -DRUSSIAN="ru/a.1;ru/b.1" -P manual_renders_test.cmake
function(render page)
  execute_process(COMMAND env -i PATH=/usr/bin:/bin ${ARGN} MANPAGER=cat MANWIDTH=80
                          ${MAN} --warnings -l ${page}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "man ${page} (${ARGN}) ends with ${result} and says:\n${err}")
  endif()
  if(out STREQUAL "")
    message(FATAL_ERROR "man ${page} (${ARGN}) shows nothing")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

foreach(page ${ENGLISH})
  render(${page})
  if(NOT out MATCHES "<<[A-Za-z']+>>")
    message(FATAL_ERROR "${page} with no locale shows no example in Latin letters:\n${out}")
  endif()
endforeach()
foreach(page ${RUSSIAN})
  render(${page} LC_ALL=C.UTF-8)
endforeach()
