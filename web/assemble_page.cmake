# Puts the style, the core's script, the output's view and the page's script into the page's markup:
#   cmake -DTEMPLATE=page.html -DSTYLE=page.css -DCORE=slovokrut-core.js -DVIEW=output_view.js
#         -DSCRIPT=page.js -DOUTPUT=slovokrut.html -P assemble_page.cmake

file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${CORE} core)
file(READ ${VIEW} view)
file(READ ${SCRIPT} script)

# Inside a script element "</script" would end it; "<\/" means the same to JavaScript.
string(REPLACE "</script" "<\\/script" core "${core}")
string(REPLACE "</script" "<\\/script" view "${view}")
string(REPLACE "</script" "<\\/script" script "${script}")

foreach(part style core view script)
  string(FIND "${page}" "/*@${part}@*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no place for the ${part}")
  endif()
  string(REPLACE "/*@${part}@*/" "${${part}}" page "${page}")
endforeach()

file(WRITE ${OUTPUT} "${page}")
