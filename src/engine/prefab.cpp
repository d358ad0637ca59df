/*
 * Builds game object trees from prefab JSON and writes live objects back to JSON so they can be
 * copied. The Instantiate overloads meet in buildAndPlace, which lets a Builder create the tree
 * under the world's staging object and moves the root to its real parent once nothing can fail in
 * the build any more. A ReadContext follows the build of one prefab: it holds the file, object
 * path and field for error messages, and the references that resolveRefs binds when that prefab's
 * tree is complete. A copy takes the same route, with SerializeObject supplying the JSON.
 */
#include "engine/prefab.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace pp {
namespace {

// The outermost prefab has depth 0 and an instance is refused at depth 16, so 16 levels of prefabs
// can sit below the top one. Plain children do not count.
constexpr int MaxNesting = 16;

// Serves both new objects and overrides on a prefab instance. Members missing from the JSON are
// not touched, so an instance keeps what its prefab set. ctx.field is set before each read so that
// a failure names the exact member.
void readRect(const json& j, Transform& t, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + JsonKindName(j));
    t.MakeRect();
    // "stretch" first, whatever the member order, so that "size" and "pos" refine it.
    if (j.contains("stretch")) {
        ctx.field = "rect.stretch";
        bool s = false;
        FieldCodec<bool>::Read(j["stretch"], s, ctx);
        // A false value changes nothing; it does not undo anchors that were set earlier.
        if (s) {
            t.SetAnchorMin({0, 0});
            t.SetAnchorMax({1, 1});
            t.SetSizeDelta({0, 0});
        }
    }
    for (auto& [key, v] : j.items()) {
        ctx.field = "rect." + key;
        Vector2 v2;
        if (key == "stretch") {
            continue;
        } else if (key == "anchorMin") {
            FieldCodec<Vector2>::Read(v, v2, ctx);
            t.SetAnchorMin(v2);
        } else if (key == "anchorMax") {
            FieldCodec<Vector2>::Read(v, v2, ctx);
            t.SetAnchorMax(v2);
        } else if (key == "pivot") {
            FieldCodec<Vector2>::Read(v, v2, ctx);
            t.SetPivot(v2);
        } else if (key == "pos") {
            FieldCodec<Vector2>::Read(v, v2, ctx);
            t.SetAnchoredPosition(v2);
        } else if (key == "size") {
            FieldCodec<Vector2>::Read(v, v2, ctx);
            t.SetSizeDelta(v2);
        } else if (key == "scale") {
            Vector3 s;
            FieldCodec<Vector3>::Read(v, s, ctx);
            // A scale of two numbers leaves depth unscaled: [2, 3] becomes (2, 3, 1).
            if (v.size() == 2) s.z = 1;
            t.SetLocalScale(s);
        } else if (key == "z") {
            float z = 0;
            FieldCodec<float>::Read(v, z, ctx);
            // Starts from the present position so that x and y survive when z is set.
            Vector3 p = t.localPosition();
            p.z = z;
            t.SetLocalPosition(p);
        } else if (key == "rotation") {
            float r = 0;
            FieldCodec<float>::Read(v, r, ctx);
            t.SetLocalEulerZ(r);
        } else {
            // An unknown key is an error, so a misspelt member is reported instead of being
            // silently ignored.
            ctx.Fail("unknown field of a rect");
        }
    }
    ctx.field.clear();
}

void readTransform(const json& j, Transform& t, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + JsonKindName(j));
    for (auto& [key, v] : j.items()) {
        ctx.field = "transform." + key;
        Vector3 v3;
        if (key == "position") {
            FieldCodec<Vector3>::Read(v, v3, ctx);
            t.SetLocalPosition(v3);
        } else if (key == "scale") {
            FieldCodec<Vector3>::Read(v, v3, ctx);
            if (v.size() == 2) v3.z = 1;
            t.SetLocalScale(v3);
        } else if (key == "rotation") {
            float r = 0;
            FieldCodec<float>::Read(v, r, ctx);
            t.SetLocalEulerZ(r);
        } else {
            ctx.Fail("unknown field of a transform");
        }
    }
    ctx.field.clear();
}

