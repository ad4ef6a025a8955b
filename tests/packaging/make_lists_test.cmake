# make_lists on the command line's English manual page, and on copies of it changed one way
# each: the page as it is makes the list; a page out of step with the table stops it, with
# words that name the item, and leaves no page behind.
#   cmake -DMAKE_LISTS=build/packaging/make_lists -DPAGE=packaging/man/slovokrut-cli.1.in
#         -DSCRATCH=folder -P make_lists_test.cmake
cmake_policy(SET CMP0007 NEW)  # a case's empty fields are elements of their own
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(READ ${PAGE} page)

# name | text replaced | its replacement | what make_lists says ("" for a page it makes)
set(cases
  "as it is|||"
  "a mode left out|.\\\" @mode atbash\n||the mode vowel-swap is not the table's next, atbash"
  "a mode the table lacks|.\\\" @mode guess|.\\\" @mode guess\n.\\\" @mode riddle|the mode riddle is not the table's next, which has no more"
  "two modes swapped|.\\\" @mode template|.\\\" @mode vowel-echo|the mode vowel-echo is not the table's next, template"
  "the last mode left out|.\\\" @mode guess\n||the mode guess has no"
  "an option's value unnamed|.\\\" @option find TEXT|.\\\" @option find|--find takes a value"
  "a switch given a value|.\\\" @option decode|.\\\" @option decode VALUE|--decode takes no value"
  "the last option left out|.\\\" @option version\n||the option version has no")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 from)
  list(GET case 2 to)
  list(GET case 3 says)
  string(REPLACE "\\n" "\n" from "${from}")
  string(REPLACE "\\n" "\n" to "${to}")
  set(changed "${page}")
  if(NOT from STREQUAL "")
    string(FIND "${page}" "${from}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: the page has no «${from}» to change")
      continue()
    endif()
    string(REPLACE "${from}" "${to}" changed "${page}")
  endif()
  file(WRITE ${SCRATCH}/page.in "${changed}")
  file(REMOVE ${SCRATCH}/page.1)
  execute_process(COMMAND ${MAKE_LISTS} manual ${SCRATCH}/page.in ${SCRATCH}/page.1
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(says STREQUAL "")
    file(READ ${SCRATCH}/page.1 made)
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: make_lists failed: ${out}")
    elseif(made MATCHES "@mode|@option" OR NOT made MATCHES "\n\\.TP\n\\.B atbash\n"
           OR NOT made MATCHES "\n\\.TP\n\\.B \\\\-\\\\-which\n")
      list(APPEND failures "${name}: the page made has no headings of its own:\n${made}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: make_lists made the page")
  else()
    string(FIND "${out}" "${says}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: expected «${says}» in: ${out}")
    endif()
    if(EXISTS ${SCRATCH}/page.1)
      list(APPEND failures "${name}: make_lists left a page behind")
    endif()
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
