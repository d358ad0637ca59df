// An opener that opens nothing and remembers what it was asked; installed for the lifetime of
// the object (the desktop opener comes back after it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/url_opener.h"

namespace pp {

class RecordingUrlOpener : public UrlOpener {
  public:
    std::vector<std::string> opened;
    bool succeed = true;
    bool OpenURL(const std::string& url, std::string& error) override {
        opened.push_back(url);
        if (!succeed) error = "the test refuses";
        return succeed;
    }
};

// Installs a recording opener and takes it out again.
struct RecordingUrlOpenerScope {
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    RecordingUrlOpenerScope() {
        UrlOpener::Install(opener);
        UrlOpener::ClearRequests();
    }
    ~RecordingUrlOpenerScope() { UrlOpener::Install(nullptr); }
    const std::vector<std::string>& opened() const { return opener->opened; }
};

}  // namespace pp
