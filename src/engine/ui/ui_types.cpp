#include "engine/ui/ui_types.h"

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"

namespace pp {

void RegisterUiTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Enum<Image::Type>("ImageType", {{"Simple", 0}, {"Filled", 1}});
    reg.Enum<Image::FillMethod>("FillMethod", {{"Horizontal", 0},
                                               {"Vertical", 1},
                                               {"Radial90", 2},
                                               {"Radial180", 3},
                                               {"Radial360", 4}});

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
    reg.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    reg.Component<RectMask>("RectMask");
    reg.Component<GraphicRaycaster>("GraphicRaycaster");
    reg.Component<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);
    reg.Component<Button>("Button").Base<Selectable>();
}

}  // namespace pp
