#pragma once
// The registry of component types: name, factory, execution order, fields (set from scene data)
// and methods by name (button bindings, animation events, scheduled calls, remote calls).
//
//   Registry::Register<Door>("Puerta").Order(10)
//       .Field("speed", &Door::speed)
//       .Field("target", &Door::target)          // GameObject* / Component* fields take {"ref": id}
//       .Method("Abrir", &Door::Abrir)           // void(), or up to 3 int/float/bool/string args
//       .Method("AbrirRPC", &Door::AbrirRPC);
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rr {

using Json = nlohmann::json;

// An argument of a method called by name.
struct Arg {
  std::variant<int, float, bool, std::string> v;
  Arg(int i) : v(i) {}
  Arg(float f) : v(f) {}
  Arg(double d) : v(static_cast<float>(d)) {}
  Arg(bool b) : v(b) {}
  Arg(std::string s) : v(std::move(s)) {}
  // Without this overload a string literal would become a bool, because the built-in
  // pointer-to-bool conversion ranks above a user-defined one to std::string.
  Arg(const char* s) : v(std::string(s)) {}
  bool operator==(const Arg&) const = default;

  std::optional<int> AsInt() const;
  std::optional<float> AsFloat() const;
  std::optional<bool> AsBool() const;
  std::optional<std::string> AsString() const;
};

// What a field setter needs from the loader: references to other objects of the same file.
struct FieldContext {
  std::function<GameObject*(const Json&)> resolveObject;
};

using FieldSetter = std::function<void(Component&, const Json&, const FieldContext&)>;
using MethodInvoker = std::function<bool(Component&, const std::vector<Arg>&)>;

// A field whose text names an asset ("Images/speed", "Basic/Red", a template): its kind says how
// the name is found (Registry::AssetExists), so scene data can be checked without running it.
struct AssetField {
  std::string kind;       // "sprite", "material", "mesh", "sound", "template", ...
  bool required = false;  // empty is a fault (an icon the component shows), not "none"
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> factory;
  unsigned hooks = 0;
  int order = 0;
  std::map<std::string, FieldSetter> fields;
  std::map<std::string, MethodInvoker> methods;
  std::map<std::string, int> methodArity;
  std::map<std::string, AssetField> assets;  // fields that name assets
};

// Converts JSON scene values into field values. Specialise for new field types.
template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  // JSON of another kind leaves the field untouched, so the member's initial value serves as the
  // default.
  static void Read(T& out, const Json& j, const FieldContext&) {
    if (j.is_number()) out = j.get<T>();
    else if (j.is_boolean()) out = j.get<bool>() ? 1 : 0;
  }
};
template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const Json& j, const FieldContext&) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number()) out = j.get<double>() != 0;
  }
};
template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const Json& j, const FieldContext&) {
    // Other JSON becomes its text, so 12 gives "12"; null keeps the current string.
    if (j.is_string()) out = j.get<std::string>();
    else if (!j.is_null()) out = j.dump();
  }
};
// Enumerations: a number, or a name when EnumNames<T> is specialised.
template <class T>
struct EnumNames {
  static std::optional<T> Parse(const std::string&) { return std::nullopt; }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(T& out, const Json& j, const FieldContext&) {
    if (j.is_number_integer()) out = static_cast<T>(j.get<int>());
    else if (j.is_string())
      if (auto v = EnumNames<T>::Parse(j.get<std::string>())) out = *v;
  }
};
void ReadVector3(Vector3& out, const Json& j);
void ReadQuaternion(Quaternion& out, const Json& j);
void ReadColor(Color& out, const Json& j);
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& out, const Json& j, const FieldContext&) { ReadVector3(out, j); }
};
template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& out, const Json& j, const FieldContext&) {
    if (j.is_array() && j.size() >= 2) out = {j[0].get<float>(), j[1].get<float>()};
  }
};
template <>
struct FieldCodec<Quaternion> {
  static void Read(Quaternion& out, const Json& j, const FieldContext&) { ReadQuaternion(out, j); }
};
template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const Json& j, const FieldContext&) { ReadColor(out, j); }
};
template <>
struct FieldCodec<GameObject*> {
  // Null clears the pointer without asking the resolver. A reference that resolves to nothing also
  // stores null, replacing the old value.
  static void Read(GameObject*& out, const Json& j, const FieldContext& ctx) {
    out = j.is_null() ? nullptr : ctx.resolveObject(j);
  }
};
template <>
struct FieldCodec<Transform*> {
  static void Read(Transform*& out, const Json& j, const FieldContext& ctx) {
    GameObject* g = j.is_null() ? nullptr : ctx.resolveObject(j);
    out = g ? &g->transform() : nullptr;
  }
};
// A pointer to a component of the referenced object ({"ref": id}; the first of that type).
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(T*& out, const Json& j, const FieldContext& ctx) {
    GameObject* g = j.is_null() ? nullptr : ctx.resolveObject(j);
    out = g ? g->GetComponent<T>() : nullptr;
  }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  // An array replaces the whole list, and anything else keeps it.
  static void Read(std::vector<T>& out, const Json& j, const FieldContext& ctx) {
    if (!j.is_array()) return;
    out.clear();
    for (auto& e : j) {
      // Each element starts from a fresh value and is pushed even when its codec read nothing, so
      // positions match the JSON: [1, "x", 3] read into ints gives 1, 0, 3.
      T v{};
      FieldCodec<T>::Read(v, e, ctx);
      out.push_back(v);
    }
  }
};

