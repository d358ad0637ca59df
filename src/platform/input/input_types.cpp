/*
 * Adds FingerInput to the type registry as a component under its name.
 */
#include "platform/input/input_types.h"

#include "engine/type_registry.h"
#include "platform/input/finger_input.h"

namespace pp {

void RegisterInputTypes() {
    TypeRegistry::Get().Component<FingerInput>("FingerInput");
}

}  // namespace pp
