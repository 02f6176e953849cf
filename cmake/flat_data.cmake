# The flat's data (content/flat/*.yaml) compiled into the game: one header per
# file under ${VESK_GENERATED}/flat/, NAME_yaml.h holding the file's text, and
# flat/files.h listing them all for the rule loader. A change to a file
# re-runs this step; a header is rewritten only when its text changed.
set(VESK_GENERATED ${CMAKE_BINARY_DIR}/generated)
include_directories(${VESK_GENERATED})

set(flat_sources flags items sounds views rules inventory locks cutscenes)
set(flat_list "")
foreach(name ${flat_sources})
  set(src ${CMAKE_SOURCE_DIR}/content/flat/${name}.yaml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  file(READ ${src} text)
  set(out "// Made by cmake/flat_data.cmake from content/flat/${name}.yaml: edit that file.\n")
  string(APPEND out "#pragma once\n#include <string_view>\n\nnamespace vesk::flat {\n")
  string(APPEND out "inline constexpr std::string_view k_${name}_yaml = R\"vesk_yaml(${text})vesk_yaml\";\n}\n")
  file(WRITE ${VESK_GENERATED}/flat/${name}_yaml.h.new "${out}")
  configure_file(${VESK_GENERATED}/flat/${name}_yaml.h.new ${VESK_GENERATED}/flat/${name}_yaml.h COPYONLY)
  string(APPEND flat_includes "#include \"flat/${name}_yaml.h\"\n")
  string(APPEND flat_list "    {\"content/flat/${name}.yaml\", k_${name}_yaml},\n")
endforeach()
set(out "// Made by cmake/flat_data.cmake: every file of content/flat the game reads.\n#pragma once\n")
string(APPEND out "#include <string_view>\n\n${flat_includes}\nnamespace vesk::flat {\n")
string(APPEND out "struct File {\n  std::string_view name;\n  std::string_view text;\n};\n")
string(APPEND out "inline constexpr File kFiles[] = {\n${flat_list}};\n}\n")
file(WRITE ${VESK_GENERATED}/flat/files.h.new "${out}")
configure_file(${VESK_GENERATED}/flat/files.h.new ${VESK_GENERATED}/flat/files.h COPYONLY)
