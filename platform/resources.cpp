#include "platform/resources.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"

namespace vesk::platform {

std::string Resources::path(const std::string& name) const {
  // "flag/JP": the list picture; "flag-large/JP": the big one, drawn at the
  // size the consent screen shows it, in the flag folder's large/.
  struct Kind {
    const char* prefix;
    const char* sub;
  };
  static const Kind kinds[] = {{"flag/", ""}, {"flag-large/", "large/"}};
  const Kind* kind = nullptr;
  for (const Kind& k : kinds)
    if (name.rfind(k.prefix, 0) == 0) kind = &k;
  if (!kind || flagDir_.empty()) return "";
  std::string code = name.substr(std::string(kind->prefix).size());
  if (code.empty() || code.size() > 8 ||
      !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; }))
    return "";
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string file = flagDir_ + "/" + kind->sub + code + ".png";
  return files::isFile(file) ? file : "";
}

}  // namespace vesk::platform
