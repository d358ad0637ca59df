/*
 * Ties the content field names of the two localized text components to their C++ members;
 * defaultLinkedSizes is left out because it is filled at run time, and the legacy component adds
 * no fields here.
 */
#include "game/locale/locale_types.h"

#include "engine/type_registry.h"
#include "game/locale/localized_item.h"

namespace pp {

void RegisterLocaleTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Component<LocalizedItem>("LocalizedItem")
        .Field("stringId", &LocalizedItem::stringId)
        .Field("format", &LocalizedItem::format)
        .Field("values", &LocalizedItem::values)
        .Field("linkedFontSizeItems", &LocalizedItem::linkedFontSizeItems)
        .Field("textField", &LocalizedItem::textField);
    reg.Component<LegacyLocalizedItem>("LegacyLocalizedItem").Base<LocalizedItem>();
}

}  // namespace pp
