# Writes a file's bytes as a C++ byte array and its length, in the manner of
# `xxd -i`: <SYMBOL>[] and <SYMBOL>_len, declared in <OUTPUT_HEADER> and defined
# in <OUTPUT_SOURCE>.
#
#   cmake -DINPUT=<file> -DSYMBOL=<name> -DOUTPUT_HEADER=<file.h> -DOUTPUT_SOURCE=<file.cpp>
#         -P EmbedFile.cmake
foreach(var INPUT SYMBOL OUTPUT_HEADER OUTPUT_SOURCE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "EmbedFile.cmake: ${var} is not set")
    endif()
endforeach()

file(SIZE "${INPUT}" size)
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes to a line (CMake's regular expressions have no {n}).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line_of_bytes)
string(REGEX REPLACE "(${line_of_bytes})" "\\1\n    " bytes "${bytes}")
get_filename_component(header_name "${OUTPUT_HEADER}" NAME)

file(WRITE "${OUTPUT_HEADER}" "// Generated from ${INPUT} at build time; do not edit.
#pragma once

extern const unsigned char ${SYMBOL}[];
extern const unsigned int ${SYMBOL}_len;
")

file(WRITE "${OUTPUT_SOURCE}" "// Generated from ${INPUT} at build time; do not edit.
#include \"${header_name}\"

const unsigned char ${SYMBOL}[] = {
    ${bytes}
};

const unsigned int ${SYMBOL}_len = ${size};
")
