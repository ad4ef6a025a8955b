# lintian on the Debian package: no error and no warning.
#   cmake -DDEB=... -P lintian_test.cmake
find_program(lintian lintian)
if(NOT lintian)
  message(FATAL_ERROR "lintian is missing (scripts/setup package installs it)")
endif()
execute_process(COMMAND ${lintian} --fail-on error,warning --display-info ${DEB}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian reports errors or warnings (exit status ${result})")
endif()
