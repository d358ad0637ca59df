// Lists of integers as text: "0,2,5". The player record keeps the opened pencil skins this way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pp {

struct StringParser {
    // The numbers in decimal, in order, joined by "," without spaces ("" for an empty list).
    static std::string IntListToString(const std::vector<int>& intList);

    // The numbers of a text written by IntListToString; white space around and inside the
    // pieces is ignored and a sign is allowed. Empty pieces (",,", a trailing ",") are
    // skipped; a piece that is not a whole number in the int range is skipped with a warning
    // naming it, so one damaged entry does not lose the others.
    static std::vector<int> StringToIntList(std::string_view line);
};

}  // namespace pp
