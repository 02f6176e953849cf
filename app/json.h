// A tiny writer for the runner's one-line JSON trace objects.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vesk {

// Pairs gather in body_ without the outer braces, which done() adds; an empty writer gives {}.
// Keys are not checked for repeats, so a key added twice appears twice.
class JsonLine {
 public:
  JsonLine& str(const std::string& key, const std::string& value);
  JsonLine& num(const std::string& key, double value);
  JsonLine& integer(const std::string& key, long long value);
  JsonLine& raw(const std::string& key, const std::string& json);
  std::string done() const { return "{" + body_ + "}"; }
  static std::string quote(const std::string& s);
  static std::string number(double v);

 private:
  void sep() {
    if (!body_.empty()) body_ += ",";
  }
  std::string body_;
};

}  // namespace vesk
