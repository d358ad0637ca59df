// Events: lists of callbacks raised synchronously in attach order.
//  - Attaching the same callback twice makes it run twice; Remove takes one attachment away
//    (the most recent one with that key).
//  - A listener may attach or detach listeners (itself included) while the event is raised:
//    the raise walks the listeners present when it began, skips any detached meanwhile, and
//    leaves listeners attached meanwhile for the next raise.
//  - A listener attached with an owner (an object of the tree, or any shared object) is
//    skipped and dropped once its owner is gone, so nothing dangles.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace pp {

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    // Attaches a free callback. The returned id removes exactly this attachment.
    uint64_t Add(Fn fn) { return push(std::move(fn), {}, {}, false); }

    // Attaches a member function of an object owned by a shared_ptr (every object of the
    // tree is); it is dropped when the object is freed.
    template <class T>
    uint64_t Add(T* obj, void (T::*method)(Args...)) {
        std::weak_ptr<const void> owner = obj->weak_from_this();
        return push([obj, method](Args... a) { (obj->*method)(a...); }, keyOf(obj, method), owner,
                    true);
    }

    // Attaches a callback that lives only as long as `owner` does.
    template <class O>
    uint64_t AddOwned(O* owner, Fn fn) {
        std::weak_ptr<const void> w = owner->weak_from_this();
        return push(std::move(fn), {}, w, true);
    }

    bool Remove(uint64_t id) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it)
            if (it->id == id) {
                _slots.erase(it);
                return true;
            }
        return false;
    }

    template <class T>
    bool Remove(T* obj, void (T::*method)(Args...)) {
        auto key = keyOf(obj, method);
        for (auto it = _slots.rbegin(); it != _slots.rend(); ++it)
            if (it->key == key) {
                _slots.erase(std::next(it).base());
                return true;
            }
        return false;
    }

    void Clear() { _slots.clear(); }
    size_t Count() const { return _slots.size(); }

    void Raise(Args... args) {
        if (_slots.empty()) return;
        std::vector<uint64_t> ids;
        ids.reserve(_slots.size());
        for (auto& s : _slots) ids.push_back(s.id);
        for (uint64_t id : ids) {
            Slot* s = find(id);
            if (!s) continue;
            if (s->owned && s->owner.expired()) {
                Remove(id);
                continue;
            }
            Fn fn = s->fn;  // the slot may be removed while it runs
            fn(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

  private:
    struct Slot {
        uint64_t id;
        std::vector<unsigned char> key;
        std::weak_ptr<const void> owner;
        bool owned;
        Fn fn;
    };

    template <class T, class M>
    static std::vector<unsigned char> keyOf(T* obj, M method) {
        std::vector<unsigned char> k(sizeof(obj) + sizeof(method));
        std::memcpy(k.data(), &obj, sizeof(obj));
        std::memcpy(k.data() + sizeof(obj), &method, sizeof(method));
        return k;
    }

    uint64_t push(Fn fn, std::vector<unsigned char> key, std::weak_ptr<const void> owner,
                  bool owned) {
        uint64_t id = ++_nextId;
        _slots.push_back(Slot{id, std::move(key), std::move(owner), owned, std::move(fn)});
        return id;
    }

    Slot* find(uint64_t id) {
        for (auto& s : _slots)
            if (s.id == id) return &s;
        return nullptr;
    }

    std::vector<Slot> _slots;
    uint64_t _nextId = 0;
};

using Action = Event<>;
using BoolAction = Event<bool>;

}  // namespace pp
