# The flat's data (content/flat/*.yaml) compiled into the game: one header per
# file under ${VESK_GENERATED}/flat/, NAME_yaml.h holding the file's text, and
# flat/files.h listing them all for the rule loader. A change to a file
# re-runs this step; a header is rewritten only when its text changed.
set(VESK_GENERATED ${CMAKE_BINARY_DIR}/generated)
include_directories(${VESK_GENERATED})

# Also the short lines of content/texts/remarks.yaml, which the rules' `say` steps name.
set(flat_sources flat/flags flat/items flat/sounds flat/views flat/rules flat/inventory flat/locks flat/cutscenes
    texts/remarks)
set(flat_list "")
foreach(path ${flat_sources})
  get_filename_component(name ${path} NAME)
  set(src ${CMAKE_SOURCE_DIR}/content/${path}.yaml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  file(READ ${src} text)
  set(out "// Made by cmake/flat_data.cmake from content/${path}.yaml: edit that file.\n")
  string(APPEND out "#pragma once\n#include <string_view>\n\nnamespace vesk::flat {\n")
  string(APPEND out "inline constexpr std::string_view k_${name}_yaml = R\"vesk_yaml(${text})vesk_yaml\";\n}\n")
  file(WRITE ${VESK_GENERATED}/flat/${name}_yaml.h.new "${out}")
  configure_file(${VESK_GENERATED}/flat/${name}_yaml.h.new ${VESK_GENERATED}/flat/${name}_yaml.h COPYONLY)
  string(APPEND flat_includes "#include \"flat/${name}_yaml.h\"\n")
  string(APPEND flat_list "    {\"content/${path}.yaml\", k_${name}_yaml},\n")
endforeach()
set(out "// Made by cmake/flat_data.cmake: every data file the rule book reads.\n#pragma once\n")
string(APPEND out "#include <string_view>\n\n${flat_includes}\nnamespace vesk::flat {\n")
string(APPEND out "struct File {\n  std::string_view name;\n  std::string_view text;\n};\n")
string(APPEND out "inline constexpr File kFiles[] = {\n${flat_list}};\n}\n")
file(WRITE ${VESK_GENERATED}/flat/files.h.new "${out}")
configure_file(${VESK_GENERATED}/flat/files.h.new ${VESK_GENERATED}/flat/files.h COPYONLY)
