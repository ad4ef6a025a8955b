# The parts of the build that need tools beyond the program's own: the tests, the benchmarks
# and the browser page. Each has an option that is AUTO, ON or OFF:
#   AUTO (the default)  built when what it needs is installed; otherwise left out, with a note
#                       that names what is missing and the packages that bring it;
#   ON                  a missing tool stops the configure, with the same words (scripts/test
#                       asks for every part, so it never runs fewer tests than there are);
#   OFF                 left out.
# A piece of a part that needs tools of its own (the window's end-to-end test, the page's tests
# in Chromium, the Debian package's tests) is met the same way, under its part's option.
# After slovokrut_part, the option's name reads as ON or OFF to the rest of the build.

# Declares the option of a part and what it reads as before any tool is looked for.
function(slovokrut_part option description)
  set(${option} AUTO CACHE STRING "${description}: AUTO, ON or OFF")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${${option}}" asked)
  if(asked STREQUAL "AUTO")
    set(reads ON)
  elseif(${option})
    set(asked ON)
    set(reads ON)
  else()
    set(asked OFF)
    set(reads OFF)
  endif()
  set_property(GLOBAL PROPERTY ${option}_ASKED ${asked})
  set(${option} ${reads} PARENT_SCOPE)
endfunction()

# The list of packages that scripts/setup installs from, one line per need.
if(NOT DEFINED SLOVOKRUT_PACKAGES_FILE)
  set(SLOVOKRUT_PACKAGES_FILE ${CMAKE_CURRENT_LIST_DIR}/../scripts/packages.txt)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SLOVOKRUT_PACKAGES_FILE})

# Sets <kind> to the first kind of work of the need <need> in the list of packages, as
# scripts/setup takes it, and <packages> to its packages; an unknown need stops the configure.
function(slovokrut_packages_of need kind packages)
  file(STRINGS ${SLOVOKRUT_PACKAGES_FILE} lines ENCODING UTF-8 REGEX "^[^#]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(POP_FRONT fields kinds name)
    if(name STREQUAL need)
      string(REPLACE "," ";" kinds "${kinds}")
      list(GET kinds 0 first)
      set(${kind} ${first} PARENT_SCOPE)
      set(${packages} ${fields} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${SLOVOKRUT_PACKAGES_FILE} has no line for the need ${need}")
endfunction()

# Sets <result> to ON when nothing is missing for <what>, a part or a piece of the part
# <option>. Otherwise <result> is OFF and a note says so, or, with <option> ON, the configure
# stops.
#   slovokrut_needs(<option> <result> WHAT <words> [MISSING <tool>...] NEED <need>)
# NEED is the line of the list of packages whose packages bring what is missing.
function(slovokrut_needs option result)
  cmake_parse_arguments(N "" "WHAT;NEED" "MISSING" ${ARGN})
  # Looked up whatever is missing, so that a need the list lacks is found on every configure.
  slovokrut_packages_of(${N_NEED} kind packages)
  if(NOT N_MISSING)
    set(${result} ON PARENT_SCOPE)
    return()
  endif()
  list(JOIN N_MISSING ", " missing)
  list(JOIN packages " " packages)
  get_property(asked GLOBAL PROPERTY ${option}_ASKED)
  if(asked STREQUAL "ON")
    message(FATAL_ERROR "${option} is ON, but ${N_WHAT} cannot be built: ${missing} not found. "
                        "scripts/setup ${kind} installs ${packages}; -D${option}=AUTO "
                        "leaves out what cannot be built.")
  endif()
  message(STATUS "Leaving out ${N_WHAT}: ${missing} not found "
                 "(scripts/setup ${kind} installs ${packages})")
  set(${result} OFF PARENT_SCOPE)
endfunction()

# Appends to <missing> each program that find_program does not find; the path of each found
# one is in SLOVOKRUT_<NAME>, the name in capitals with - and . as _.
#   slovokrut_find_programs(<missing> [PATHS <folder>] <program>...)
# PATHS looks in that folder only.
macro(slovokrut_find_programs missing)
  cmake_parse_arguments(_find "" "PATHS" "" ${ARGN})
  foreach(_program ${_find_UNPARSED_ARGUMENTS})
    string(MAKE_C_IDENTIFIER "SLOVOKRUT_${_program}" _variable)
    string(TOUPPER "${_variable}" _variable)
    if(_find_PATHS)
      find_program(${_variable} ${_program} PATHS ${_find_PATHS} NO_DEFAULT_PATH)
    else()
      find_program(${_variable} ${_program})
    endif()
    if(NOT ${_variable})
      list(APPEND ${missing} ${_program})
    endif()
  endforeach()
endmacro()
