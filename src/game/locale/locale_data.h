// One text of one language: its id and the text.
#pragma once

#include <string>

namespace pp {

struct LocaleData {
    std::string LocaleId;
    std::string Text;

    LocaleData() = default;
    LocaleData(std::string id, std::string text) : LocaleId(std::move(id)), Text(std::move(text)) {}

    std::string ToString() const { return "[id=" + LocaleId + ", Text=" + Text + "]"; }
};

}  // namespace pp
