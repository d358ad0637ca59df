/*
 * Finds the texts and buttons of a window that a later part of it draws over. collect walks each
 * direct child of the window and appends what is visible, with its clipped rectangle, to one list
 * in drawing order; FindCoveredControls then compares each text or button graphic with the entries
 * after it. A later place in the list means on top, so the walk has to keep to the real drawing
 * order.
 */
#include "game/tools/covered_controls.h"

#include <algorithm>
#include <optional>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace pp {
namespace {

struct Drawn {
    Graphic* graphic;
    Rect rect;
    int part;
    bool needed;  // a text or the graphic of a control
};

// The overlap must exceed one unit in both directions. Masks use the same test, so a graphic with
// only a sliver left inside its mask is dropped.
std::optional<Rect> intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    // Shapes that only touch along an edge do not cover each other.
    if (x1 - x0 <= 1 || y1 - y0 <= 1) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Where a text's lines are drawn in its box (as Text::OnDraw places them).
Rect textBlock(Text& t) {
    const Rect box = t.worldRect();
    const Vector2 size = t.textBounds();
    // The alignment is read as row * 3 + column, with rows from the top and columns from the left:
    // 5 gives row 1, column 2, the middle right.
    const int a = static_cast<int>(t.alignment), col = a % 3, row = a / 3;
    const float top = row == 0   ? box.yMax()
                      : row == 1 ? box.center().y + size.y / 2
                                 : box.yMin() + size.y;
    const float left = col == 0   ? box.x
                       : col == 1 ? box.center().x - size.x / 2
                                  : box.xMax() - size.x;
    return {left, top - size.y, size.x, size.y};
}

// The same walk as the drawing: depth first in sibling order, canvas groups multiply the
// alpha, masks clip.
void collect(GameObject* go, float alpha, std::optional<Rect> clip, int part,
             std::vector<Drawn>& out) {
    if (!go->activeSelf()) return;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
        if (g->enabled()) alpha *= g->alpha;
    if (alpha <= 0) return;
    for (RectMask* m : go->GetComponents<RectMask>()) {
        if (!m->enabled()) continue;
        const Rect r = go->transform().worldRect();
        // Nested masks narrow the clip further. Clip and alpha are passed by value, so the change
        // reaches this object's descendants but not its siblings.
        clip = clip ? intersect(*clip, r) : std::optional<Rect>(r);
        if (!clip) return;
    }
    const bool control = go->GetComponent<Button>() != nullptr;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->enabled() || g->color.a * alpha <= 0.01f) continue;
        auto* text = dynamic_cast<Text*>(g);
        if (text && text->text.empty()) continue;
        std::optional<Rect> r = text ? textBlock(*text) : g->worldRect();
        if (clip && r) r = intersect(*r, *clip);
        if (r) out.push_back({g, *r, part, text != nullptr || control});
    }
    Transform& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i)
        collect(t.GetChild(i)->gameObject(), alpha, clip, part, out);
}

}  // namespace

std::vector<CoveredControl> FindCoveredControls(GameObject& window) {
    std::vector<Drawn> drawn;
    if (!window.activeInHierarchy()) return {};
    // The walk starts below the window, so the alpha of its groups has to be brought in here.
    // Graphics on the window object itself belong to no part and are not collected.
    const float alpha = GroupState::Of(&window).alpha;
    Transform& t = window.transform();
    for (int i = 0; i < t.childCount(); ++i)
        collect(t.GetChild(i)->gameObject(), alpha, std::nullopt, i, drawn);
    std::vector<CoveredControl> found;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].needed) continue;
        // Starting after i leaves only graphics drawn later; the part test then drops those of the
        // same part.
        for (size_t j = i + 1; j < drawn.size(); ++j)
            if (drawn[j].part > drawn[i].part && intersect(drawn[i].rect, drawn[j].rect)) {
                found.push_back({drawn[i].graphic->gameObject()->Path(),
                                 drawn[j].graphic->gameObject()->Path()});
                // The first cover found is enough, so each text or control graphic is reported at
                // most once.
                break;
            }
    }
    return found;
}

}  // namespace pp
