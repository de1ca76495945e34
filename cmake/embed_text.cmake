# Writes a C++ source that holds a text file as one string, so that the
# program carries the file inside itself (add_custom_command in
# CMakeLists.txt runs it whenever the file changes).
#   cmake -DIN=words.txt -DOUT=words.cpp -DNAME=kWords -P embed_text.cmake
file(READ "${IN}" text)
string(FIND "${text}" ")text\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the raw string's end: )text\"")
endif()
file(WRITE "${OUT}.new" "// Made from ${IN} by cmake/embed_text.cmake: do not edit.\n"
  "namespace vornic {\nextern const char ${NAME}[];\nconst char ${NAME}[] = R\"text(${text})text\";\n}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
