# Where a build keeps the list of what one user has installed from it:
# <build>/installed-by-<user>.txt, the user being the one who runs the install (root under sudo).
function(slovokrut_install_record_path result build_dir)
  execute_process(COMMAND id -un OUTPUT_VARIABLE user RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed OR user STREQUAL "")
    # A user with no name (a container's uid without a passwd entry) goes by the number.
    execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(${result} "${build_dir}/installed-by-${user}.txt" PARENT_SCOPE)
endfunction()
