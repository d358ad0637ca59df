// Opening links (mail, web pages, store pages) with whatever the device opens them with.
//
// The game asks UrlOpener::Open, which hands the link to the installed opener and keeps a
// record of every request and its outcome (the playtest dump shows it). The desktop opener
// goes through SDL, but first checks that something can open a link at all: SDL reports
// success even when no opener is installed or there is no display, so on its own it would
// tell the player a page opened when nothing happened. Tests install a recording opener.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pp {

class UrlOpener {
  public:
    struct Request {
        std::string url;
        bool opened = false;
        std::string error;  // why it did not open
    };

    virtual ~UrlOpener() = default;
    // Opens `url`; false, with the reason in `error`, when it cannot be opened.
    virtual bool OpenURL(const std::string& url, std::string& error) = 0;

    // Opens through the installed opener (the desktop one unless replaced); logs a failure.
    static bool Open(const std::string& url, std::string* error = nullptr);
    // Replaces the opener (null puts the desktop one back).
    static void Install(std::shared_ptr<UrlOpener> opener);
    // Every request since the process started (or since ClearRequests), oldest first.
    static const std::vector<Request>& Requests();
    static void ClearRequests();
};

// SDL's opener, after checking that there is a display and, on Linux, an xdg-open to call.
class DesktopUrlOpener : public UrlOpener {
  public:
    bool OpenURL(const std::string& url, std::string& error) override;
};

}  // namespace pp
