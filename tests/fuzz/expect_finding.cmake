# cmake -DPROGRAM=... -DFAULT=... -DREPORT=<regex> -P expect_finding.cmake
# Passes when the program stops with a failing status and its report matches REPORT.
execute_process(COMMAND "${PROGRAM}" "${FAULT}" RESULT_VARIABLE status ERROR_VARIABLE report
                OUTPUT_QUIET)
if(report MATCHES "survived the fault")
  message(FATAL_ERROR "${FAULT}: the program ran on after the finding\n${report}")
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${FAULT}: the program exited 0\n${report}")
endif()
if(NOT report MATCHES "${REPORT}")
  message(FATAL_ERROR "${FAULT}: no report matching '${REPORT}'\n${report}")
endif()
message(STATUS "${FAULT}: stopped with status ${status}")
