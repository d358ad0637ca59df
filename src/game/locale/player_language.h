// The language stored in the player record, which the locale service loads on creation.
#pragma once

#include <string>

namespace pp {

// The player record's language, or "" when none is stored or the player database is not
// open yet (the locale service then takes the device's system language).
std::string StoredPlayerLanguage();

}  // namespace pp
