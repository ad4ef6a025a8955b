# Read by cpack before it makes the Debian package. dpkg-shlibdeps, which needs file, works out
# the libraries the package depends on; without either cpack would make a package that
# depends on none of them, so the packing stops here instead.
foreach(tool dpkg-shlibdeps file)
  find_program(slovokrut_${tool} ${tool})
  if(NOT slovokrut_${tool})
    message(FATAL_ERROR "${tool} not found, so the package's dependencies cannot be worked "
                        "out: scripts/setup package installs dpkg-dev and file")
  endif()
endforeach()
