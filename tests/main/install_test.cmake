# Installs the build into a scratch prefix and checks what a desktop needs to find the program.
file(REMOVE_RECURSE ${PREFIX})
# The default component, by name: its manifest is install_manifest_Unspecified.txt, so the
# manifest of the user's own install, which the uninstall target reads, stays as it was.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                        --component Unspecified
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(CMAKE_INSTALL_BINDIR ${BINDIR})
set(CMAKE_INSTALL_DATADIR ${DATADIR})
set(expected
  ${CMAKE_INSTALL_BINDIR}/slovokrut
  ${CMAKE_INSTALL_DATADIR}/applications/ru.slovokrut.Slovokrut.desktop
  ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps/slovokrut.png
  ${CMAKE_INSTALL_DATADIR}/metainfo/ru.slovokrut.Slovokrut.metainfo.xml)
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(READ ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/ru.slovokrut.Slovokrut.desktop entry)
foreach(line "Name=Словокрут" "Exec=slovokrut" "Icon=slovokrut" "Categories=Utility;")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

function(check tool)
  find_program(program ${tool})
  if(NOT program)
    message(FATAL_ERROR "${tool} is missing (scripts/setup installs it)")
  endif()
  execute_process(COMMAND ${program} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${tool} ${ARGN}:\n${out}")
  endif()
  unset(program CACHE)
endfunction()
check(desktop-file-validate ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/ru.slovokrut.Slovokrut.desktop)
check(appstreamcli validate --no-net ${PREFIX}/${CMAKE_INSTALL_DATADIR}/metainfo/ru.slovokrut.Slovokrut.metainfo.xml)

# The icon is 48 by 48 pixels at 24 bits per pixel (8-bit RGB, PNG colour type 2).
file(READ ${PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps/slovokrut.png header
     LIMIT 26 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d4948445200000030000000300802")
  message(FATAL_ERROR "the icon is not a 48x48 RGB PNG: ${header}")
endif()
