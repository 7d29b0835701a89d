# marvoki_embed_file(<out.cpp> <c++ namespace> <symbol> <file>)
# Writes a C++ source defining `extern const unsigned char <symbol>[]` and `<symbol>_size` with the
# bytes of <file>, read when CMake configures (the file is a configure dependency).
function(marvoki_embed_file out namespace symbol file)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" body "${body}")
  file(WRITE ${out}.tmp
    "// Generated from ${file}. Do not edit.\n#include <cstddef>\nnamespace ${namespace} {\n"
    "extern const unsigned char ${symbol}[] = {\n${body}0x00};\n"
    "extern const std::size_t ${symbol}_size = ${size};\n}\n")
  configure_file(${out}.tmp ${out} COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()
