// The game window's requests for non-rewarded adverts, named by where they are made
// ("before_level", "after_level", "hide_level_list"). Such a request returns at once and shows
// nothing; it goes to the advert manager, which reports it. Every request is also kept in a
// list that tests read; the list is cleared when the world is torn down.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pp {

struct WindowAdverts {
    static void RequestInterstitial(const std::string& source);
    // Whether a non-rewarded advert is ready.
    static bool IsInterstitialReady();

    // Where requests go and where readiness comes from; the advert manager binds them. Unset,
    // a request is only logged and no advert is ever ready. Cleared when the world is torn down.
    static std::function<void(const std::string& source)> showInterstitial;
    static std::function<bool()> isInterstitialReady;

    static const std::vector<std::string>& Requests();
};

}  // namespace pp
