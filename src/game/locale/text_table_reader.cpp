/*
 * Loads a language's entries in two stages. LoadTextTable finds, reads and parses the resource and
 * gives up with nullopt if any of that fails or the root is not an array; ReadTextEntries then
 * walks the array and drops only the entries it cannot use. An empty array therefore gives an
 * empty list, which differs from nullopt.
 */
#include "game/locale/text_table_reader.h"

#include "engine/log.h"
#include "engine/resources.h"

namespace pp {
namespace {
std::string where(const std::string& file, size_t index) {
    return file + ": entry [" + std::to_string(index) + "]";
}
}  // namespace

std::vector<LocaleData> ReadTextEntries(const json& document, const std::string& file) {
    std::vector<LocaleData> entries;
    entries.reserve(document.size());
    // Elements are taken by position, so the document must be an array; LoadTextTable checks this
    // before calling.
    for (size_t i = 0; i < document.size(); ++i) {
        const json& e = document[i];
        if (!e.is_object()) {
            Log::Error(where(file, i) + ": expected an object with \"id\" and \"text\", found " +
                       JsonKindName(e) + "; skipped");
            continue;
        }
        auto id = e.find("id");
        if (id == e.end()) {
            Log::Warning(where(file, i) + ": no \"id\"; skipped");
            continue;
        }
        if (!id->is_string()) {
            Log::Error(where(file, i) + ": \"id\" must be a string, found " + JsonKindName(*id) +
                       "; skipped");
            continue;
        }
        // Starts with the blank text, so a missing "text" and one of the wrong type both keep it.
        LocaleData d(id->get<std::string>(), kBlankLocaleText);
        auto text = e.find("text");
        if (text != e.end()) {
            if (text->is_string())
                d.Text = text->get<std::string>();
            else
                Log::Error(where(file, i) + ": \"text\" of \"" + d.LocaleId +
                           "\" must be a string, found " + JsonKindName(*text) +
                           "; the English text is used");
        }
        entries.push_back(std::move(d));
    }
    return entries;
}

std::optional<std::vector<LocaleData>> LoadTextTable(const std::string& resourcePath) {
    std::string file = Resources::FindFile(resourcePath, {".json"});
    // A resource that does not exist is not logged, unlike one that is found but cannot be read.
    if (file.empty()) return std::nullopt;
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error(file + ": cannot be read");
        return std::nullopt;
    }
    json document;
    try {
        document = Resources::ParseJson(*text, file);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
    if (!document.is_array()) {
        Log::Error(file + ": the root must be an array of text entries, found " +
                   JsonKindName(document));
        return std::nullopt;
    }
    return ReadTextEntries(document, file);
}

}  // namespace pp
