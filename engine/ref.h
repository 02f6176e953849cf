// Weak references to scene objects and components. A reference to something
// destroyed reads as empty, so a cached reference is checked, never trusted.
#pragma once
#include <memory>

namespace vesk {

// Anything a reference can point at: it knows whether it has been destroyed.
class Destroyable {
 public:
  virtual ~Destroyable() = default;
  bool destroyed() const { return destroyed_; }
  const std::shared_ptr<int>& lifeToken() const { return token_; }

 protected:
  void markDestroyed() {
    destroyed_ = true;
    token_.reset();
  }

 private:
  bool destroyed_ = false;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : raw_(p) {  // NOLINT: implicit on purpose, like a pointer
    if (p) token_ = p->lifeToken();
  }
  // Empty once the target has been destroyed.
  T* get() const { return (raw_ && !token_.expired()) ? raw_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { *this = Ref(); }

 private:
  T* raw_ = nullptr;
  std::weak_ptr<int> token_;
};

}  // namespace vesk
