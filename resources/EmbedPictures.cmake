# Writes a header with one byte array per PNG picture, in the form that
# wxBITMAP_PNG_FROM_DATA expects (NAME_png).
set(text "// Generated from the PNG files in resources/. Do not edit.\n#pragma once\n\n")
foreach(name IN LISTS NAMES)
  file(READ ${SOURCE_DIR}/${name}.png hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND text "static const unsigned char ${name}_png[] = {${bytes}};\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
