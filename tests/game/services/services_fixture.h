// A fresh player data folder per test, the game's types registered and the console quiet.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/game_types.h"
#include "platform/io/background_file_writer.h"
#include "platform/platform.h"

namespace pp::test {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        Log::ClearHistory();
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a '/', which would nest the folder and leave its
        // parent behind after the test.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        _dir = std::filesystem::temp_directory_path() /
               ("pp_services_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(_dir);
        Platform::SetDataDir(_dir.string());
    }
    void TearDown() override {
        BackgroundFileWriter::Get().WaitIdle();
        std::filesystem::remove_all(_dir);
    }

    // The JSON lines of a file in the data folder, once every queued write has landed.
    std::vector<nlohmann::ordered_json> JsonLines(const std::string& relative) {
        BackgroundFileWriter::Get().WaitIdle();
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(_dir / relative);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    // The whole text of a file in the data folder, once every queued write has landed.
    std::string FileText(const std::string& relative) {
        BackgroundFileWriter::Get().WaitIdle();
        std::ifstream in(_dir / relative);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path _dir;
};

}  // namespace pp::test
