// Registers the content types of the localisation subsystem.
#pragma once

namespace pp {
void RegisterLocaleTypes();
}
