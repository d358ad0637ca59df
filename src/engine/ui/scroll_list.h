// A virtualised vertical scrolling list. The list asks a delegate how many cells there are,
// how tall each one is and, for every cell that comes into view, for a view to show it; views
// are made from templates and recycled, so however long the data only the cells in view (and
// at most one being scrolled in) have live views.
//
// How it works, once per frame (Update):
//   1. The pointer: a press that lands inside the list's rectangle (and is not covered by
//      something drawn above the list) is followed. Once it has moved further than
//      dragThreshold it becomes a drag: the press is taken back from the control under it (no
//      click), and the content follows the pointer. Released, the content keeps the drag's
//      velocity and slows by decelerationRate (the share of velocity left after a second).
//      Dragged past an end, the content moves at half speed; let go there, it springs back in
//      about `elasticity` seconds. The mouse wheel scrolls by wheelStep per notch, clamped.
//   2. The views: views of cells that left the viewport go back to their template's pool
//      (deactivated, kept as children of the container); the delegate is asked for a view for
//      every cell that entered, and takes one with GetCellView(template), which reuses a
//      pooled view of that template or makes a copy of it.
//   3. Every live view is placed at its cell's offset, full width, at the cell's height.
//
// Positions: scrollPosition is the distance in canvas units from the top of the content to
// the top of the viewport, 0 at the start and ScrollSize() at the end.
#pragma once

#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace pp {

class ScrollList;

// A view of one cell. Views keep their component between uses; SetData-like filling is the
// delegate's business.
class ScrollCellView : public Behaviour {
  public:
    // The data index the view shows now, -1 while it waits in the pool.
    int dataIndex = -1;
    // The index of the cell among those in view when it was made visible.
    int cellIndex = -1;

  private:
    friend class ScrollList;
    uint64_t _templateId = 0;
};

// What the list asks. The delegate is a component (it is held by a weak handle).
class IScrollListDelegate {
  public:
    virtual ~IScrollListDelegate() = default;
    virtual int GetNumberOfCells(ScrollList& list) = 0;
    // The cell's height in canvas units.
    virtual float GetCellViewSize(ScrollList& list, int dataIndex) = 0;
    // A view for the cell (take it with list.GetCellView), or null to leave the cell empty.
    virtual ScrollCellView* GetCellView(ScrollList& list, int dataIndex, int cellIndex) = 0;
};

class ScrollList : public Behaviour {
  public:
    // The object the views are placed in; the list's own object when not set.
    Ref<GameObject> container;
    float spacing = 0;  // between cells
    float paddingTop = 0;
    float paddingBottom = 0;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    float elasticity = 0.1f;          // seconds to spring back from past an end
    float dragThreshold = 12;         // canvas units before a press becomes a drag
    float wheelStep = 120;            // canvas units per wheel notch

    // Raised after the scroll position changed (by the pointer, the wheel, inertia or a jump).
    Event<> onScrolled;

    template <class D>
    void SetDelegate(D* d) {
        static_assert(std::is_base_of_v<Component, D> && std::is_base_of_v<IScrollListDelegate, D>);
        _delegate = static_cast<Component*>(d);
    }
    IScrollListDelegate* Delegate() const;

    // A view made from `cellTemplate`: a pooled one of the same template, or a new copy. The
    // view is a child of the container and inactive; the caller fills and activates it.
    ScrollCellView* GetCellView(ScrollCellView* cellTemplate);

    // Asks the delegate again for the cell count and sizes, recycles every view and shows the
    // list at `scrollPositionFactor` (0 the start, 1 the end) of its scroll range.
    void ReloadData(float scrollPositionFactor = 0);
    // Brings every view in sight back through the delegate, keeping the position.
    void RefreshActiveCellViews();
    // Puts the top of cell `dataIndex` at the top of the viewport (moved down by
    // scrollerOffset), clamped to the scroll range; without useSpacing the spacing above
    // the cell is shown too. Stops any drag or inertia.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, bool useSpacing = true);
    // The same, animated over `seconds` with an ease-out.
    void TweenToDataIndex(int dataIndex, float seconds, float scrollerOffset = 0);

    float scrollPosition() const { return _position; }
    void SetScrollPosition(float position);  // clamped
    float ScrollSize() const;                // the largest scroll position
    float ViewportSize() const;
    float ContentSize() const { return _contentSize; }
    float velocity() const { return _velocity; }
    bool IsDragging() const { return _dragging; }
    int NumberOfCells() const { return static_cast<int>(_sizes.size()); }
    // The top offset of a cell in the content (canvas units).
    float CellOffset(int dataIndex) const;

    // --- counts, for tests and benchmarks ---
    int ActiveCellViewCount() const { return static_cast<int>(_active.size()); }
    int PooledCellViewCount() const;
    int CreatedCellViewCount() const { return _created; }
    // The live view of a data index, or null.
    ScrollCellView* ActiveCellView(int dataIndex) const;
    // The data indices in view, first to last (empty when there is nothing).
    std::pair<int, int> VisibleRange() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    GameObject* content() const;
    void followPointer(float dt);
    void move(float dt);
    void recycle(ScrollCellView* view);
    void layoutViews();
    float clamped(float position) const;

    Ref<Component> _delegate;
    std::vector<float> _sizes, _offsets;
    float _contentSize = 0;
    float _position = 0;
    float _velocity = 0;  // canvas units per second, positive scrolls towards the end

    struct ActiveView {
        int dataIndex;
        Ref<ScrollCellView> view;
    };
    std::vector<ActiveView> _active;  // ordered by data index
    std::map<uint64_t, std::vector<Ref<ScrollCellView>>> _pool;
    std::map<uint64_t, Ref<ScrollCellView>> _templates;
    int _created = 0;

    // pointer
    bool _pressed = false, _dragging = false;
    int _pointerId = -1;
    float _pressY = 0, _lastY = 0;
    // tween
    bool _tweening = false;
    float _tweenFrom = 0, _tweenTo = 0, _tweenTime = 0, _tweenDuration = 0;
};

}  // namespace pp
