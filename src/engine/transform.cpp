/*
 * Keeps the object tree and computes positions, scales and rectangles from it on demand. Nothing
 * is cached, so a change to a parent shows in its descendants at the next read, and world values
 * come from recursion up the parents. The child and root lists hold shared pointers while the
 * parent link is a raw pointer, and attachTo changes both sides together. A rect object stores
 * anchors and an offset instead of a local position, so its place also depends on the parent's
 * rectangle.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace pp {

Transform* Transform::parent() const {
    return _parent ? &_parent->transform() : nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &_children[index]->transform();
}

// Picks the list by _parent, and returns it by reference, so edits to the result change the tree
// itself.
std::vector<std::shared_ptr<GameObject>>& Transform::siblings() const {
    if (_parent) return _parent->_transform._children;
    return _owner->world()._roots;
}

int Transform::GetSiblingIndex() const {
    auto& s = siblings();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == _owner) return static_cast<int>(i);
    // The list lacks this object: SetSiblingIndex then does nothing, and attachTo obtains the
    // shared pointer from the owner.
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& s = siblings();
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto self = s[cur];
    s.erase(s.begin() + cur);
    // Clamped after the removal, so the index counts only the other siblings: with three in all, 1
    // << 30 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so an object counts as its own child; SetParent relies on that to
    // refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

void Transform::attachTo(GameObject* parent, int index) {
    // siblings() follows _parent, so the object must leave the old list before _parent changes.
    // Meanwhile self keeps it alive.
    auto& from = siblings();
    int cur = GetSiblingIndex();
    std::shared_ptr<GameObject> self;
    if (cur >= 0) {
        self = from[cur];
        from.erase(from.begin() + cur);
    } else {
        self = std::static_pointer_cast<GameObject>(_owner->shared_from_this());
    }
    _parent = parent;
    auto& to = siblings();
    // An index out of range, such as the -1 from SetParent, appends.
    if (index < 0 || index > static_cast<int>(to.size())) index = static_cast<int>(to.size());
    to.insert(to.begin() + index, std::move(self));
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    SetParent(parent ? &parent->transform() : nullptr, worldPositionStays);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* p = parent ? parent->gameObject() : nullptr;
    if (p == _parent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + _owner->name + "' cannot become a child of its own descendant");
        return;
    }
    // Both values depend on the current parent, so they are read before the move.
    Vector3 worldPos = position();
    Vector3 lossy = lossyScale();
    attachTo(p, -1);
    if (worldPositionStays) {
        Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
        // A lossy scale of 2 under a parent scale of 4 gives a local 0.5. Under a parent scale of
        // 0 the lossy value is taken over undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        _localScale = {div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)};
        SetPosition(worldPos);
    }
    _owner->refreshActive();
}

void Transform::DetachChildren() {
    // Iterates over a copy, because each SetParent call erases from _children.
    auto kids = _children;
    for (auto& k : kids) k->transform().SetParent(static_cast<Transform*>(nullptr), true);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped, so "a//b" means "a/b" and an empty path returns this transform.
        // Among children of the same name the first wins, and a missing name ends the walk with
        // null.
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (auto& c : cur->_children)
                if (c->name == part) {
                    next = &c->transform();
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Rect Transform::parentRect() const {
    if (_parent) {
        const Transform& pt = _parent->transform();
        return pt._isRect ? pt.rect() : Rect{};
    }
    return _owner->world().canvasRect();
}

Vector2 Transform::size() const {
    if (!_isRect) return {};
    Rect pr = parentRect();
    // Anchors 0 to 1 in a parent 800 wide with a sizeDelta of -20 give a width of 780.
    return Vector2::Scale(pr.size(), _anchorMax - _anchorMin) + _sizeDelta;
}

void Transform::SetSize(Vector2 s) {
    Rect pr = parentRect();
    _sizeDelta = s - Vector2::Scale(pr.size(), _anchorMax - _anchorMin);
}

Rect Transform::rect() const {
    Vector2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

Vector3 Transform::localPosition() const {
    if (!_isRect) return _localPosition;
    Rect pr = parentRect();
    Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    // For a parent spanning -400 to 400 with both anchors at 0.5, ref is -400 + 800 * 0.5 = 0, so
    // an anchoredPosition of 10 gives 10.
    Vector2 ref = pr.min() + Vector2::Scale(pr.size(), anchor);
    Vector2 p = ref + _anchoredPosition;
    return {p.x, p.y, _localZ};
}

void Transform::SetLocalPosition(Vector3 p) {
    if (!_isRect) {
        _localPosition = p;
        return;
    }
    Vector3 cur = localPosition();
    // The anchor reference does not depend on _anchoredPosition, so shifting that by the
    // difference moves the local position by the same amount.
    _anchoredPosition += Vector2{p.x - cur.x, p.y - cur.y};
    _localZ = p.z;
}

Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->transform().lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 d = world - position();
    // An axis scaled to 0 has no inverse and yields 0.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Vector3 Transform::position() const {
    return _parent ? _parent->transform().TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(_parent ? _parent->transform().InverseTransformPoint(world) : world);
}

Rect Transform::worldRect() const {
    Rect r = rect();
    Vector3 p = position();
    Vector3 s = lossyScale();
    Rect w{p.x + r.x * s.x, p.y + r.y * s.y, r.width * s.x, r.height * s.y};
    // A negative scale mirrors the rectangle: x 50 with width -100 becomes x -50 with width 100.
    // GetWorldCorners needs this for its corner order.
    if (w.width < 0) {
        w.x += w.width;
        w.width = -w.width;
    }
    if (w.height < 0) {
        w.y += w.height;
        w.height = -w.height;
    }
    return w;
}

void Transform::GetWorldCorners(Vector3 out[4]) const {
    Rect w = worldRect();
    float z = position().z;
    out[0] = {w.xMin(), w.yMin(), z};
    out[1] = {w.xMin(), w.yMax(), z};
    out[2] = {w.xMax(), w.yMax(), z};
    out[3] = {w.xMax(), w.yMin(), z};
}

}  // namespace pp
