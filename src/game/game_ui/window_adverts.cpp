/*
 * Notes each advert request before handing it on, so the list also holds the ones dropped for lack
 * of a manager. Readiness comes from a separate bound function.
 */
#include "game/game_ui/window_adverts.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/services/ads_manager.h"

namespace pp {

std::function<bool()> WindowAdverts::isInterstitialReady;

namespace {
std::vector<std::string>& requests() {
    static std::vector<std::string> list;
    static bool hooked = false;
    // The flag lets only the first call add the reset hook; without it every call would add
    // another.
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { list.clear(); });
    }
    return list;
}
}  // namespace

void WindowAdverts::RequestInterstitial(const std::string& source) {
    requests().push_back(source);
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowVideo(false, source);
    else
        Log::Info("No advert manager: the advert request " + source + " is dropped");
}

bool WindowAdverts::IsInterstitialReady() {
    requests();  // hooks the reset
    return isInterstitialReady && isInterstitialReady();
}

const std::vector<std::string>& WindowAdverts::Requests() {
    return requests();
}

}  // namespace pp
