// Components and behaviours, and the lifecycle the world drives:
//   Awake         once, when the object is first active in the hierarchy (also when the
//                 behaviour itself is disabled)
//   OnEnable      each time the behaviour becomes enabled on an active object
//   Start         once, in the start phase of the first frame the behaviour is enabled and
//                 active, before its first Update
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable     each time it stops being enabled and active (and before OnDestroy)
//   OnDestroy     once, when the object or component is freed at the end of the frame,
//                 only if Awake ran
// Activation walks parents before children; deactivation and destruction walk children first.
// Timed sequences hosted by a behaviour stop when its object leaves the active hierarchy or is
// destroyed; disabling the behaviour alone does not stop them.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class Component : public Object {
  public:
    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const { return _gameObject->transform(); }
    // The name of the component's type as content names it (set by the type registry).
    const std::string& typeName() const { return _typeName; }

    template <class T>
    T* GetComponent() const {
        return _gameObject->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return _gameObject->GetComponentInParent<T>();
    }

  protected:
    friend class GameObject;
    friend class World;
    friend class TypeRegistry;
    virtual void onAttach() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onDestroyed() {}

    GameObject* _gameObject = nullptr;
    std::string _typeName;
};

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _live; }
    // Whether Awake has run (the object has been active in the hierarchy).
    bool awoken() const { return _awoken; }

    // Starts a timed sequence hosted by this behaviour; it runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}

  private:
    friend class World;
    friend class GameObject;
    void onAttach() override;
    void onActivate() override;
    void onDeactivate() override;
    void onDestroyed() override;
    void goLive();
    void goDead();

    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;     // OnEnable called and OnDisable not yet
    size_t _worldSlot = 0;  // index in the world's list of behaviours
    bool _registered = false;
};

// Marks an object (with its subtree) or a component for destruction at the end of the frame.
// Destroying twice is harmless; null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace pp
