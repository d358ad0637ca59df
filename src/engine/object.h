// Every object of the tree (game objects and their components) is owned by exactly one
// shared_ptr: a game object by its parent (or the world, for roots), a component by its game
// object. Everything else refers to it through Ref<T>, a weak handle that reads null once the
// target has been freed at the end of the frame it was destroyed in. A raw pointer taken from
// a Ref is only to be used inside the function that took it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pp {

class Object : public std::enable_shared_from_this<Object> {
  public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return _instanceId; }
    // True from the call to Destroy until the object is freed at the end of the frame.
    bool IsDestroying() const { return _destroying; }

  protected:
    friend class World;
    friend class GameObject;
    bool _destroying = false;

  private:
    uint64_t _instanceId;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* raw) { *this = raw; }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref& operator=(T* raw) {
        if (!raw) {
            _weak.reset();
        } else {
            auto sp = raw->weak_from_this().lock();
            _weak = std::shared_ptr<T>(sp, raw);
        }
        return *this;
    }

    T* get() const { return _weak.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !_weak.expired(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return _weak.expired(); }

  private:
    std::weak_ptr<T> _weak;
};

}  // namespace pp
