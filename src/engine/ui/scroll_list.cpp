/*
 * Scrolls a column of cells of differing heights while keeping views just for the cells in sight.
 * ReloadData asks the delegate for sizes and turns them into running offsets; everything later
 * works from those offsets and `_position`. Each Update lets the pointer change `_position`, then
 * a tween, spring or inertia, and layoutViews matches the live views to the result. Views
 * circulate between `_active` and the pool of their template, and the delegate fills them on the
 * way. ReloadData must run before any cell can appear, and again when the count or a height
 * changes.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/prefab.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace pp {
namespace {

// A critically damped spring towards `target` (the classic smooth-damp step).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when `elasticity` is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it, and stays stable for long frames. With smoothTime
    // 0.1 and dt 0.016, x is 0.32 and decay about 0.726, so a resting position 100 away ends the
    // step about 95.9 away.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

struct Pointer {
    int id = -1;
    bool began = false, held = false, ended = false;
    Vector2 screen;
};

// Touches take precedence over the mouse, and the first touch alone is read. The mouse keeps the
// id -1, which lets followPointer tell whether a later sample belongs to the press it is
// following.
Pointer readPointer(const InputState& in) {
    Pointer p;
    if (in.touchCount() > 0) {
        const Touch& t = in.touches().front();
        p.id = t.fingerId;
        p.screen = t.position;
        p.began = t.phase == TouchPhase::Began;
        p.ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.ended;
        return p;
    }
    p.screen = in.mousePosition();
    p.began = in.GetMouseButtonDown(0);
    p.held = in.GetMouseButton(0);
    p.ended = in.GetMouseButtonUp(0);
    return p;
}

}  // namespace

IScrollListDelegate* ScrollList::Delegate() const {
    return dynamic_cast<IScrollListDelegate*>(_delegate.get());
}

GameObject* ScrollList::content() const {
    GameObject* c = container.get();
    return c ? c : gameObject();
}

float ScrollList::ViewportSize() const {
    return transform().size().y;
}

float ScrollList::ScrollSize() const {
    return std::max(0.f, _contentSize - ViewportSize());
}

float ScrollList::clamped(float position) const {
    return std::clamp(position, 0.f, ScrollSize());
}

// An index out of range gives the nearest cell's offset, so jumps past the last cell land on it.
float ScrollList::CellOffset(int dataIndex) const {
    if (_offsets.empty()) return 0;
    return _offsets[std::clamp(dataIndex, 0, static_cast<int>(_offsets.size()) - 1)];
}

int ScrollList::PooledCellViewCount() const {
    int n = 0;
    for (auto& [id, views] : _pool) n += static_cast<int>(views.size());
    return n;
}

ScrollCellView* ScrollList::ActiveCellView(int dataIndex) const {
    for (const ActiveView& a : _active)
        if (a.dataIndex == dataIndex) return a.view.get();
    return nullptr;
}

// The view returned is in neither the pool nor `_active`; layoutViews records it once the delegate
// hands it back. Pooled views that were destroyed meanwhile are dropped on the way to a usable
// one.
ScrollCellView* ScrollList::GetCellView(ScrollCellView* cellTemplate) {
    if (!cellTemplate) return nullptr;
    const uint64_t id = cellTemplate->GetInstanceID();
    auto& pool = _pool[id];
    while (!pool.empty()) {
        Ref<ScrollCellView> v = pool.back();
        pool.pop_back();
        if (v && !v->IsDestroying()) return v.get();
    }
    GameObject* copy = Instantiate(cellTemplate->gameObject(), content());
    if (!copy) return nullptr;
    copy->SetActive(false);
    ScrollCellView* view = copy->GetComponent<ScrollCellView>();
    if (!view) return nullptr;
    // recycle files the view under this id, so it returns to the pool of the template it was
    // copied from.
    view->_templateId = id;
    _templates[id] = cellTemplate;
    ++_created;
    return view;
}

void ScrollList::recycle(ScrollCellView* view) {
    if (!view || view->IsDestroying()) return;
    view->gameObject()->SetActive(false);
    view->dataIndex = -1;
    view->cellIndex = -1;
    _pool[view->_templateId].push_back(view);
}

// Views are recycled before the sizes are cleared, as their data indices refer to the old data.
// With paddingTop 10, spacing 5 and heights 100 and 50, the offsets become 10 and 115 and the
// content ends at 165 plus paddingBottom.
void ScrollList::ReloadData(float scrollPositionFactor) {
    for (ActiveView& a : _active) recycle(a.view.get());
    _active.clear();
    _sizes.clear();
    _offsets.clear();
    IScrollListDelegate* d = Delegate();
    const int count = d ? std::max(0, d->GetNumberOfCells(*this)) : 0;
    float y = paddingTop;
    for (int i = 0; i < count; ++i) {
        // Negative heights count as 0. As long as spacing is not negative either, the offsets
        // never decrease, which the binary search in VisibleRange relies on.
        const float size = std::max(0.f, d->GetCellViewSize(*this, i));
        if (i > 0) y += spacing;
        _offsets.push_back(y);
        _sizes.push_back(size);
        y += size;
    }
    _contentSize = y + paddingBottom;
    _velocity = 0;
    _tweening = false;
    _dragging = false;
    _position = std::clamp(scrollPositionFactor, 0.f, 1.f) * ScrollSize();
    layoutViews();
    onScrolled.Raise();
}

void ScrollList::RefreshActiveCellViews() {
    for (ActiveView& a : _active) recycle(a.view.get());
    _active.clear();
    layoutViews();
}

void ScrollList::JumpToDataIndex(int dataIndex, float scrollerOffset, bool useSpacing) {
    float target = CellOffset(dataIndex) - scrollerOffset;
    if (!useSpacing && dataIndex > 0) target -= spacing;
    _velocity = 0;
    _tweening = false;
    _dragging = false;
    _position = clamped(target);
    layoutViews();
    onScrolled.Raise();
}

void ScrollList::TweenToDataIndex(int dataIndex, float seconds, float scrollerOffset) {
    if (seconds <= 0) return JumpToDataIndex(dataIndex, scrollerOffset);
    _velocity = 0;
    _dragging = false;
    _tweening = true;
    _tweenFrom = _position;
    // The target is clamped once here, so the tween itself never leaves the scroll range.
    _tweenTo = clamped(CellOffset(dataIndex) - scrollerOffset);
    _tweenTime = 0;
    _tweenDuration = seconds;
}

void ScrollList::SetScrollPosition(float position) {
    _velocity = 0;
    _tweening = false;
    _position = clamped(position);
    layoutViews();
    onScrolled.Raise();
}

// Cells that merely touch an edge of the viewport are not in view. With three cells of 100, no
// spacing, a viewport of 150 and position 100, the search starts at cell 1, and cell 2 (top 200,
// above the bottom at 250) is the last: {1, 2}.
std::pair<int, int> ScrollList::VisibleRange() const {
    if (_offsets.empty()) return {0, -1};
    const float top = _position, bottom = _position + ViewportSize();
    // The last cell whose top is at or above the viewport's top, then down to the bottom.
    auto it = std::upper_bound(_offsets.begin(), _offsets.end(), top);
    // Dragged above the start, or inside the top padding, no cell top lies at or before `top`; the
    // max then starts from cell 0.
    int first = std::max(0, static_cast<int>(it - _offsets.begin()) - 1);
    const int n = static_cast<int>(_offsets.size());
    while (first < n && _offsets[first] + _sizes[first] <= top) ++first;
    // Starting one before `first` makes the range empty (last < first) when no cell reaches into
    // the viewport.
    int last = first - 1;
    while (last + 1 < n && _offsets[last + 1] < bottom) ++last;
    return {first, last};
}

void ScrollList::layoutViews() {
    // Plain locals rather than a structured binding: lambdas below capture them, which
    // clang 14 (the fuzzing build's compiler) does not allow for bindings.
    const auto range = VisibleRange();
    const auto first = range.first, last = range.second;
    // Views that left the viewport go back to their pools before any new one is asked for,
    // so a steady scroll reuses them instead of making more.
    std::erase_if(_active, [&](ActiveView& a) {
        // An entry whose view was destroyed is dropped too, so the loop below asks for a
        // replacement.
        if (a.view && a.dataIndex >= first && a.dataIndex <= last) return false;
        recycle(a.view.get());
        return true;
    });
    IScrollListDelegate* d = Delegate();
    if (d && first <= last) {
        // `k` walks `_active` alongside `i`, which needs it sorted by data index. With 3, 4 and 5
        // live and 3 to 6 in view, just 6 is requested.
        size_t k = 0;
        for (int i = first; i <= last; ++i) {
            while (k < _active.size() && _active[k].dataIndex < i) ++k;
            if (k < _active.size() && _active[k].dataIndex == i) continue;
            ScrollCellView* view = d->GetCellView(*this, i, i - first);
            // A cell left empty gets no entry, so the delegate is asked for it again at the next
            // layout.
            if (!view) continue;
            view->dataIndex = i;
            view->cellIndex = i - first;
            if (!view->gameObject()->activeSelf()) view->gameObject()->SetActive(true);
            // Inserting at `k` keeps the order by data index, also when scrolling back brings in
            // cells before the live ones.
            _active.insert(_active.begin() + static_cast<long>(k), ActiveView{i, view});
            ++k;
        }
    }
    for (ActiveView& a : _active) {
        ScrollCellView* v = a.view.get();
        if (!v) continue;
        Transform& t = v->transform();
        t.MakeRect();
        // Anchors and pivot on the container's top edge make y the distance from there, negative
        // downwards. At position 100, a cell at offset 300 gets y -200.
        t.SetAnchorMin({0, 1});
        t.SetAnchorMax({1, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta({0, _sizes[a.dataIndex]});
        t.SetAnchoredPosition({0, _position - _offsets[a.dataIndex]});
    }
}

void ScrollList::Awake() {
    transform().MakeRect();
}

void ScrollList::OnDisable() {
    _pressed = _dragging = _tweening = false;
    _velocity = 0;
    // A position past an end is snapped back at once, without the spring and without raising
    // onScrolled.
    if (_position != clamped(_position)) {
        _position = clamped(_position);
        layoutViews();
    }
}

void ScrollList::followPointer(float dt) {
    const InputState& in = World::Current()->input();
    const Pointer p = readPointer(in);
    const float y = Camera::ScreenToWorld(p.screen).y;
    if (p.began) {
        const Vector2 world = Camera::ScreenToWorld(p.screen);
        Graphic* top = EventSystem::RaycastTop(p.screen);
        // A graphic on top blocks the press unless it belongs to this list, so buttons inside
        // cells can still start a drag.
        const bool covered = top && !top->transform().IsChildOf(&transform());
        if (transform().worldRect().Contains(world) && !covered) {
            _pressed = true;
            _dragging = false;
            _tweening = false;
            _pointerId = p.id;
            _pressY = _lastY = y;
            _velocity = 0;
        }
    }
    if (_pressed && p.id == _pointerId && (p.held || p.ended)) {
        if (!_dragging && std::abs(y - _pressY) > dragThreshold) {
            _dragging = true;
            EventSystem::CancelPress(_pointerId);
            // Measuring from here rather than from the press keeps the content from jumping by
            // dragThreshold when the drag starts.
            _lastY = y;
        }
        if (_dragging) {
            float dy = y - _lastY;
            // Past an end the content follows at half speed.
            if (_position + dy < 0 || _position + dy > ScrollSize()) dy *= 0.5f;
            // World y grows upwards, so a pointer moving up increases the position and shows later
            // cells.
            _position += dy;
            if (dt > 0) {
                const float frameVelocity = dy / dt;
                // Smooths the velocity over several frames, so one uneven sample before release
                // does not decide the throw. At dt 0.016 it moves 16% of the way to this frame's
                // velocity.
                _velocity += (frameVelocity - _velocity) * std::min(1.f, dt * 10);
            }
            _lastY = y;
        }
    }
    if (_pressed && (p.ended || !p.held)) {
        _pressed = false;
        if (_dragging && !inertia) _velocity = 0;
        _dragging = false;
    }

    const Vector2 wheel = in.mouseScrollDelta();
    if (wheel.y != 0 && in.touchCount() == 0 &&
        transform().worldRect().Contains(Camera::ScreenToWorld(in.mousePosition()))) {
        _velocity = 0;
        _tweening = false;
        _position = clamped(_position - wheel.y * wheelStep);
    }
}

// One motion applies per frame: a tween first, then the spring when past an end, and otherwise
// inertia. A drag suspends all three.
void ScrollList::move(float dt) {
    if (_dragging || dt <= 0) return;
    if (_tweening) {
        _tweenTime += dt;
        const float u = std::min(1.f, _tweenTime / _tweenDuration);
        // Cubic ease-out: halfway through the time, u = 0.5 gives 0.875 of the distance.
        const float ease = 1 - (1 - u) * (1 - u) * (1 - u);
        _position = _tweenFrom + (_tweenTo - _tweenFrom) * ease;
        if (u >= 1) _tweening = false;
        return;
    }
    const float bound = clamped(_position);
    if (_position != bound) {
        // The spring starts from the velocity left by the drag or inertia, so a fast throw carries
        // on past the end before it returns.
        _position = smoothDamp(_position, bound, _velocity, elasticity, dt);
        if (std::abs(_position - bound) < 0.5f) {
            _position = bound;
            _velocity = 0;
        }
        return;
    }
    if (std::abs(_velocity) < 1) {
        _velocity = 0;
        return;
    }
    _position += _velocity * dt;
    // Raising the rate to dt makes the slowdown independent of frame rate. At 0.135, a velocity of
    // 1000 glides about 500 units in all.
    _velocity *= std::pow(decelerationRate, dt);
}

void ScrollList::Update() {
    const float dt = Time::unscaledDeltaTime();
    // Taken before the pointer is read, so drag, wheel and animation together raise onScrolled at
    // most once here, after the views are in place.
    const float before = _position;
    followPointer(dt);
    move(dt);
    layoutViews();
    if (_position != before) onScrolled.Raise();
}

}  // namespace pp
