/*
 * Reports a network as reachable unless an answer has been fixed; the first access, read or write,
 * registers the world reset hook that clears it, once only.
 */
#include "platform/web/network_reachability.h"

#include "engine/world.h"

namespace pp {
namespace {
std::optional<bool>& fixed() {
    static std::optional<bool> value;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { value.reset(); });
    }
    return value;
}
}  // namespace

bool NetworkReachability::IsReachable() {
    return fixed().value_or(true);
}

void NetworkReachability::SetForTests(std::optional<bool> reachable) {
    fixed() = reachable;
}

}  // namespace pp
