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

# Sets <result> to ON when nothing is missing for <what>, a part or a piece of the part
# <option>. Otherwise <result> is OFF and a note says so, or, with <option> ON, the configure
# stops.
#   slovokrut_needs(<option> <result> WHAT <words> [MISSING <tool>...] SETUP <kind>
#                   PACKAGES <package>...)
# SETUP is the kind of work whose list in scripts/setup holds PACKAGES.
function(slovokrut_needs option result)
  cmake_parse_arguments(N "" "WHAT;SETUP" "MISSING;PACKAGES" ${ARGN})
  if(NOT N_MISSING)
    set(${result} ON PARENT_SCOPE)
    return()
  endif()
  list(JOIN N_MISSING ", " missing)
  list(JOIN N_PACKAGES " " packages)
  get_property(asked GLOBAL PROPERTY ${option}_ASKED)
  if(asked STREQUAL "ON")
    message(FATAL_ERROR "${option} is ON, but ${N_WHAT} cannot be built: ${missing} not found. "
                        "scripts/setup ${N_SETUP} installs ${packages}; -D${option}=AUTO "
                        "leaves out what cannot be built.")
  endif()
  message(STATUS "Leaving out ${N_WHAT}: ${missing} not found "
                 "(scripts/setup ${N_SETUP} installs ${packages})")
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
