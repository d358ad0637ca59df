// Position, scale and (for interface objects) the rect layout of a game object, plus its place
// in the tree. Interface objects lay themselves out inside their parent's rectangle:
//   own size      = parent size * (anchorMax - anchorMin) + sizeDelta
//   localPosition = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//                   + anchoredPosition
// and the local rectangle is (-pivot * size, size), so (0, 0) is the pivot. World positions
// add each parent's localPosition scaled by the parent's lossy scale; there is no rotation
// except a z angle that only drawing uses.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"

namespace pp {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : _owner(owner) {}

    GameObject* gameObject() const { return _owner; }
    GameObject* parentObject() const { return _parent; }
    Transform* parent() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // Index among the parent's children (or among the world's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves the object under a new parent (null: a root of the world). With
    // worldPositionStays the world position and lossy scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Detaches every child to the world's roots; the child count drops to 0 at once.
    void DetachChildren();
    bool IsChildOf(const Transform* other) const;
    Transform* Find(const std::string& path) const;

    // --- positions ---
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    Vector3 lossyScale() const;
    float localEulerZ() const { return _eulerZ; }
    void SetLocalEulerZ(float deg) { _eulerZ = deg; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // --- rect transform ---
    bool isRect() const { return _isRect; }
    void MakeRect() { _isRect = true; }
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetPivot(Vector2 v) { _pivot = v; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    // The size the layout gives this object.
    Vector2 size() const;
    void SetSize(Vector2 size);
    // The local rectangle, relative to the pivot.
    Rect rect() const;
    // The rectangle in world space (canvas units, origin at the screen centre, y up).
    Rect worldRect() const;
    // The four world corners: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 out[4]) const;

  private:
    friend class GameObject;
    friend class World;
    Rect parentRect() const;
    void attachTo(GameObject* parent, int index);
    std::vector<std::shared_ptr<GameObject>>& siblings() const;

    GameObject* _owner;
    GameObject* _parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> _children;

    bool _isRect = false;
    Vector3 _localPosition;  // used when the object has no rect
    float _localZ = 0;       // z of a rect object
    Vector3 _localScale{1, 1, 1};
    float _eulerZ = 0;
    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition, _sizeDelta{100, 100};
};

}  // namespace pp
