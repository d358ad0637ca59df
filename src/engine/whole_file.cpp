/*
 * Writes a byte string to a file and reports success only when write, flush and close all succeed.
 */
#include "engine/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pp {

bool WriteWholeFile(const std::string& file, const std::string& bytes, std::string& problem,
                    int* errorNumber) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        if (errorNumber) *errorNumber = errno;
        return problem = std::strerror(errno), false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    int err = errno;
    // The file is closed even after a failed write, but the earlier error is the one kept.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        // Guarantees a nonzero error number on failure.
        if (err == 0) err = EIO;
        if (errorNumber) *errorNumber = err;
        problem = std::strerror(err);
        std::remove(file.c_str());
    }
    return ok;
}

}  // namespace pp
