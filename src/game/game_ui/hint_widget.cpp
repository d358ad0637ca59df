/*
 * Fills and opens a hint dialog, charging keys and recording the use for the current level. Show
 * works out from the recorded count which step the level has reached and sets the texts, picture
 * and button to match. OnButtonGetHint then leads to OpenSecondHint, directly or through a video
 * callback. That step reveals content Show left in the widgets, so Show must come first.
 */
#include "game/game_ui/hint_widget.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/game_ui/button_binding.h"
#include "game/level/game_controller.h"
#include "game/services/ads_manager.h"

namespace pp {

namespace {

void setShown(GameObject* object, bool value) {
    if (object && object->activeSelf() != value) object->SetActive(value);
}

template <class T>
void setShown(const Ref<T>& component, bool value) {
    if (T* c = component.get()) setShown(c->gameObject(), value);
}

int currentLevelNumber() {
    GameController* controller = GameController::instance.get();
    return controller ? controller->LevelIndex() : 0;
}

}  // namespace

void HintWidget::Awake() {
    BindButton(this, getHintButton, &HintWidget::OnButtonGetHint);
    BindButton(this, buttonClose, &HintWidget::OnButtonCloseClicked);
}

void HintWidget::Show(int cost, const std::string& hint, const std::string& hint2,
                      const Sprite& sprite, const Sprite& sprite2) {
    const bool hasSecondStep = !hint2.empty() || static_cast<bool>(sprite2);
    setShown(number2.get(), hasSecondStep);

    const int level = currentLevelNumber();
    UserHelpLevelTable* help = UserDBManager::userHelpLevel.get();
    // Without the table the count reads as 0, so the opening is charged.
    int taken = help ? help->GetHelp(level) : 0;
    if (taken != 0) {
        if (Text* t = costText.get()) t->SetText("");
        setShown(imageKey, false);
    } else {
        if (UserTable* user = UserDBManager::user.get()) user->RemoveKey(cost);
        if (help) help->AddHelp(level);
        if (Text* t = costText.get()) t->SetText("-" + std::to_string(cost));
        setShown(imageKey, true);
        // Stands for the step just paid, so the tests below see one step taken: with a non-empty
        // hint2 the button shows, and the second text and picture stay hidden.
        taken = 1;
    }
    if (Text* t = hintText.get()) t->SetText(hint);
    if (Text* t = hintText2.get()) t->SetText(hint2);

    if (getHintButton) {
        setShown(hintText, true);
        setShown(hintText2, taken >= 2 && !sprite2);
        setShown(getHintButton.get(), taken <= 1 && !hint2.empty());
        const bool picture = taken >= 2 && static_cast<bool>(sprite2);
        if (Image* i = image.get()) {
            // The second picture is set even while hidden, because OpenSecondHint looks at this
            // sprite to choose between picture and text.
            i->sprite = sprite2;
            setShown(i->gameObject(), picture);
        }
    } else if (Image* i = image.get()) {
        i->sprite = sprite;
        setShown(i->gameObject(), static_cast<bool>(sprite));
    }

    if (GameController* controller = GameController::instance.get()) ++controller->hintUsed;
    gameObject()->SetActive(true);
}

void HintWidget::OnButtonGetHint() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    UserTable* user = UserDBManager::user.get();
    const int price = GameSettings::Instance().hintCostInKeys;
    // With a price of 2, a balance of 2 pays at once and a balance of 1 goes to the video.
    if (user && user->Current().keyCount.GetValue() >= price) {
        OpenSecondHint();
        return;
    }
    // The video can end after the dialog is gone, so the callback holds a Ref and checks it before
    // use.
    Ref<HintWidget> self(this);
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowVideo(true, "add_key_hint2", [self] {
            if (HintWidget* w = self.get()) w->OpenSecondHint();
        });
}

void HintWidget::OpenSecondHint() {
    // After a video with too few keys there is nothing to take, and nothing is taken.
    if (UserTable* user = UserDBManager::user.get())
        user->RemoveKey(GameSettings::Instance().hintCostInKeys);
    // Adds to the use Show recorded; Show reads this count at the next opening to skip the charge
    // and reveal both steps.
    if (UserHelpLevelTable* help = UserDBManager::userHelpLevel.get())
        help->AddHelp(currentLevelNumber());
    setShown(getHintButton.get(), false);
    Image* i = image.get();
    const bool picture = i && static_cast<bool>(i->sprite);
    setShown(hintText2, !picture);
    if (i) setShown(i->gameObject(), picture);
}

void HintWidget::OnButtonCloseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    gameObject()->SetActive(false);
}

}  // namespace pp
