// The game window's requests for non-rewarded adverts, named by where they are made
// ("before_level", "after_level", "hide_level_list"). They go to the advert manager, where
// such a request returns at once and shows nothing. Every request is also kept in a list that
// tests read; the list is cleared when the world is torn down.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pp {

struct WindowAdverts {
    static void RequestInterstitial(const std::string& source);
    // Whether a non-rewarded advert is ready: the advert manager's answer (none without one).
    static bool IsInterstitialReady();

    // The advert manager's readiness answer, bound by the composition root; unbound, never
    // ready.
    static std::function<bool()> isInterstitialReady;

    static const std::vector<std::string>& Requests();
};

}  // namespace pp
