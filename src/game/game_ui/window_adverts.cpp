#include "game/game_ui/window_adverts.h"

#include "engine/log.h"
#include "engine/world.h"

namespace pp {

std::function<void(const std::string&)> WindowAdverts::showInterstitial;
std::function<bool()> WindowAdverts::isInterstitialReady;

namespace {
std::vector<std::string>& requests() {
    static std::vector<std::string> list;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] {
            list.clear();
            WindowAdverts::showInterstitial = nullptr;
            WindowAdverts::isInterstitialReady = nullptr;
        });
    }
    return list;
}
}  // namespace

void WindowAdverts::RequestInterstitial(const std::string& source) {
    requests().push_back(source);
    if (showInterstitial)
        showInterstitial(source);
    else
        Log::Info("Non-rewarded advert request " + source);
}

bool WindowAdverts::IsInterstitialReady() {
    requests();  // hooks the reset
    return isInterstitialReady ? isInterstitialReady() : false;
}

const std::vector<std::string>& WindowAdverts::Requests() { return requests(); }

}  // namespace pp
