# The program started where no display answers: it says so in its own words and how to get
# one, and ends with exit status 1, rather than Qt's abort with its hint to reinstall. Where
# the platform is not X's to choose (QT_QPA_PLATFORM, a Wayland session), Qt is left to it.
# The advice names the program as it was started: once by its path, once through a link whose
# name the shell would split, which the advice quotes.
#   cmake -DPROGRAM=build/main/slovokrut -DSCRATCH=folder -P without_display_test.cmake
# Each case: its name, the environment it starts with (on top of no DISPLAY, WAYLAND_DISPLAY
# or QT_QPA_PLATFORM), and whose words the program ends with.
cmake_policy(SET CMP0007 NEW)  # a case's empty environment is an element of its own
set(cases
  "nothing set||own:нет дисплея: окну нужен графический сеанс"
  "a display that does not answer|DISPLAY=:98765|own:дисплей «:98765» не отвечает"
  "a display name with a control character|DISPLAY=:9\tX|own:дисплей «:9\\x09X» не отвечает"
  "a platform of the user's choice|QT_QPA_PLATFORM=slovokrut-no-such-platform|Qt's"
  "a Wayland session|WAYLAND_DISPLAY=slovokrut-no-such-socket|Qt's")
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(CREATE_LINK ${PROGRAM} "${SCRATCH}/it's a window" SYMBOLIC)
# A path the shell would split (a checkout's folder with a space) is quoted as well.
if(PROGRAM MATCHES "^[A-Za-z0-9_./+-]+$")
  set(as_typed "${PROGRAM}")
else()
  set(as_typed "'${PROGRAM}'")
endif()
set(starts "${PROGRAM}|xvfb-run ${as_typed} "
           "${SCRATCH}/it's a window|xvfb-run '${SCRATCH}/it'\\''s a window' ")

foreach(start IN LISTS starts)
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" start_fields "${start}")
    list(GET start_fields 0 program)
    list(GET start_fields 1 how)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 environment)
    list(GET case 2 expect)
    execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${environment}
                            ${program}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(expect MATCHES "^own:(.*)")
      set(words "${CMAKE_MATCH_1}")
      string(FIND "${err}" "slovokrut: ${words}" at)
      string(FIND "${err}" "${how}" how_at)
      if(NOT result EQUAL 1 OR at EQUAL -1 OR how_at EQUAL -1 OR err MATCHES "Qt platform plugin")
        message(FATAL_ERROR "${name}: expected exit status 1 and «${words}» with «${how}», "
                            "got ${result}:\n${err}")
      endif()
    elseif(result EQUAL 0 OR err MATCHES "slovokrut: " OR NOT err MATCHES "platform plugin")
      message(FATAL_ERROR "${name}: expected Qt's own failure, got ${result}:\n${err}")
    endif()
    message(STATUS "${name}, started as ${program}: ${result}")
  endforeach()
endforeach()
