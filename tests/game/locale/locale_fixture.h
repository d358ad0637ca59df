// A resources root of its own for locale tests: text files are written per test, the system
// language is forced, and a fresh world per test gives a fresh locale service.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/locale/locale_service.h"
#include "platform/system_language.h"

namespace pp {

class LocaleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _root = std::filesystem::path(PP_BINARY_DIR) / "locale_test" /
                (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Localization");
        Resources::SetRoot(_root.string());
        Log::SetEcho(false);
        Log::ClearHistory();
        SystemLanguage::Force("English");
    }
    void TearDown() override {
        _world.reset();
        SystemLanguage::Force("");
        Resources::SetRoot(PP_ASSETS_DIR);
        Log::SetEcho(true);
    }

    // Writes "Localization/text_" + code with the given JSON text.
    void WriteTexts(const std::string& code, const std::string& content) {
        std::ofstream(_root / "Localization" / ("text_" + code + ".json")) << content;
    }
    std::string FileOf(const std::string& code) const {
        return (_root / "Localization" / ("text_" + code + ".json")).string();
    }

    // Creates the world (and with the first Instance() the service) for `systemLanguage`.
    LocaleService& Start(const std::string& systemLanguage) {
        SystemLanguage::Force(systemLanguage);
        _world = std::make_unique<World>();
        return LocaleService::Instance();
    }

    std::filesystem::path _root;
    std::unique_ptr<World> _world;
};

}  // namespace pp
