// A fresh, empty folder for one test, removed afterwards. With UserDBManager::InitForTests it
// gives a test its own player database:
//
//   World w;
//   TempDataDir dir;
//   ASSERT_TRUE(UserDBManager::InitForTests(dir.path));
//   UserDBManager::user->Current().keyCount = SafeInt(5);
//
// The database is closed and the manager forgotten when the world is torn down.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/io/background_file_writer.h"

namespace pp {

struct TempDataDir {
    std::string path;
    TempDataDir() {
        static std::atomic<int> counter{0};
        path = (std::filesystem::temp_directory_path() /
                ("pp_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                   .string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDataDir() {
        // Writes queued by the test (analytics, logs) would otherwise land after the removal
        // and create the folder again.
        BackgroundFileWriter::Get().WaitIdle();
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
};

}  // namespace pp
