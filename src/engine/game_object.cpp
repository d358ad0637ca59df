/*
 * Builds the object tree and keeps each object's active state in step with its parents. Parents
 * own their children and the world owns the roots, both through shared pointers. Creation,
 * SetActive and refreshActive work together: a change of the own flag is combined with the
 * parent's state and passed down the tree, with component callbacks on the way. Those callbacks
 * may change the tree, so the walks run over copies and check the state again.
 */
#include "engine/game_object.h"

#include "engine/component.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace pp {

GameObject::GameObject(World* world, std::string name_)
    : name(std::move(name_)), _world(world), _transform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent, bool isRect) {
    World* w = World::Current();
    auto go = std::make_shared<GameObject>(w, std::move(name));
    GameObject* raw = go.get();
    if (isRect) raw->_transform.MakeRect();
    raw->_transform._parent = parent;
    if (parent)
        parent->_transform._children.push_back(std::move(go));
    else
        w->_roots.push_back(std::move(go));
    // Has to follow the linking, since it reads the parent's state. A new object starts out
    // inactive in the hierarchy, so under an active parent this switches it on.
    raw->refreshActive();
    return raw;
}

GameObject* GameObject::Find(const std::string& path) {
    World* w = World::Current();
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : w->roots()) {
        // Several roots may share a name; an inactive one, or one without the rest of the path,
        // doesn't end the search. For "A/B/C" the root is "A" and "B/C" is looked up below it.
        if (r->name != first || !r->activeInHierarchy()) continue;
        if (slash == std::string::npos) return r;
        Transform* t = r->transform().Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name;
    for (GameObject* g = _transform._parent; g; g = g->_transform._parent) p = g->name + "/" + p;
    return p;
}

bool GameObject::isGone(const Component* c) {
    return c->IsDestroying();
}

void GameObject::addComponent(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    // A type name set beforehand is kept; otherwise it comes from the registry by the component's
    // dynamic type.
    if (raw->_typeName.empty())
        if (const TypeInfo* info = TypeRegistry::Get().Find(typeid(*raw)))
            raw->_typeName = info->name;
    // A component added to an object being destroyed is marked too, which keeps it from being
    // activated below.
    if (_destroying) raw->_destroying = true;
    _components.push_back(std::move(c));
    raw->onAttach();
    if (_activeInHierarchy && !raw->_destroying) raw->onActivate();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    refreshActive();
}

void GameObject::refreshActive() {
    bool parentActive = _transform._parent ? _transform._parent->_activeInHierarchy : true;
    bool now = _activeSelf && parentActive;
    // An unchanged state ends the walk, so a child switched off by its own flag stays off, with
    // its subtree, when the parent comes back.
    if (now == _activeInHierarchy) return;
    // Set before any callback runs, so nested calls see the new state and a component added
    // meanwhile is activated by addComponent.
    _activeInHierarchy = now;
    // Holds the object in case a callback drops its last owner. This requires the object to be
    // owned by a shared pointer already, as Create ensures.
    auto keepAlive = shared_from_this();
    if (now) {
        // Parent first: this object's components, then each child.
        auto comps = _components;
        for (auto& c : comps) {
            if (!_activeInHierarchy) return;  // a callback deactivated us again
            if (!c->_destroying && c->_gameObject == this) c->onActivate();
        }
        auto kids = _transform._children;
        for (auto& k : kids)
            if (_activeInHierarchy && k->_transform._parent == this) k->refreshActive();
    } else {
        // Children first, then this object's components.
        auto kids = _transform._children;
        for (auto& k : kids)
            if (k->_transform._parent == this) k->refreshActive();
        // Copied only after the children are done, so changes their callbacks made to this list
        // are included. Unlike activation, components being destroyed are still called.
        auto comps = _components;
        for (auto& c : comps) {
            if (_activeInHierarchy) return;  // a callback activated us again
            if (c->_gameObject == this) c->onDeactivate();
        }
    }
}

}  // namespace pp