namespace detail {
template <class A>
std::optional<std::decay_t<A>> ConvertArg(const Arg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return a.AsInt();
  else if constexpr (std::is_same_v<D, float>) return a.AsFloat();
  else if constexpr (std::is_same_v<D, bool>) return a.AsBool();
  else if constexpr (std::is_same_v<D, std::string>) return a.AsString();
  else if constexpr (std::is_enum_v<D>) {
    // An enum travels as its integer value; the cast does not check that the value names an
    // enumerator.
    auto i = a.AsInt();
    if (!i) return std::nullopt;
    return static_cast<D>(*i);
  } else static_assert(sizeof(D) == 0, "method arguments are int, float, bool, string or enums");
}

template <class U, class... A, size_t... I>
bool CallWith(U& self, void (U::*fn)(A...), const std::vector<Arg>& args, std::index_sequence<I...>) {
  // The count must match exactly, since the expansion below indexes args by position and default
  // arguments cannot be filled in through a member pointer.
  if (args.size() != sizeof...(A)) return false;
  // Converting everything before the call means a refused argument leaves the object untouched.
  // For a method taking (int, float), the arguments "3" and 2 become 3 and 2.0f, while "3x" makes
  // the call return false.
  std::tuple<std::optional<std::decay_t<A>>...> conv{ConvertArg<A>(args[I])...};
  if (!(std::get<I>(conv).has_value() && ...)) return false;
  (self.*fn)(*std::get<I>(conv)...);
  return true;
}
}  // namespace detail

class Registry {
 public:
  template <class T>
  class Builder {
   public:
    explicit Builder(TypeInfo& info) : info_(info) {}
    Builder& Order(int order) {
      info_.order = order;
      return *this;
    }
    template <class F, class U>
    Builder& Field(const std::string& name, F U::*member) {
      static_assert(std::is_base_of_v<U, T>);
      info_.fields[name] = [member](Component& c, const Json& j, const FieldContext& ctx) {
        FieldCodec<F>::Read(static_cast<T&>(c).*member, j, ctx);
      };
      return *this;
    }
    // Marks a declared field as naming an asset of `kind` (see AssetField).
    Builder& Asset(const std::string& field, const std::string& kind, bool required = false) {
      info_.assets[field] = {kind, required};
      return *this;
    }
    // A field read by a custom function (for types without a codec).
    Builder& FieldFn(const std::string& name, std::function<void(T&, const Json&, const FieldContext&)> fn) {
      info_.fields[name] = [fn](Component& c, const Json& j, const FieldContext& ctx) { fn(static_cast<T&>(c), j, ctx); };
      return *this;
    }
    template <class U, class... A>
    Builder& Method(const std::string& name, void (U::*fn)(A...)) {
      static_assert(std::is_base_of_v<U, T>);
      info_.methods[name] = [fn](Component& c, const std::vector<Arg>& args) {
        return detail::CallWith<U>(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
      };
      info_.methodArity[name] = sizeof...(A);
      return *this;
    }

   private:
    TypeInfo& info_;
  };

  template <class T>
  static Builder<T> Register(const std::string& name) {
    TypeInfo& info = Add(name, std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T>) info.factory = [] { return std::make_unique<T>(); };
    info.hooks = HookMaskOf<T>();
    return Builder<T>(info);
  }
  // A type registered under a base type's fields and methods too (call after the base).
  template <class T, class Base>
  static Builder<T> RegisterDerived(const std::string& name, const std::string& base) {
    auto b = Register<T>(name);
    if (const TypeInfo* bi = Find(base)) {
      TypeInfo& info = *FindMutable(name);
      for (auto& [k, v] : bi->fields) info.fields.emplace(k, v);
      for (auto& [k, v] : bi->methods) info.methods.emplace(k, v);
      for (auto& [k, v] : bi->methodArity) info.methodArity.emplace(k, v);
      for (auto& [k, v] : bi->assets) info.assets.emplace(k, v);
      if (info.order == 0) info.order = bi->order;
    }
    return b;
  }

  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();

  // How names of one asset kind are found; the module that loads the kind registers it.
  using AssetResolver = std::function<bool(const std::string& name)>;
  static void SetAssetResolver(const std::string& kind, AssetResolver exists);
  // False for a name that would not load, and for a kind nobody registered.
  static bool AssetExists(const std::string& kind, const std::string& name);
  static bool HasAssetResolver(const std::string& kind);

 private:
  static TypeInfo& Add(const std::string& name, std::type_index type);
  static TypeInfo* FindMutable(const std::string& name);
};

}  // namespace rr
