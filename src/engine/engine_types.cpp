#include "engine/engine_types.h"

namespace pp {

void RegisterEngineTypes() {}

}  // namespace pp
