/*
 * Walks the object tree recursively, once to draw and once to collect the graphics under a point.
 * Both walks read an object's own groups and masks first, then handle its graphics, then its
 * children. Drawing keeps the inherited state on the painter's stacks, while hit testing passes it
 * down by value. GroupState goes the other way, from one object up to its root.
 */
#include "engine/ui/ui_tree.h"

#include "engine/component.h"
#include "engine/render/painter.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "engine/world.h"

namespace pp {
namespace {

void drawObject(GameObject* go, Painter& p) {
    if (!go->activeSelf()) return;
    // Counted so that the object pops exactly what it pushed and its siblings start from the
    // parent's state.
    int alphaPushes = 0, clipPushes = 0;
    for (auto& c : go->components()) {
        Component* comp = c.get();
        if (comp->IsDestroying()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp); g && g->enabled()) {
            p.PushAlpha(g->alpha);
            ++alphaPushes;
        } else if (auto* m = dynamic_cast<RectMask*>(comp); m && m->enabled()) {
            p.PushClip(go->transform().worldRect());
            ++clipPushes;
        }
    }
    // At zero alpha the graphics and the whole subtree are skipped, yet the pops below still run.
    if (p.alpha() > 0) {
        for (auto& c : go->components()) {
            if (c->IsDestroying()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->OnDraw(p);
        }
        Transform& t = go->transform();
        for (int i = 0; i < t.childCount(); ++i) drawObject(t.GetChild(i)->gameObject(), p);
    }
    for (int i = 0; i < clipPushes; ++i) p.PopClip();
    for (int i = 0; i < alphaPushes; ++i) p.PopAlpha();
}

struct HitState {
    bool raycast = true;
    bool blocks = true;
};

// `st` is a copy: changes made here reach the children but not the siblings.
void raycastObject(GameObject* go, Vector2 pt, HitState st, std::vector<Graphic*>& hits) {
    if (!go->activeSelf()) return;
    for (auto& c : go->components()) {
        Component* comp = c.get();
        if (comp->IsDestroying()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp); g && g->enabled()) {
            st.blocks = st.blocks && g->blocksRaycasts;
        } else if (auto* r = dynamic_cast<GraphicRaycaster*>(comp)) {
            // The nearest raycaster decides, so an enabled one turns hits back on below a disabled
            // one; a group that blocks nothing cannot be overridden further down.
            st.raycast = r->enabled();
        } else if (auto* m = dynamic_cast<RectMask*>(comp); m && m->enabled()) {
            // A point outside the mask rules out this object's own graphics as well as its
            // children.
            if (!go->transform().worldRect().Contains(pt)) return;
        }
    }
    if (st.raycast && st.blocks)
        for (auto& c : go->components()) {
            if (c->IsDestroying()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c.get());
                g && g->enabled() && g->raycastTarget && g->IsRaycastLocationValid(pt))
                hits.push_back(g);
        }
    Transform& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i)
        raycastObject(t.GetChild(i)->gameObject(), pt, st, hits);
}

}  // namespace

void DrawInterface(World& world, Painter& painter) {
    for (GameObject* root : world.roots()) drawObject(root, painter);
}

std::vector<Graphic*> RaycastAll(World& world, Vector2 pt) {
    std::vector<Graphic*> hits;
    for (GameObject* root : world.roots()) raycastObject(root, pt, {}, hits);
    // Hits were gathered in draw order, so A, B, C is returned as C, B, A.
    return {hits.rbegin(), hits.rend()};
}

GroupState GroupState::Of(const GameObject* object) {
    GroupState s;
    for (const GameObject* g = object; g; g = g->transform().parentObject()) {
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            // Alphas multiply up the tree (0.5 inside 0.5 gives 0.25), while a single false flag
            // settles its result.
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
        }
    }
    return s;
}

}  // namespace pp
