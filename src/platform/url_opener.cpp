/*
 * Passes each link to the installed opener and records the outcome in a process-wide list. Open
 * does not decide itself whether a link can be opened: it relies on the opener's result and error
 * text, logs a failure, and then stores the request. The desktop opener runs its checks from cheap
 * to final, leaving SDL's call for last.
 */
#include "platform/url_opener.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include <SDL.h>

#include "engine/log.h"

namespace pp {
namespace {

std::shared_ptr<UrlOpener>& installed() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<DesktopUrlOpener>();
    return opener;
}

std::vector<UrlOpener::Request>& requests() {
    static std::vector<UrlOpener::Request> r;
    return r;
}

// Whether an executable of this name lies on PATH.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry is skipped, so the current directory is not searched through it.
        if (dir.empty()) continue;
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace

bool DesktopUrlOpener::OpenURL(const std::string& url, std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string video = driver ? driver : "";
    if (video.empty() || video == "dummy" || video == "offscreen") {
        error = "there is no display to open links on";
        return false;
    }
#if defined(__linux__)
    // Either variable is enough, since X11 sets one and Wayland the other.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "there is no display to open links on";
        return false;
    }
    if (!onPath("xdg-open")) {
        error = "no program to open links with (xdg-open is not installed)";
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool UrlOpener::Open(const std::string& url, std::string* error) {
    Request r{url, false, {}};
    // This copy of the pointer keeps the opener alive through the call, even if Install replaces
    // it meanwhile.
    std::shared_ptr<UrlOpener> opener = installed();
    r.opened = opener && opener->OpenURL(url, r.error);
    if (!r.opened) Log::Warning("Cannot open " + url + ": " + r.error);
    if (error) *error = r.error;
    // Stored after the attempt, so the record carries its result, failed or not.
    requests().push_back(r);
    return r.opened;
}

void UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    installed() = opener ? std::move(opener) : std::make_shared<DesktopUrlOpener>();
}

const std::vector<UrlOpener::Request>& UrlOpener::Requests() {
    return requests();
}

void UrlOpener::ClearRequests() {
    requests().clear();
}

}  // namespace pp
