#include "game/locale/locale_types.h"

namespace pp {

// The locale service itself is code, not content; the text components register here.
void RegisterLocaleTypes() {}

}  // namespace pp
