// Numbers read out of a data file's text while compiling: the constants the
// code needs by name (a flag's number, the view spacing) are written once, in
// content/flat/, and a name that is not there stops the build.
//
// The file's shape is the plain one the flat's data files use for these:
//   section:            (at the start of a line)
//     name: 123         (two spaces in; a comment may follow)
#pragma once
#include <string_view>

namespace vesk::data {

namespace detail {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The line starting at `pos` without its end of line.
constexpr std::string_view lineAt(std::string_view text, size_t pos) {
  size_t end = text.find('\n', pos);
  return text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
}

}  // namespace detail

// The number under `section:` named `name`; a missing name does not compile.
consteval long number(std::string_view text, std::string_view section, std::string_view name) {
  bool inSection = false;
  for (size_t pos = 0; pos < text.size();) {
    std::string_view line = detail::lineAt(text, pos);
    pos += line.size() + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != ' ') {
      inSection = line.size() == section.size() + 1 && line.substr(0, section.size()) == section &&
                  line[section.size()] == ':';
      continue;
    }
    if (!inSection || line.size() < name.size() + 3 || line.substr(0, 2) != "  ") continue;
    if (line.substr(2, name.size()) != name || line[2 + name.size()] != ':') continue;
    size_t i = 3 + name.size();
    while (i < line.size() && line[i] == ' ') ++i;
    bool negative = i < line.size() && line[i] == '-';
    if (negative) ++i;
    if (i >= line.size() || !detail::isDigit(line[i])) throw "the entry has no whole number";
    long v = 0;
    while (i < line.size() && detail::isDigit(line[i])) v = v * 10 + (line[i++] - '0');
    return negative ? -v : v;
  }
  throw "no such entry in the data file";
}

}  // namespace vesk::data
