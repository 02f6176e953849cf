// A scene file as the loader keeps it between loads: every value of the file
// in one array of small entries (kind, line, where its parts are) and every
// text in one list, instead of the YAML reader's own tree, which costs about
// twenty times the file and stays as long as it is referred to. Read once,
// built from as often as the scene is loaded.
//
// A ContentNode is a value in such a tree: a text, a list, a mapping, null,
// or "undefined" (what a mapping answers for a key it does not have).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace YAML {
class Node;
}  // namespace YAML

namespace vesk {

class ContentTree;
class ContentIterator;

class ContentNode {
 public:
  ContentNode() = default;  // undefined

  bool isDefined() const { return tree_ != nullptr; }
  bool isNull() const;  // undefined reads as null too
  bool isScalar() const;
  bool isSequence() const;
  bool isMap() const;

  // The text of a scalar (empty for anything else).
  const std::string& text() const;
  // Entries of a list, pairs of a mapping, 0 for anything else.
  size_t size() const;
  // Entry `i` of a list (undefined past its end or for anything but a list).
  ContentNode operator[](size_t i) const;
  ContentNode operator[](int i) const { return (*this)[static_cast<size_t>(i)]; }
  // The value of `key` in a mapping: the first pair with that key.
  ContentNode operator[](std::string_view key) const;
  ContentNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  // Pair `i` of a mapping, in the file's order.
  ContentNode key(size_t i) const;
  ContentNode value(size_t i) const;
  // The line of the file it starts on (from 1), 0 when undefined.
  int line() const;

  // A scalar read as YAML reads it: true/false as y, yes, true, on / n, no,
  // false, off (in lower, upper or title case); whole numbers in decimal,
  // hexadecimal (0x) or octal (leading 0); numbers with .inf, -.inf and .nan.
  // False (and `out` unchanged) for anything else.
  bool to(bool& out) const;
  bool to(int& out) const;
  bool to(float& out) const;
  bool to(std::string& out) const;

  // The entries of a list (nothing for anything else).
  ContentIterator begin() const;
  ContentIterator end() const;

 private:
  friend class ContentTree;
  ContentNode(const ContentTree* tree, uint32_t at) : tree_(tree), at_(at) {}
  const ContentTree* tree_ = nullptr;
  uint32_t at_ = 0;
};

class ContentIterator {
 public:
  ContentIterator(const ContentNode& list, size_t i) : list_(list), i_(i) {}
  ContentNode operator*() const { return list_[i_]; }
  ContentIterator& operator++() {
    ++i_;
    return *this;
  }
  bool operator!=(const ContentIterator& o) const { return i_ != o.i_; }

 private:
  ContentNode list_;
  size_t i_;
};

inline ContentIterator ContentNode::begin() const { return ContentIterator(*this, 0); }
inline ContentIterator ContentNode::end() const { return ContentIterator(*this, isSequence() ? size() : 0); }

class ContentTree {
 public:
  // Copies a document read by the YAML reader. False with *problem and *line
  // when it cannot be kept: a value holding itself (an alias inside its own
  // anchor) or aliases repeating more values than a scene file may hold.
  bool assign(const YAML::Node& document, std::string* problem, int* line);
  ContentNode root() const { return entries_.empty() ? ContentNode() : ContentNode(this, 0); }
  // The values it holds, for the loader's notes.
  size_t entries() const { return entries_.size(); }
  // What it takes in memory, about.
  size_t bytes() const;

  // Values nested deeper than this (only aliases can do it: the reader
  // itself stops sooner) and more values than this are refused.
  static constexpr int kMaxDepth = 2000;
  static constexpr size_t kMaxEntries = 1'000'000;

 private:
  friend class ContentNode;
  enum class Kind : uint8_t { Null, Scalar, Sequence, Map };
  struct Entry {
    Kind kind = Kind::Null;
    uint32_t line = 0;
    uint32_t first = 0;  // a scalar: its text; a list or mapping: its first part
    uint32_t count = 0;  // a list: entries; a mapping: pairs (key, value, key, value, ...)
  };
  bool copy(uint32_t slot, const YAML::Node& n, int depth, std::string* problem, int* line);

  std::vector<Entry> entries_;
  std::vector<std::string> texts_;
};

}  // namespace vesk
