# Writes a C++ source that defines a file's bytes as an array:
#   cmake -DIN=<file> -DOUT=<source> -DNAME=<symbol> -DBLOCK=<bytes> -P embed_bytes.cmake
# The array starts on a BLOCK boundary and is padded with zeros to a whole
# number of blocks, so no other data shares its first or its last block.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
math(EXPR padded "(${size} + ${BLOCK} - 1) / ${BLOCK} * ${BLOCK}")
# Sixty-four bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){64})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}"
     "// Generated from ${IN} by cmake/embed_bytes.cmake.\n"
     "namespace tornelle {\n\n"
     "extern const unsigned char ${NAME}[];\n"
     "alignas(${BLOCK}) const unsigned char ${NAME}[${padded}] = {\n${bytes}\n};\n"
     "\n"
     "}  // namespace tornelle\n")
