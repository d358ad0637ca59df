// The patterns a recogniser holds. Every change goes through the list, which counts its
// revisions, so the recogniser knows when to prepare the patterns again without comparing the
// list with a copy on every recognition. Reading is as from a vector; writing is by assignment,
// push_back or clear.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/type_registry.h"
#include "platform/gesture/gesture_pattern.h"

namespace pp {

class GesturePatternList {
  public:
    GesturePatternList() = default;
    GesturePatternList(std::vector<GesturePattern> items) : _items(std::move(items)) {}
    GesturePatternList(std::initializer_list<GesturePattern> items) : _items(items) {}
    GesturePatternList& operator=(std::vector<GesturePattern> items) {
        _items = std::move(items);
        ++_revision;
        return *this;
    }
    GesturePatternList& operator=(std::initializer_list<GesturePattern> items) {
        return *this = std::vector<GesturePattern>(items);
    }
    GesturePatternList& operator=(const GesturePatternList& other) {
        if (this != &other) *this = other._items;
        return *this;
    }

    void push_back(GesturePattern pattern) {
        _items.push_back(std::move(pattern));
        ++_revision;
    }
    void clear() {
        _items.clear();
        ++_revision;
    }

    const std::vector<GesturePattern>& items() const { return _items; }
    operator const std::vector<GesturePattern>&() const { return _items; }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const GesturePattern& operator[](size_t i) const { return _items[i]; }
    const GesturePattern& at(size_t i) const { return _items.at(i); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    // Grows with every change; 0 for a list never changed since it was made.
    uint64_t revision() const { return _revision; }

  private:
    std::vector<GesturePattern> _items;
    uint64_t _revision = 0;
};

template <>
struct FieldCodec<GesturePatternList> {
    static void Read(const json& j, GesturePatternList& list, ReadContext& ctx) {
        std::vector<GesturePattern> items;
        FieldCodec<std::vector<GesturePattern>>::Read(j, items, ctx);
        list = std::move(items);
    }
    static json Write(const GesturePatternList& list, WriteContext& ctx) {
        return FieldCodec<std::vector<GesturePattern>>::Write(list.items(), ctx);
    }
};

}  // namespace pp