// Runs after the whole tree is built, so a reference may name an object that comes later in the
// JSON. Paths start at the root of the prefab being built, and an empty path or "." means the root
// itself.
void resolveRefs(GameObject* root, ReadContext& ctx) {
    for (auto& p : ctx.refs) {
        if (p.external) {
            std::shared_ptr<Object> target;
            // The index points into the list filled while the original was serialized. If there is
            // no list, the index is out of range or the target has been freed, the field is left
            // unassigned without an error.
            if (ctx.externals && p.externalIndex < ctx.externals->size())
                target = (*ctx.externals)[p.externalIndex].lock();
            if (target) p.assignExternal(target.get());
            continue;
        }
        Transform* t =
            (p.path.empty() || p.path == ".") ? &root->transform() : root->transform().Find(p.path);
        if (!t) throw ContentError(p.where + ": broken reference: no object '" + p.path + "'");
        // The path was found, but assign reports false when the object lacks the component the
        // field asks for.
        if (!p.assign(t->gameObject()))
            throw ContentError(p.where + ": object '" + p.path +
                               "' has no component of the type this field needs");
    }
    ctx.refs.clear();
}

class Builder {
  public:
    explicit Builder(const std::vector<std::weak_ptr<Object>>* externals) : _externals(externals) {}

    // Builds a whole prefab (its own reference scope) under `parent`.
    GameObject* BuildPrefab(const json& j, const std::string& file, GameObject* parent, int depth) {
        // Each prefab gets a fresh context, so its references resolve against its own root and its
        // errors name its own file, even when it is nested in another.
        ReadContext ctx;
        ctx.file = file;
        ctx.externals = _externals;
        GameObject* root = build(j, parent, "", ctx, depth);
        resolveRefs(root, ctx);
        return root;
    }

