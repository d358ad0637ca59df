/*
 * Describes the interface components to the type registry: the names of their enum values, and for
 * each component the fields that content can refer to by name. Enums and Rect are registered
 * first, then the components that have fields of those types. A base such as Graphic or Selectable
 * comes before the types that name it as their base.
 */
#include "engine/ui/ui_types.h"

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"

namespace pp {

void RegisterUiTypes() {
    auto& reg = TypeRegistry::Get();
    // The text names and numbers form the content's vocabulary; renaming or renumbering an entry
    // changes what existing content means.
    reg.Enum<Image::Type>("ImageType", {{"Simple", 0}, {"Filled", 1}});
    reg.Enum<Image::FillMethod>(
        "FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});

    // The numbers combine like flags: Bold 1 plus Italic 2 gives BoldItalic 3.
    reg.Enum<FontStyles>("FontStyles",
                         {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldItalic", 3}});
    // Numbered row by row over a three by three grid, so a value is row * 3 + column: Center is 1
    // * 3 + 1 = 4 and BottomLeft is 2 * 3 + 0 = 6.
    reg.Enum<TextAlignment>("TextAlignment", {{"TopLeft", 0},
                                              {"Top", 1},
                                              {"TopRight", 2},
                                              {"Left", 3},
                                              {"Center", 4},
                                              {"Right", 5},
                                              {"BottomLeft", 6},
                                              {"Bottom", 7},
                                              {"BottomRight", 8}});

    // Rect is a plain record that other code may need too, so it is registered only when the
    // registry does not know it yet.
    if (!reg.Find(typeid(Rect)))
        reg.Record<Rect>("Rect")
            .Field("x", &Rect::x)
            .Field("y", &Rect::y)
            .Field("width", &Rect::width)
            .Field("height", &Rect::height);

    // Holds the fields shared by the graphic types below, which therefore list only their own.
    reg.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    reg.Component<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    // The size limits are separate fields from fontSize and stand beside the auto sizing switch.
    reg.Component<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("material", &Text::material)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("enableAutoSizing", &Text::enableAutoSizing)
        .Field("fontSizeMin", &Text::fontSizeMin)
        .Field("fontSizeMax", &Text::fontSizeMax)
        .Field("alignment", &Text::alignment)
        .Field("enableWordWrapping", &Text::enableWordWrapping)
        .Field("lineSpacing", &Text::lineSpacing);
    reg.Component<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);
    reg.Component<UILineRenderer>("UILineRenderer")
        .Base<Graphic>()
        .Field("points", &UILineRenderer::points)
        .Field("lineThickness", &UILineRenderer::lineThickness)
        .Field("relativeSize", &UILineRenderer::relativeSize)
        .Field("lineList", &UILineRenderer::lineList)
        .Field("roundJoins", &UILineRenderer::roundJoins);
    // These three values are what GroupState::Of combines from an object up to its root.
    reg.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // Registered without fields of its own: the mask's area is the world rectangle of its object's
    // transform.
    reg.Component<RectMask>("RectMask");
    // Has no fields here either; the hit walk looks only at whether it is present and enabled.
    reg.Component<GraphicRaycaster>("GraphicRaycaster");
    reg.Component<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);
    // Adds no fields to those of Selectable.
    reg.Component<Button>("Button").Base<Selectable>();
    reg.Component<ScrollCellView>("ScrollCellView");
    reg.Component<ScrollList>("ScrollList")
        .Field("container", &ScrollList::container)
        .Field("spacing", &ScrollList::spacing)
        .Field("paddingTop", &ScrollList::paddingTop)
        .Field("paddingBottom", &ScrollList::paddingBottom)
        .Field("inertia", &ScrollList::inertia)
        .Field("decelerationRate", &ScrollList::decelerationRate)
        .Field("elasticity", &ScrollList::elasticity)
        .Field("dragThreshold", &ScrollList::dragThreshold)
        .Field("wheelStep", &ScrollList::wheelStep);
}

}  // namespace pp
