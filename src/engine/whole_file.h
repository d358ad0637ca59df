// Writing a whole file at once, honestly: a full disk often shows only when the file is
// flushed or closed, so both are checked, and a file that could not be written whole is
// removed rather than left behind short or empty.
#pragma once

#include <string>

namespace pp {

// false, with the system's reason in `problem` (and its error number in `errorNumber` when
// given), when any of `bytes` did not reach `file`.
bool WriteWholeFile(const std::string& file, const std::string& bytes, std::string& problem,
                    int* errorNumber = nullptr);

}  // namespace pp
