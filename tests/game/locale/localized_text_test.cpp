/*
 * Checks the component that keeps a Text filled from the locale service, and the field actions
 * registered on the service directly. Each test calls Start first, so that there is a world to
 * create objects in. Items are made inactive, given their fields and then activated, which is when
 * they look up their id, fill it and begin to follow language changes. Linked items also share a
 * font size, which is settled over the frames after activation.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "game/game_types.h"
#include "game/locale/localized_item.h"
#include "game/locale/text_format.h"
#include "locale_fixture.h"

namespace pp {
namespace {

class LocalizedTextTest : public LocaleFixture {
  protected:
    // The base SetUp wipes and recreates the root, so it has to run before anything is copied or
    // written there.
    void SetUp() override {
        LocaleFixture::SetUp();
        RegisterGameTypes();
        // The fonts for laying texts out come from the shipped settings.
        std::filesystem::create_directories(_root / "Settings");
        std::filesystem::copy_file(std::filesystem::path(PP_ASSETS_DIR) / "Settings/Fonts.json",
                                   _root / "Settings/Fonts.json");
        WriteTexts("EN", R"([
            {"id": "level_number", "text": "Level {0}"},
            {"id": "play", "text": "Play"},
            {"id": "short", "text": "OK"},
            {"id": "middle", "text": "Sound settings"},
            {"id": "long", "text": "Continue the adventure"}
        ])");
        WriteTexts("RU", R"([
            {"id": "level_number", "text": "Уровень {0}"},
            {"id": "play", "text": "Играть"},
            {"id": "empty", "text": ""}
        ])");
    }

    // A text object, created inactive so the item's fields are set before it wakes.
    LocalizedItem* MakeItem(const std::string& id, const std::string& designed = "designed",
                            Vector2 size = {400, 80}) {
        GameObject* go = GameObject::Create(id.empty() ? "text" : id, nullptr, true);
        // Adding the item to an active object would wake it before stringId is set, and it would
        // then keep the designed text.
        go->SetActive(false);
        go->transform().SetSizeDelta(size);
        Text* t = go->AddComponent<Text>();
        t->text = designed;
        auto* item = go->AddComponent<LocalizedItem>();
        item->stringId = id;
        return item;
    }
    static Text* TextOf(LocalizedItem* item) { return item->GetComponent<Text>(); }
};

TEST_F(LocalizedTextTest, ShowsTheTextOfItsIdFilledAndFormatted) {
    LocaleService& s = Start("English");
    LocalizedItem* plain = MakeItem("play");
    LocalizedItem* filled = MakeItem("level_number");
    filled->values = {"7"};
    LocalizedItem* framed = MakeItem("level_number");
    framed->values = {"7"};
    // The {0} of the format stands for the whole filled text, not for the first value: "Level {0}"
    // with "7" becomes "Level 7", which is then framed.
    framed->format = "<b>{0}</b>";
    LocalizedItem* noId = MakeItem("");
    LocalizedItem* missing = MakeItem("nowhere");
    for (auto* i : {plain, filled, framed, noId, missing}) i->gameObject()->SetActive(true);

    EXPECT_EQ(TextOf(plain)->text, "Play");
    EXPECT_EQ(TextOf(filled)->text, "Level 7");
    EXPECT_EQ(TextOf(framed)->text, "<b>Level 7</b>");
    EXPECT_EQ(TextOf(noId)->text, "designed");
    EXPECT_EQ(TextOf(missing)->text, "[Error=nowhere]");

    // Values and format are applied again to the new language's text; the item without an id has
    // nothing to look up and keeps its designed text.
    s.SetLanguage("Russian");
    EXPECT_EQ(TextOf(plain)->text, "Играть");
    EXPECT_EQ(TextOf(framed)->text, "<b>Уровень 7</b>");
    EXPECT_EQ(TextOf(noId)->text, "designed");
}

TEST_F(LocalizedTextTest, FollowsLanguageChangesOnlyWhileActive) {
    LocaleService& s = Start("English");
    LocalizedItem* item = MakeItem("play");
    item->gameObject()->SetActive(true);
    item->gameObject()->SetActive(false);
    s.SetLanguage("Russian");
    // Waking again resumes listening but does not look the text up, so the switch made meanwhile
    // stays unseen until the next language event.
    item->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(item)->text, "Play") << "an inactive text keeps its old text";
    s.SetLanguage("English");
    EXPECT_EQ(TextOf(item)->text, "Play");
    s.SetLanguage("Russian");
    EXPECT_EQ(TextOf(item)->text, "Играть");

    Destroy(item->gameObject());
    // The destruction takes effect during a step, so the listeners are counted after it.
    _world->Step(1.f / 60);
    size_t listeners = s.onLanguageChanged.Count();
    s.SetLanguage("English");  // nothing dangles
    // Raising the event may drop dead listeners but must not add any, hence less or equal.
    EXPECT_LE(s.onLanguageChanged.Count(), listeners);
}

TEST_F(LocalizedTextTest, AnEmptyTextAsksToBeLocalised) {
    Start("Russian");
    LocalizedItem* item = MakeItem("empty");
    item->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(item)->text, "[localize this]");
}

TEST_F(LocalizedTextTest, FieldActionsRefreshAndDropDestroyedFields) {
    LocaleService& s = Start("English");
    std::vector<Text*> fields;
    for (const char* name : {"a", "b", "c"})
        fields.push_back(GameObject::Create(name, nullptr, true)->AddComponent<Text>());
    int n = 0;
    for (Text* f : fields) {
        // The lambda needs a number of its own, as n goes on changing while the actions are kept
        // for later refreshes.
        int mine = ++n;
        s.AddLocalizedFieldAction(
            f, [&s, mine] { return TextFormat::Format(s.GetString("level_number"), mine); });
    }
    // Registering an action runs it at once, so the texts are filled before any language change.
    EXPECT_EQ(fields[0]->text, "Level 1");
    EXPECT_EQ(fields[2]->text, "Level 3");

    // The middle field is destroyed because dropping its entry during the refresh could make the
    // loop skip the one behind it.
    Destroy(fields[1]->gameObject());
    _world->Step(1.f / 60);
    s.SetLanguage("Russian");
    EXPECT_EQ(fields[0]->text, "Уровень 1");
    EXPECT_EQ(fields[2]->text, "Уровень 3") << "the field after the destroyed one is refreshed";
    EXPECT_EQ(s.LocalizedFieldAction().size(), 2u);
}

TEST_F(LocalizedTextTest, LinkedTextsShareTheSizeThatFitsTheLongest) {
    Start("English");
    std::vector<LocalizedItem*> items;
    for (const char* id : {"short", "long", "middle"}) {
        LocalizedItem* item = MakeItem(id, "", {300, 80});
        Text* t = TextOf(item);
        t->enableAutoSizing = true;
        // Without wrapping, the width of 300 alone decides the size, so a longer text resolves to
        // a smaller one.
        t->enableWordWrapping = false;
        t->fontSizeMin = 8;
        t->fontSizeMax = 60;
        items.push_back(item);
    }
    // The first item alone holds the links, which makes it the owner that adjusts the group.
    items[0]->linkedFontSizeItems = {items[1], items[2]};
    for (auto* i : items) i->gameObject()->SetActive(true);

    std::vector<float> alone;
    // No frame has run since activation, so these are still the sizes that each text reaches by
    // itself.
    for (auto* i : items) alone.push_back(TextOf(i)->resolvedFontSize());
    // The later checks need three clearly different sizes: long below middle below short.
    ASSERT_LT(alone[1], alone[2]);
    ASSERT_LT(alone[2], alone[0]);

    _world->StepFrames(2);
    for (auto* i : items) {
        EXPECT_FLOAT_EQ(TextOf(i)->fontSizeMax, alone[1]) << i->stringId;
        EXPECT_FLOAT_EQ(TextOf(i)->resolvedFontSize(), alone[1]) << i->stringId;
    }

    // A shorter text in the longest one's place lets the group grow again from the designed
    // sizes when the group's owner checks it.
    LocaleService::Instance().SetString("long", "Go");
    // SetString changes the table here; the item takes up "Go" when it applies its string again.
    items[1]->ApplyLocalizedString();
    items[0]->UpdateLinkedSizeItems();
    _world->StepFrames(2);
    // "Sound settings" is now the longest, so the group ends at its size. That lies above the
    // earlier shared maximum, so the old limit must have been lifted before measuring.
    for (auto* i : items) EXPECT_FLOAT_EQ(TextOf(i)->resolvedFontSize(), alone[2]) << i->stringId;
}

TEST_F(LocalizedTextTest, ContentNamesTheComponents) {
    Start("English");
    for (const char* type : {"LocalizedItem", "LegacyLocalizedItem"}) {
        const TypeInfo* info = TypeRegistry::Get().Find(type);
        // Asserted, not just expected, because info is dereferenced next.
        ASSERT_TRUE(info) << type;
        for (const char* field :
             {"stringId", "format", "values", "linkedFontSizeItems", "textField"})
            EXPECT_TRUE(info->FindField(field)) << type << "." << field;
    }
}

}  // namespace
}  // namespace pp
