// A node of the object tree: a name, an active flag, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"

namespace pp {

class Component;
class World;

class GameObject final : public Object {
  public:
    // Creates an active object in the current world, under `parent` (a root when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr, bool isRect = false);
    // Finds an active root (or descendant, by "A/B" path) of the current world by name.
    static GameObject* Find(const std::string& path);

    GameObject(World* world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    World& world() const { return *_world; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // The object's path from its root, "Root/Child/Leaf".
    std::string Path() const;

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>();
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    // Adds an already created component (the prefab loader creates them by type name).
    Component* AddComponent(std::shared_ptr<Component> component) {
        Component* raw = component.get();
        addComponent(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : _transform._children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->_transform._parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(c.get())) out.push_back(t);
        for (auto& ch : _transform._children) ch->collectInChildren(out, includeInactive);
    }
    static bool isGone(const Component* c);
    void addComponent(std::shared_ptr<Component> c);
    // Recomputes active-in-hierarchy below this object after a change, calling the
    // enable and disable callbacks for every object whose state changed.
    void refreshActive();

    World* _world;
    Transform _transform;
    std::vector<std::shared_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
};

}  // namespace pp
