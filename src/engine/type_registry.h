// The registry of the types that content may name. Every component type, plain record and
// settings asset that a prefab or settings file can hold is registered once, from an explicit
// registration function called at start-up (no static self-registration), with the fields that
// content may set:
//
//   reg.Component<GestureTrigger>("GestureTrigger").Base<BaseTrigger>()
//      .Field("patternId", &GestureTrigger::patternId);
//
// Fields are read from and written to JSON through FieldCodec<T>, which knows numbers, text,
// flags, vectors, colours, enums (by name or number), lists, registered records, resource
// handles and references to objects and components of the same prefab (written as a path from
// the prefab's root, "" being the root itself). Content errors raise ContentError with a
// message naming the file, the object path and the field.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/json_text.h"
#include "engine/math.h"
#include "engine/object.h"

namespace pp {

using json = nlohmann::json;
class Component;
class GameObject;

class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the reader is, for error messages, and the references still to resolve.
struct ReadContext {
    struct PendingRef {
        std::string path;
        std::string where;  // "object path: field" for messages
        bool external = false;
        size_t externalIndex = 0;
        // Assigns the target; returns false when the target lacks the required component.
        std::function<bool(GameObject* target)> assign;
        std::function<bool(Object* target)> assignExternal;
    };
    std::string file;
    std::string objectPath;
    std::string field;
    std::vector<PendingRef> refs;
    const std::vector<std::weak_ptr<Object>>* externals = nullptr;

    std::string where() const;
    [[noreturn]] void Fail(const std::string& problem) const;
};

struct WriteContext {
    const GameObject* root = nullptr;
    std::vector<std::weak_ptr<Object>>* externals = nullptr;
    // The path of an object from the root being written, or nullopt-like "" + false.
    bool RelativePath(const GameObject* target, std::string& out) const;
    json Reference(const Object* target, const GameObject* targetObject);
};

std::string JsonKindName(const json& j);

template <class T, class Enable = void>
struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<void(void* obj, const json& j, ReadContext& ctx)> read;
    std::function<json(const void* obj, WriteContext& ctx)> write;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    std::function<std::shared_ptr<::pp::Component>()> createComponent;
    const FieldInfo* FindField(const std::string& field) const;
};

class TypeRegistry {
  public:
    static TypeRegistry& Get();

    template <class T>
    class Builder {
      public:
        explicit Builder(TypeInfo* info) : _info(info) {}
        template <class B>
        Builder& Base() {
            const TypeInfo* b = TypeRegistry::Get().Find(typeid(B));
            if (!b) throw std::logic_error("register the base of " + _info->name + " first");
            for (auto& f : b->fields) _info->fields.push_back(f);
            return *this;
        }
        template <class Owner, class F>
        Builder& Field(std::string name, F Owner::*member) {
            static_assert(std::is_base_of_v<Owner, T>);
            FieldInfo fi;
            fi.name = name;
            fi.read = [member](void* obj, const json& j, ReadContext& ctx) {
                FieldCodec<F>::Read(j, cast<Owner>(obj).*member, ctx);
            };
            fi.write = [member](const void* obj, WriteContext& ctx) {
                return FieldCodec<F>::Write(cast<Owner>(const_cast<void*>(obj)).*member, ctx);
            };
            for (auto& f : _info->fields)
                if (f.name == name) {
                    f = std::move(fi);
                    return *this;
                }
            _info->fields.push_back(std::move(fi));
            return *this;
        }

      private:
        // Component fields receive a Component*; records and assets receive their own type.
        template <class Owner>
        static Owner& cast(void* obj) {
            if constexpr (std::is_base_of_v<::pp::Component, T>)
                return *static_cast<Owner*>(static_cast<::pp::Component*>(obj));
            else
                return *static_cast<Owner*>(obj);
        }
        TypeInfo* _info;
    };

    template <class T>
    Builder<T> Component(const std::string& name) {
        TypeInfo& info = add(name, typeid(T));
        info.isComponent = true;
        info.createComponent = [] { return std::make_shared<T>(); };
        return Builder<T>(&info);
    }
    // A plain record or settings asset read from a JSON object.
    template <class T>
    Builder<T> Record(const std::string& name) {
        return Builder<T>(&add(name, typeid(T)));
    }
    template <class E>
    void Enum(const std::string& name, std::vector<std::pair<std::string, int>> values) {
        _enums[typeid(E)] = {name, std::move(values)};
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;

    // Reads every member of `j` except the reserved ones into the object's fields.
    void ReadFields(const TypeInfo& info, void* obj, const json& j, ReadContext& ctx,
                    std::initializer_list<const char*> reserved = {}) const;
    json WriteFields(const TypeInfo& info, const void* obj, WriteContext& ctx) const;

    int EnumFromJson(std::type_index type, const json& j, ReadContext& ctx) const;
    json EnumToJson(std::type_index type, int value) const;

  private:
    TypeInfo& add(const std::string& name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::map<std::type_index, TypeInfo*> _byType;
    struct EnumInfo {
        std::string name;
        std::vector<std::pair<std::string, int>> values;
    };
    std::map<std::type_index, EnumInfo> _enums;
};

// ---------------------------------------------------------------- codecs

template <>
struct FieldCodec<bool> {
    static void Read(const json& j, bool& v, ReadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, got " + JsonKindName(j));
        v = j.get<bool>();
    }
    static json Write(bool v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const json& j, T& v, ReadContext& ctx) {
        if (auto n = JsonWholeNumber<T>(j)) {
            v = *n;
            return;
        }
        if (j.is_number())
            ctx.Fail("expected a whole number from " +
                     std::to_string(std::numeric_limits<T>::min()) + " to " +
                     std::to_string(std::numeric_limits<T>::max()) + ", got " + j.dump());
        ctx.Fail("expected a whole number, got " + JsonKindName(j));
    }
    static json Write(T v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const json& j, T& v, ReadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number, got " + JsonKindName(j));
        if constexpr (std::is_same_v<T, float>) {
            auto f = JsonFloat(j);
            if (!f) ctx.Fail("expected a number within float range, got " + j.dump());
            v = *f;
        } else {
            v = j.get<T>();
        }
    }
    static json Write(T v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const json& j, std::string& v, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected text, got " + JsonKindName(j));
        v = j.get<std::string>();
    }
    static json Write(const std::string& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const json& j, Vector2& v, ReadContext& ctx);
    static json Write(Vector2 v, WriteContext&) { return json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const json& j, Vector3& v, ReadContext& ctx);
    static json Write(Vector3 v, WriteContext&) { return json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static void Read(const json& j, Color& v, ReadContext& ctx);
    static json Write(Color v, WriteContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const json& j, E& v, ReadContext& ctx) {
        v = static_cast<E>(TypeRegistry::Get().EnumFromJson(typeid(E), j, ctx));
    }
    static json Write(E v, WriteContext&) {
        return TypeRegistry::Get().EnumToJson(typeid(E), static_cast<int>(v));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + JsonKindName(j));
        v.clear();
        v.resize(j.size());
        std::string base = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], v[i], ctx);
        }
        ctx.field = base;
    }
    static json Write(const std::vector<T>& v, WriteContext& ctx) {
        json a = json::array();
        for (auto& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
        return a;
    }
};

