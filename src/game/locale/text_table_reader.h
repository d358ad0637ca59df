// Reads one language's text resource: a JSON array of entries {"id": "...", "text": "..."},
// taken in order. An entry without "id" is skipped; an entry without "text" gets the text " "
// (one space), which makes lookups fall back to English. Faults in the content are logged
// as errors naming the file and the entry's index, and the rest of the file is still read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/type_registry.h"
#include "game/locale/locale_data.h"

namespace pp {

// The text given to an entry whose text is missing or unusable.
inline constexpr const char* kBlankLocaleText = " ";

// The entries of a parsed text document. `file` names the document in error messages.
std::vector<LocaleData> ReadTextEntries(const json& document, const std::string& file);

// The entries of the text resource at `resourcePath` ("Localization/text_EN"): none when the
// resource does not exist or cannot be read as a whole (bad JSON, a root that is not an
// array; logged).
std::optional<std::vector<LocaleData>> LoadTextTable(const std::string& resourcePath);

}  // namespace pp