  private:
    // Creates one object, applies its settings, adds its components and then recurses into its
    // children. The calls share ctx, so the path and field are set again for each object;
    // parentPath is empty for a root, and a child's path looks like "Panel/Title".
    GameObject* build(const json& j, GameObject* parent, const std::string& parentPath,
                      ReadContext& ctx, int depth) {
        ctx.field.clear();
        if (!j.is_object()) {
            ctx.objectPath = parentPath;
            ctx.Fail("an object must be a JSON object, got " + JsonKindName(j));
        }
        if (j.contains("prefab")) return buildNested(j, parent, parentPath, ctx, depth);

        std::string name = "GameObject";
        if (j.contains("name")) {
            // The object's own path depends on the name, so errors in the name itself are reported
            // at the parent.
            ctx.objectPath = parentPath;
            ctx.field = "name";
            FieldCodec<std::string>::Read(j["name"], name, ctx);
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx.objectPath = path;
        ctx.field.clear();

        // Whether the object has a rect is already passed at creation; the rect's values are read
        // in the loop below.
        GameObject* go = GameObject::Create(name, parent, j.contains("rect"));
        for (auto& [key, v] : j.items()) {
            // The name has been used already, and the two lists are built after the loop, once the
            // object's own settings are in place.
            if (key == "name" || key == "children" || key == "components") continue;
            ctx.field = key;
            if (key == "active") {
                bool a = true;
                FieldCodec<bool>::Read(v, a, ctx);
                go->SetActive(a);
            } else if (key == "tag") {
                FieldCodec<std::string>::Read(v, go->tag, ctx);
            } else if (key == "rect") {
                readRect(v, go->transform(), ctx);
            } else if (key == "transform") {
                readTransform(v, go->transform(), ctx);
            } else {
                ctx.Fail("unknown member of an object");
            }
        }
        ctx.field.clear();
        if (j.contains("components")) {
            const json& comps = j["components"];
            if (!comps.is_array()) {
                ctx.field = "components";
                ctx.Fail("expected a list, got " + JsonKindName(comps));
            }
            for (size_t i = 0; i < comps.size(); ++i) buildComponent(comps[i], go, i, ctx);
        }
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) {
                ctx.field = "children";
                ctx.Fail("expected a list, got " + JsonKindName(kids));
            }
            // Depth is passed on unchanged because it counts prefabs inside prefabs, not levels of
            // the tree.
            for (auto& k : kids) build(k, go, path, ctx, depth);
        }
        return go;
    }

    // Looks up the type by name, attaches a new component and then fills its fields. The index
    // appears in errors until the type is known; after that the type name does.
    void buildComponent(const json& cj, GameObject* go, size_t index, ReadContext& ctx) {
        ctx.field = "components[" + std::to_string(index) + "]";
        if (!cj.is_object()) ctx.Fail("expected an object, got " + JsonKindName(cj));
        if (!cj.contains("type") || !cj["type"].is_string())
            ctx.Fail("a component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Get().Find(type);
        if (!info || !info->isComponent) ctx.Fail("unknown component type '" + type + "'");
        auto comp = info->createComponent();
        // The game object takes ownership here, so the raw pointer is good for the rest of this
        // function.
        Component* raw = go->AddComponent(std::move(comp));
        if (cj.contains("enabled")) {
            ctx.field = type + ".enabled";
            auto* b = dynamic_cast<Behaviour*>(raw);
            // The enabled flag belongs to Behaviour, so a component of another kind may not carry
            // it, not even as true.
            if (!b) ctx.Fail("only behaviours can be disabled");
            bool e = true;
            FieldCodec<bool>::Read(cj["enabled"], e, ctx);
            b->SetEnabled(e);
        }
        ctx.field = type;
        TypeRegistry::Get().ReadFields(*info, static_cast<Component*>(raw), cj, ctx,
                                       {"type", "enabled"});
        ctx.field.clear();
    }

    // Builds the named prefab in full and then applies the members written on the instance. The
    // prefab's inner references are bound before that, so renaming the instance does not disturb
    // them.
    GameObject* buildNested(const json& j, GameObject* parent, const std::string& parentPath,
                            ReadContext& ctx, int depth) {
        ctx.objectPath = parentPath;
        ctx.field = "prefab";
        std::string res;
        FieldCodec<std::string>::Read(j["prefab"], res, ctx);
        // Checked before the next prefab is loaded; without it, a prefab that contains itself
        // would recurse without end.
        if (depth >= MaxNesting)
            ctx.Fail("prefabs nested too deeply (a prefab that contains itself?)");
        auto p = Resources::LoadPrefab(res);
        if (!p) ctx.Fail("no prefab resource '" + res + "'");
        GameObject* go = BuildPrefab(p->root, p->file, parent, depth + 1);
        // Overrides written on the instance.
        if (j.contains("name")) {
            ctx.field = "name";
            // Reads straight into the object's name, which otherwise stays as the prefab gave it.
            FieldCodec<std::string>::Read(j["name"], go->name, ctx);
        }
        std::string path = parentPath.empty() ? go->name : parentPath + "/" + go->name;
        ctx.objectPath = path;
        for (auto& [key, v] : j.items()) {
            ctx.field = key;
            if (key == "prefab" || key == "name" || key == "children") continue;
            if (key == "active") {
                bool a = true;
                FieldCodec<bool>::Read(v, a, ctx);
                go->SetActive(a);
            } else if (key == "rect") {
                readRect(v, go->transform(), ctx);
            } else if (key == "transform") {
                readTransform(v, go->transform(), ctx);
            } else {
                // Tags and components cannot be overridden on an instance; they end here as
                // errors.
                ctx.Fail("unknown member of a prefab instance");
            }
        }
        ctx.field.clear();
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) ctx.Fail("\"children\" must be a list");
            // These are added after the children the prefab brought along. They use the outer
            // context, so their references resolve from the root of the enclosing prefab.
            for (auto& k : kids) build(k, go, path, ctx, depth);
        }
        return go;
    }

    const std::vector<std::weak_ptr<Object>>* _externals;
};

// Builds in staging so that the target parent does not see a half-built tree. An exception is
// passed on after the cleanup.
GameObject* buildAndPlace(const json& j, const std::string& file, GameObject* parent,
                          const std::vector<std::weak_ptr<Object>>* externals) {
    World* w = World::Current();
    GameObject* staging = w->staging();
    Builder b(externals);
    // The staged root is kept alive by the holder; on failure every staged object is freed.
    size_t before = staging->transform().childCount();
    try {
        GameObject* root = b.BuildPrefab(j, file, staging, 0);
        // Comes last on purpose: the tree leaves staging only after its references are bound.
        root->transform().SetParent(parent, false);
        return root;
    } catch (...) {
        // Discards from the end until the earlier count is reached, which spares objects staged
        // before this call. With 2 children before and 3 now, one is discarded. The loop ends only
        // if DiscardStaged takes the child out of staging at once.
        while (staging->transform().childCount() > static_cast<int>(before))
            w->DiscardStaged(
                staging->transform().GetChild(staging->transform().childCount() - 1)->gameObject());
        throw;
    }
}

}  // namespace

