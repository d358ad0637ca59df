// Whether the device reports a network at all. A desktop cannot tell cheaply, so it reports
// reachable and lets the web request decide; tests (and a host that knows better) set the
// answer.
#pragma once

#include <optional>

namespace pp {

struct NetworkReachability {
    static bool IsReachable();
    // Fixes the answer (nullopt returns to the default); cleared when the world is torn down.
    static void SetForTests(std::optional<bool> reachable);
};

}  // namespace pp
