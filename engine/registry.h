// Component types by name: how to make one, the fields a scene file may set,
// and the public operations a button, a delayed call or the runner may call.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/field_types.h"

namespace vesk {

class Component;
class GameObject;

// StringFloat: two arguments, a text then a number (a scene name and a fade interval).
enum class ArgKind { None, Int, Float, String, StringFloat };

// The callers built by TypeBuilder read i, f or s without looking at `kind`, so whoever fills this
// must set the members that OpInfo::arg asks for: both s and f for StringFloat.
struct OpArg {
  ArgKind kind = ArgKind::None;
  int i = 0;
  float f = 0;
  std::string s;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

struct FieldInfo {
  std::string name;
  // Sets the field from a scene file value; returns false with *error set.
  std::function<bool(Component&, const ContentNode&, FieldContext&, std::string* error)> set;
  // For reference fields: the object referred to (element `index` of a list).
  std::function<GameObject*(Component&, int index)> objectAt;
};

struct TypeInfo {
  std::string name;
  // typeid(void) holds the place until TypeRegistry::add stores the real type, because
  // std::type_index has no default constructor.
  std::type_index id = typeid(void);
  const TypeInfo* base = nullptr;
  // Null for an abstract type, so test it before calling.
  std::function<std::shared_ptr<Component>()> make;
  std::map<std::string, FieldInfo> fields;
  std::unordered_map<std::string, OpInfo> ops;

  const OpInfo* findOp(const std::string& op) const;
  const FieldInfo* findField(const std::string& field) const;
  bool isA(const TypeInfo* other) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& global();

  template <class T>
  TypeBuilder<T> add(const std::string& name);

  const TypeInfo* find(const std::string& name) const;
  // Finds only T itself, not a base or a derived type; null when T has not been added.
  template <class T>
  const TypeInfo* typeOf() const {
    auto it = byId_.find(typeid(T));
    return it == byId_.end() ? nullptr : it->second;
  }
  std::vector<const TypeInfo*> all() const;

 private:
  // Owns the TypeInfo objects. Each sits behind its own unique_ptr, so its address stays the same
  // as the map grows; byId_, TypeInfo::base and the builders rely on that.
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byId_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo* info) : info_(info) {}

  // B must be added before this call: for an unknown type typeOf gives null, and the inherited
  // fields and operations would not be found.
  template <class B>
  TypeBuilder& base() {
    info_->base = TypeRegistry::global().typeOf<B>();
    return *this;
  }

  // C may be a base class of T that declares the member. The setter casts the component to T
  // without a check, so the entry may only be used on a component whose type is T or derives from
  // it.
  template <class V, class C>
  TypeBuilder& field(const std::string& name, V C::*member) {
    FieldInfo f;
    f.name = name;
    f.set = [member](Component& c, const ContentNode& n, FieldContext& ctx, std::string* err) {
      return FieldTraits<V>::read(n, static_cast<T&>(c).*member, ctx, err);
    };
    // For other kinds of field objectAt stays empty, and calling an empty std::function throws;
    // test it first.
    if constexpr (FieldTraits<V>::kIsReference) {
      f.objectAt = [member](Component& c, int index) {
        return FieldTraits<V>::objectAt(static_cast<T&>(c).*member, index);
      };
    }
    info_->fields[name] = std::move(f);
    return *this;
  }

  // One element of an array member under its own name (Waku1 ... Waku10).
  template <class V, size_t N, class C>
  TypeBuilder& fieldElement(const std::string& name, std::array<V, N> C::*member, size_t index) {
    FieldInfo f;
    f.name = name;
    f.set = [member, index](Component& c, const ContentNode& n, FieldContext& ctx, std::string* err) {
      return FieldTraits<V>::read(n, (static_cast<T&>(c).*member)[index], ctx, err);
    };
    if constexpr (FieldTraits<V>::kIsReference) {
      // Two indices are at work: `index` is the array slot fixed at registration and must be below
      // N, while `i` picks an object inside that slot's value.
      f.objectAt = [member, index](Component& c, int i) {
        return FieldTraits<V>::objectAt((static_cast<T&>(c).*member)[index], i);
      };
    }
    info_->fields[name] = std::move(f);
    return *this;
  }

  TypeBuilder& op(const std::string& name, std::function<void(T&)> fn) {
    return add(name, ArgKind::None, [fn](Component& c, const OpArg&) { fn(static_cast<T&>(c)); });
  }
  TypeBuilder& opInt(const std::string& name, std::function<void(T&, int)> fn) {
    return add(name, ArgKind::Int, [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a.i); });
  }
  TypeBuilder& opFloat(const std::string& name, std::function<void(T&, float)> fn) {
    return add(name, ArgKind::Float, [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a.f); });
  }
  TypeBuilder& opString(const std::string& name, std::function<void(T&, const std::string&)> fn) {
    return add(name, ArgKind::String, [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a.s); });
  }
  TypeBuilder& opStringFloat(const std::string& name, std::function<void(T&, const std::string&, float)> fn) {
    return add(name, ArgKind::StringFloat,
               [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a.s, a.f); });
  }
  // Member-function shorthands.
  template <class C>
  TypeBuilder& op(const std::string& name, void (C::*m)()) {
    // A lambda cannot match a member-function pointer, so this call goes to the std::function
    // overload above and does not recurse.
    return op(name, [m](T& t) { (t.*m)(); });
  }
  template <class C>
  TypeBuilder& op(const std::string& name, void (C::*m)(int)) {
    return opInt(name, [m](T& t, int v) { (t.*m)(v); });
  }
  template <class C>
  TypeBuilder& op(const std::string& name, void (C::*m)(float)) {
    return opFloat(name, [m](T& t, float v) { (t.*m)(v); });
  }
  template <class C>
  TypeBuilder& op(const std::string& name, void (C::*m)(const std::string&)) {
    return opString(name, [m](T& t, const std::string& v) { (t.*m)(v); });
  }

 private:
  // Adding a name again replaces this type's earlier operation, whatever its argument kind. So
  // overloads of one method need different names here.
  TypeBuilder& add(const std::string& name, ArgKind kind, std::function<void(Component&, const OpArg&)> fn) {
    info_->ops[name] = OpInfo{name, kind, std::move(fn)};
    return *this;
  }
  TypeInfo* info_;
};

// Adding a known name again reuses its TypeInfo: pointers already handed out stay good, and fields
// and operations set earlier remain unless they are overwritten.
template <class T>
TypeBuilder<T> TypeRegistry::add(const std::string& name) {
  auto& slot = byName_[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->id = typeid(T);
  // make_shared cannot construct an abstract class, and `if constexpr` keeps that branch from
  // being compiled for one. Such a type can still serve as a base.
  if constexpr (std::is_abstract_v<T>) {
    slot->make = nullptr;
  } else {
    slot->make = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
  }
  // If one class is added under two names, typeOf answers with the later one, while find still
  // knows both.
  byId_[typeid(T)] = slot.get();
  return TypeBuilder<T>(slot.get());
}

}  // namespace vesk
