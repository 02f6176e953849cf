// Named application resources: "flag/JP" is the flag picture of Japan, found
// by its lower-case code in the flag folder installed with the game;
// "flag-large/JP" the same flag drawn large, in the folder's large/.
#pragma once
#include <string>

namespace vesk::platform {

class Resources {
 public:
  explicit Resources(std::string flagDir = "") : flagDir_(std::move(flagDir)) {}
  // The file of a named resource, or empty when there is none.
  std::string path(const std::string& name) const;
  const std::string& flagDir() const { return flagDir_; }

 private:
  std::string flagDir_;
};

}  // namespace vesk::platform
