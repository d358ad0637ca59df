#include "game/locale/player_language.h"

namespace pp {

// The player database is not part of the build yet; until it is, no language is stored.
std::string StoredPlayerLanguage() {
    return {};
}

}  // namespace pp
