/*
 * Flattens a parsed YAML document into one array of entries and one list of texts, then answers
 * lookups by index. assign puts the root in entry 0, and copy gives the parts of each list or
 * mapping one unbroken block, which is what lets a ContentNode reach a part by adding to `first`.
 * A ContentNode is only a tree pointer and an index, so the tree must outlive it, and a new assign
 * makes older nodes meaningless.
 */
#include "engine/content_tree.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <limits>
#include <sstream>

namespace vesk {

namespace {
// text() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoText;

bool isLower(char ch) { return 'a' <= ch && ch <= 'z'; }
bool isUpper(char ch) { return 'A' <= ch && ch <= 'Z'; }

// "true", "TRUE" and "True", never "tRUE": the cases YAML's words come in.
bool inOneCase(const std::string& s) {
  // An empty text passes here, but to(bool) still refuses it because it matches no word.
  if (s.empty() || std::all_of(s.begin(), s.end(), isLower)) return true;
  return isUpper(s[0]) && (std::all_of(s.begin() + 1, s.end(), isLower) || std::all_of(s.begin() + 1, s.end(), isUpper));
}

// The whole text as a number, in the base its prefix gives; spaces may follow.
template <class V>
bool readNumber(const std::string& s, V& out) {
  std::istringstream in(s);
  // With no base flag set, the stream takes the base from the prefix: "0x10" reads as 16 and "010"
  // as 8.
  in.unsetf(std::ios::dec);
  V v{};
  // Leading blanks fail because of noskipws, and "12px" fails because text is left over. A number
  // too large for V fails the extraction, so `out` keeps its value.
  if ((in >> std::noskipws >> v) && (in >> std::ws).eof()) {
    out = v;
    return true;
  }
  // Whole-number types have no infinity, so these spellings are compiled only for floating-point
  // ones.
  if constexpr (std::numeric_limits<V>::has_infinity) {
    if (s == ".inf" || s == ".Inf" || s == ".INF" || s == "+.inf" || s == "+.Inf" || s == "+.INF") {
      out = std::numeric_limits<V>::infinity();
      return true;
    }
    if (s == "-.inf" || s == "-.Inf" || s == "-.INF") {
      out = -std::numeric_limits<V>::infinity();
      return true;
    }
    if (s == ".nan" || s == ".NaN" || s == ".NAN") {
      out = std::numeric_limits<V>::quiet_NaN();
      return true;
    }
  }
  return false;
}
}  // namespace

// ---------------------------------------------------------------- values

bool ContentNode::isNull() const { return !tree_ || tree_->entries_[at_].kind == ContentTree::Kind::Null; }
bool ContentNode::isScalar() const { return tree_ && tree_->entries_[at_].kind == ContentTree::Kind::Scalar; }
bool ContentNode::isSequence() const { return tree_ && tree_->entries_[at_].kind == ContentTree::Kind::Sequence; }
bool ContentNode::isMap() const { return tree_ && tree_->entries_[at_].kind == ContentTree::Kind::Map; }

const std::string& ContentNode::text() const {
  // For a scalar `first` is an index into texts_, not entries_.
  return isScalar() ? tree_->texts_[tree_->entries_[at_].first] : kNoText;
}

size_t ContentNode::size() const {
  return isSequence() || isMap() ? tree_->entries_[at_].count : 0;
}

ContentNode ContentNode::operator[](size_t i) const {
  if (!isSequence() || i >= size()) return {};
  return ContentNode(tree_, tree_->entries_[at_].first + static_cast<uint32_t>(i));
}

ContentNode ContentNode::operator[](std::string_view name) const {
  if (!isMap()) return {};
  const ContentTree::Entry& e = tree_->entries_[at_];
  // Keys and values alternate: with `first` 5, pair 1 has its key at 7 and its value at 8. Keys
  // that are not scalars are passed over.
  for (uint32_t k = 0; k < e.count; ++k) {
    ContentNode keyNode(tree_, e.first + 2 * k);
    if (keyNode.isScalar() && keyNode.text() == name) return ContentNode(tree_, e.first + 2 * k + 1);
  }
  return {};
}

ContentNode ContentNode::key(size_t i) const {
  if (!isMap() || i >= size()) return {};
  return ContentNode(tree_, tree_->entries_[at_].first + 2 * static_cast<uint32_t>(i));
}

ContentNode ContentNode::value(size_t i) const {
  if (!isMap() || i >= size()) return {};
  return ContentNode(tree_, tree_->entries_[at_].first + 2 * static_cast<uint32_t>(i) + 1);
}

int ContentNode::line() const { return tree_ ? static_cast<int>(tree_->entries_[at_].line) : 0; }

bool ContentNode::to(bool& out) const {
  if (!isScalar()) return false;
  const std::string& s = text();
  // Tested before lowering the letters, which would make "tRUE" look like "true".
  if (!inOneCase(s)) return false;
  std::string lower(s);
  for (char& ch : lower)
    if (isUpper(ch)) ch = static_cast<char>(ch - 'A' + 'a');
  static const char* const kWords[][2] = {{"y", "n"}, {"yes", "no"}, {"true", "false"}, {"on", "off"}};
  for (const auto& w : kWords) {
    if (lower == w[0] || lower == w[1]) {
      out = lower == w[0];
      return true;
    }
  }
  return false;
}

bool ContentNode::to(int& out) const { return isScalar() && readNumber(text(), out); }
bool ContentNode::to(float& out) const { return isScalar() && readNumber(text(), out); }

bool ContentNode::to(std::string& out) const {
  if (!isScalar()) return false;
  out = text();
  return true;
}

// ---------------------------------------------------------------- the tree

bool ContentTree::assign(const YAML::Node& document, std::string* problem, int* line) {
  entries_.clear();
  texts_.clear();
  // Reserves slot 0 for the root, where root() looks for it.
  entries_.resize(1);
  bool ok = copy(0, document, 0, problem, line);
  // A half-copied tree is dropped, so root() answers undefined after a failure.
  if (!ok) {
    entries_.clear();
    texts_.clear();
  }
  entries_.shrink_to_fit();
  texts_.shrink_to_fit();
  return ok;
}

// Fills the reserved `slot` from `n`, then its parts recursively. `problem` and `line` are written
// without a null check, so both must be given.
bool ContentTree::copy(uint32_t slot, const YAML::Node& n, int depth, std::string* problem, int* line) {
  // The reader counts lines from 0; a node without a position gives -1, which ends up as 0.
  const int at = n.Mark().line + 1;
  // An alias inside its own anchor makes an endless descent, and this limit is what ends it.
  if (depth > kMaxDepth) {
    *problem = "a value holds itself (an alias inside its own anchor) or lies nested too deeply";
    *line = at;
    return false;
  }
  Entry e;
  e.line = static_cast<uint32_t>(std::max(at, 0));
  switch (n.Type()) {
    case YAML::NodeType::Scalar:
      e.kind = Kind::Scalar;
      e.first = static_cast<uint32_t>(texts_.size());
      texts_.push_back(n.Scalar());
      entries_[slot] = e;
      return true;
    case YAML::NodeType::Sequence:
    case YAML::NodeType::Map: {
      const bool map = n.IsMap();
      e.kind = map ? Kind::Map : Kind::Sequence;
      e.count = static_cast<uint32_t>(n.size());
      const size_t parts = map ? 2 * size_t{e.count} : e.count;
      // Checked before the array grows. An aliased value is copied again at each use, so a short
      // file can ask for a great many entries.
      if (entries_.size() + parts > kMaxEntries) {
        *problem = "aliases repeat more values than a scene file may hold (" + std::to_string(kMaxEntries) + ")";
        *line = at;
        return false;
      }
      e.first = static_cast<uint32_t>(entries_.size());
      // Stored by index and before the resize, which may move the array and would leave a
      // reference dangling.
      entries_[slot] = e;
      // The whole block is reserved before any part is copied, so deeper parts land behind it. For
      // a list of two lists of three, the root is 0, the inner lists 1 and 2, and their entries 3
      // to 5 and 6 to 8.
      entries_.resize(entries_.size() + parts);
      uint32_t next = e.first;
      for (auto it = n.begin(); it != n.end(); ++it) {
        if (map) {
          if (!copy(next++, it->first, depth + 1, problem, line)) return false;
          if (!copy(next++, it->second, depth + 1, problem, line)) return false;
        } else if (!copy(next++, *it, depth + 1, problem, line)) {
          return false;
        }
      }
      return true;
    }
    default:  // null (an undefined node never comes out of the reader)
      e.kind = Kind::Null;
      entries_[slot] = e;
      return true;
  }
}

size_t ContentTree::bytes() const {
  // Counts capacity, not size, since spare room takes memory too.
  size_t n = sizeof(*this) + entries_.capacity() * sizeof(Entry) + texts_.capacity() * sizeof(std::string);
  for (const std::string& t : texts_)
    if (t.capacity() > 15) n += t.capacity() + 1;  // past the text kept inside the string itself
  return n;
}

}  // namespace vesk
