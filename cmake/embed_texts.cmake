# Run as a script: writes OUTPUT, a C++ source whose function FUNCTION registers
# every file of FILES (separated by |) as a resource of type TYPE, named by the file's
# stem, with the file's text as its bytes.
#   cmake -DOUTPUT=x.cpp -DFUNCTION=RegisterDialogs -DTYPE=Dialog -DFILES=a|b -P embed_texts.cmake
set(body "")
set(calls "")
set(n 0)
string(REPLACE "|" ";" files "${FILES}")
foreach(f ${files})
  get_filename_component(stem ${f} NAME_WE)
  file(READ ${f} text)
  string(APPEND body "const char kText${n}[] = R\"embedded(${text})embedded\";\n")
  string(APPEND calls "    platform::AddResource(ResourceType::${TYPE}, \"${stem}\", {kText${n}, sizeof kText${n} - 1});\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Made at build time from resource text files; do not edit.\n"
  "#include \"platform/kernel/resource.h\"\n\nnamespace {\n${body}} // namespace\n\n"
  "void ${FUNCTION}() {\n${calls}}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
