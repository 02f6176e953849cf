#include "platform/resources.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"

namespace vesk::platform {

std::string Resources::path(const std::string& name) const {
  const std::string prefix = "flag/";
  if (name.rfind(prefix, 0) != 0 || flagDir_.empty()) return "";
  std::string code = name.substr(prefix.size());
  if (code.empty() || code.size() > 8 ||
      !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; }))
    return "";
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string file = flagDir_ + "/" + code + ".png";
  return files::isFile(file) ? file : "";
}

}  // namespace vesk::platform