// std::vector<bool> hands out proxies instead of bool references, so it reads element by element.
template <>
struct FieldCodec<std::vector<bool>> {
    static void Read(const json& j, std::vector<bool>& v, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + JsonKindName(j));
        v.assign(j.size(), false);
        std::string base = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = base + "[" + std::to_string(i) + "]";
            bool b = false;
            FieldCodec<bool>::Read(j[i], b, ctx);
            v[i] = b;
        }
        ctx.field = base;
    }
    static json Write(const std::vector<bool>& v, WriteContext&) {
        json a = json::array();
        for (bool b : v) a.push_back(b);
        return a;
    }
};

// References to game objects and components inside the same prefab.
GameObject* RefTargetObject(Object* target);
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const json& j, Ref<T>& v, ReadContext& ctx) {
        v = nullptr;
        if (j.is_null()) return;
        ReadContext::PendingRef p;
        p.where = ctx.where();
        Ref<T>* slot = &v;
        p.assign = [slot](GameObject* target) {
            T* t = nullptr;
            if constexpr (std::is_same_v<T, GameObject>)
                t = target;
            else
                t = target->GetComponent<T>();
            *slot = t;
            return t != nullptr;
        };
        p.assignExternal = [slot](Object* target) {
            T* t = dynamic_cast<T*>(target);
            *slot = t;
            return t != nullptr;
        };
        if (j.is_object() && j.contains("$ext")) {
            p.external = true;
            p.externalIndex = j["$ext"].get<size_t>();
        } else if (j.is_string()) {
            p.path = j.get<std::string>();
        } else {
            ctx.Fail("expected an object path, got " + JsonKindName(j));
        }
        ctx.refs.push_back(std::move(p));
    }
    static json Write(const Ref<T>& v, WriteContext& ctx) {
        T* t = v.get();
        if (!t) return nullptr;
        return ctx.Reference(t, RefTargetObject(t));
    }
};

// Resource handles: a type with `static T FromResource(const std::string&, ReadContext&)` and
// `const std::string& resourcePath() const`, written in content as the resource path.
template <class T>
concept ResourceHandle = requires(const T& t, ReadContext& c) {
    { T::FromResource(std::string{}, c) } -> std::same_as<T>;
    { t.resourcePath() } -> std::convertible_to<std::string>;
};

template <ResourceHandle T>
struct FieldCodec<T> {
    static void Read(const json& j, T& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = T{};
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a resource path, got " + JsonKindName(j));
        v = T::FromResource(j.get<std::string>(), ctx);
    }
    static json Write(const T& v, WriteContext&) {
        std::string p = v.resourcePath();
        return p.empty() ? json(nullptr) : json(p);
    }
};

template <class T>
struct IsListOrRef : std::false_type {};
template <class T>
struct IsListOrRef<std::vector<T>> : std::true_type {};
template <class T>
struct IsListOrRef<Ref<T>> : std::true_type {};

// Registered records, read from a JSON object.
template <class T>
struct FieldCodec<
    T, std::enable_if_t<std::is_class_v<T> && !ResourceHandle<T> && !IsListOrRef<T>::value>> {
    static void Read(const json& j, T& v, ReadContext& ctx) {
        const TypeInfo* info = TypeRegistry::Get().Find(typeid(T));
        if (!info) ctx.Fail("type is not registered for content");
        if (!j.is_object()) ctx.Fail("expected an object, got " + JsonKindName(j));
        std::string base = ctx.field;
        TypeRegistry::Get().ReadFields(*info, &v, j, ctx);
        ctx.field = base;
    }
    static json Write(const T& v, WriteContext& ctx) {
        const TypeInfo* info = TypeRegistry::Get().Find(typeid(T));
        return info ? TypeRegistry::Get().WriteFields(*info, &v, ctx) : json(nullptr);
    }
};

}  // namespace pp