// A prefab has no list of external targets, hence the null. A ContentError goes on to the caller.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    return buildAndPlace(prefab.root, prefab.file, parent, nullptr);
}

// Unlike the other overloads, this one logs a ContentError and returns null, so callers must check
// the result. Other exceptions still pass through.
GameObject* Instantiate(const std::string& resourcePath, GameObject* parent) {
    try {
        auto p = Resources::LoadPrefab(resourcePath);
        if (!p) {
            Log::Error("Prefab " + resourcePath + " not found");
            return nullptr;
        }
        return Instantiate(*p, parent);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

// Writes the same members that Builder reads, so a new member has to be added on both sides or the
// copy fails or loses it. References found by WriteFields go through ctx, which holds the copied
// root and the external list.
json SerializeObject(const GameObject* object, std::vector<std::weak_ptr<Object>>* externals) {
    WriteContext ctx{object, externals};
    // A std::function because the lambda calls itself for the children.
    std::function<json(const GameObject*)> write = [&](const GameObject* go) {
        json o;
        o["name"] = go->name;
        o["active"] = go->activeSelf();
        if (!go->tag.empty()) o["tag"] = go->tag;
        const Transform& t = go->transform();
        // An object gets either a rect or a transform. The rect is written without "stretch",
        // since the anchors and size already state the layout.
        if (t.isRect()) {
            o["rect"] = {{"anchorMin", {t.anchorMin().x, t.anchorMin().y}},
                         {"anchorMax", {t.anchorMax().x, t.anchorMax().y}},
                         {"pivot", {t.pivot().x, t.pivot().y}},
                         {"pos", {t.anchoredPosition().x, t.anchoredPosition().y}},
                         {"size", {t.sizeDelta().x, t.sizeDelta().y}},
                         {"scale", {t.localScale().x, t.localScale().y, t.localScale().z}},
                         {"z", t.localPosition().z},
                         {"rotation", t.localEulerZ()}};
        } else {
            Vector3 p = t.localPosition(), s = t.localScale();
            o["transform"] = {{"position", {p.x, p.y, p.z}},
                              {"scale", {s.x, s.y, s.z}},
                              {"rotation", t.localEulerZ()}};
        }
        json comps = json::array();
        for (auto& c : go->components()) {
            // Components and children awaiting destruction are left out, so the copy does not
            // bring them back.
            if (c->IsDestroying()) continue;
            const Component& component = *c;
            // Applied to a reference, typeid yields the component's actual class rather than
            // Component.
            const TypeInfo* info = TypeRegistry::Get().Find(typeid(component));
            if (!info)
                throw ContentError("cannot copy '" + go->Path() +
                                   "': a component type is not registered");
            json cj =
                TypeRegistry::Get().WriteFields(*info, static_cast<const Component*>(c.get()), ctx);
            // Set after the fields are written, because WriteFields returns a whole new object.
            cj["type"] = info->name;
            // Written for behaviours alone, as buildComponent rejects the flag on anything else.
            if (auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->enabled();
            comps.push_back(std::move(cj));
        }
        o["components"] = std::move(comps);
        json kids = json::array();
        for (int i = 0; i < t.childCount(); ++i) {
            const GameObject* k = t.GetChild(i)->gameObject();
            if (!k->IsDestroying()) kids.push_back(write(k));
        }
        o["children"] = std::move(kids);
        return o;
    };
    return write(object);
}

// The JSON is complete before anything is built, so the parent may even lie inside the original
// without the copy including itself. The external list holds weak pointers and must outlive the
// build, which reads it by address.
GameObject* Instantiate(GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    std::vector<std::weak_ptr<Object>> externals;
    json j = SerializeObject(original, &externals);
    return buildAndPlace(j, "<copy of " + original->Path() + ">", parent, &externals);
}

}  // namespace pp
