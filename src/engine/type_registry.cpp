/*
 * Turns content JSON into objects and back, using types registered by name and by C++ type.
 * ReadFields looks up each JSON member in a TypeInfo and calls its stored reader, which goes
 * through a FieldCodec and may come back here for nested records and enums; WriteFields takes the
 * same route in reverse. The context passed along holds the current place for error messages and
 * collects references. Types must be registered before content that uses them is read, and bad
 * content ends the read with a ContentError.
 */
#include "engine/type_registry.h"

#include <cstdio>

#include "engine/component.h"
#include "engine/game_object.h"

namespace pp {

std::string ReadContext::where() const {
    std::string w = file.empty() ? std::string("<content>") : file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!field.empty()) w += ": field '" + field + "'";
    return w;
}

// Always throws, which lets EnumFromJson end on a call to it without returning a value.
void ReadContext::Fail(const std::string& problem) const {
    throw ContentError(where() + ": " + problem);
}

bool WriteContext::RelativePath(const GameObject* target, std::string& out) const {
    std::vector<std::string> parts;
    for (const GameObject* g = target; g; g = g->transform().parentObject()) {
        if (g == root) {
            out.clear();
            // Names were collected from the target upwards, so they are joined in reverse: Icon,
            // then Panel, gives "Panel/Icon". The root itself gives an empty path.
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
                if (!out.empty()) out += "/";
                out += *it;
            }
            return true;
        }
        parts.push_back(g->name);
    }
    return false;
}

json WriteContext::Reference(const Object* target, const GameObject* targetObject) {
    std::string path;
    // Targets under the root become a path. Others become an index into externals, or null when
    // the caller supplied no such list.
    if (targetObject && RelativePath(targetObject, path)) return path;
    if (!externals) return nullptr;
    // Held weakly, so the list does not keep the target alive. A target referenced twice gets two
    // entries.
    externals->push_back(const_cast<Object*>(target)->weak_from_this());
    return json{{"$ext", externals->size() - 1}};
}

GameObject* RefTargetObject(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    // Null and other kinds of object end here; Reference then cannot write a path for them.
    return nullptr;
}

std::string JsonKindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true/false";
        case json::value_t::string:
            return "text";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    // The result points into the fields vector, so adding fields later can invalidate it.
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

TypeInfo& TypeRegistry::add(const std::string& name, std::type_index type) {
    // Registering a name again reuses its TypeInfo, so pointers to it stay valid, and clears the
    // old fields so that none linger.
    auto& slot = _byName[name];
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    slot->fields.clear();
    _byType[type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

void TypeRegistry::ReadFields(const TypeInfo& info, void* obj, const json& j, ReadContext& ctx,
                              std::initializer_list<const char*> reserved) const {
    if (!j.is_object()) ctx.Fail("expected an object, got " + JsonKindName(j));
    std::string base = ctx.field;
    // Fields that the JSON does not mention keep the values the object already has. Those read
    // before a failure stay changed.
    for (auto& [key, value] : j.items()) {
        bool skip = false;
        for (const char* r : reserved)
            if (key == r) skip = true;
        if (skip) continue;
        // Set before the lookup so that an error names the member: key "color" inside "style"
        // gives "style.color".
        ctx.field = base.empty() ? key : base + "." + key;
        const FieldInfo* f = info.FindField(key);
        if (!f) ctx.Fail("unknown field of " + info.name);
        f->read(obj, value, ctx);
    }
    // Restored for the caller, which may still be reading siblings of this record.
    ctx.field = base;
}

json TypeRegistry::WriteFields(const TypeInfo& info, const void* obj, WriteContext& ctx) const {
    json out = json::object();
    for (auto& f : info.fields) out[f.name] = f.write(obj, ctx);
    return out;
}

int TypeRegistry::EnumFromJson(std::type_index type, const json& j, ReadContext& ctx) const {
    auto it = _enums.find(type);
    if (j.is_number_integer()) {
        // A number is taken as it is, even if no registered name has that value or the enum is not
        // registered.
        if (auto n = JsonWholeNumber<int>(j)) return *n;
        ctx.Fail("expected a name or a whole number within int range, got " + j.dump());
    }
    if (j.is_string() && it != _enums.end()) {
        for (auto& [n, v] : it->second.values)
            if (n == j.get<std::string>()) return v;
        // Lists the accepted names in the message, so a misspelling can be corrected from the
        // error alone.
        std::string names;
        for (auto& [n, v] : it->second.values) names += (names.empty() ? "" : ", ") + n;
        ctx.Fail("unknown " + it->second.name + " '" + j.get<std::string>() + "' (one of " + names +
                 ")");
    }
    ctx.Fail("expected a name or number, got " + JsonKindName(j));
}

json TypeRegistry::EnumToJson(std::type_index type, int value) const {
    auto it = _enums.find(type);
    if (it != _enums.end())
        for (auto& [n, v] : it->second.values)
            if (v == value) return n;
    // A value without a name is written as a number, which EnumFromJson accepts.
    return value;
}

namespace {
// The numbers of a JSON array of `min` to `max` numbers within float range, or nothing.
bool floatsOf(const json& j, size_t min, size_t max, float* out) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        auto f = JsonFloat(j[i]);
        if (!f) return false;
        // Slots beyond the array's length are left untouched, so callers that allow short arrays
        // preset them.
        out[i] = *f;
    }
    return true;
}
}  // namespace

void FieldCodec<Vector2>::Read(const json& j, Vector2& v, ReadContext& ctx) {
    float f[2];
    if (floatsOf(j, 2, 2, f)) {
        v = {f[0], f[1]};
        return;
    }
    ctx.Fail("expected [x, y] (numbers within float range), got " + JsonKindName(j));
}

void FieldCodec<Vector3>::Read(const json& j, Vector3& v, ReadContext& ctx) {
    // The preset z of 0 stands when content gives only [x, y].
    float f[3] = {0, 0, 0};
    if (floatsOf(j, 2, 3, f)) {
        v = {f[0], f[1], f[2]};
        return;
    }
    ctx.Fail("expected [x, y, z] (numbers within float range), got " + JsonKindName(j));
}

void FieldCodec<Color>::Read(const json& j, Color& v, ReadContext& ctx) {
    // Alpha is preset to 1, so [r, g, b] is opaque.
    float f[4] = {0, 0, 0, 1};
    if (floatsOf(j, 3, 4, f)) {
        v = {f[0], f[1], f[2], f[3]};
        return;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r, g, b, a = 255;
        // sscanf ignores trailing text, so the length is checked as well as the count of parsed
        // parts.
        if ((s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4)) {
            // "#FF8000" gives 1, about 0.502 and 0, with alpha 1 from the preset 255.
            v = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
            return;
        }
    }
    ctx.Fail("expected a colour [r, g, b, a] or \"#RRGGBB\", got " + JsonKindName(j));
}

}  // namespace pp
