/*
 * Connects the settings panel's buttons, switches and swipe to the player record and to the parts
 * of the game that react to a change. Showing the window subscribes to the switches and loads them
 * from the record; a later change is written back and saved first, then passed on. Links go
 * through one opener that reports a failure in the panel's message line. A swipe to the right
 * takes the same path as the back button. The input and switch subscriptions last until OnDisable,
 * which removes them.
 */
#include "game/windows/settings_window.h"

#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/application_settings.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/locale/locale_service.h"
#include "game/services/ads_manager.h"
#include "game/windows/switcher.h"
#include "game/windows/window_manager.h"
#include "platform/device_info.h"
#include "platform/haptics/haptics.h"
#include "platform/input/finger_input.h"
#include "platform/url_opener.h"

namespace pp {

// Hooks bound from outside this class. They may be empty, and calling an empty std::function
// throws, so the handlers test them first.
std::function<void(bool)> SettingsWindow::setMusicEnabled;
std::function<void(bool)> SettingsWindow::soundSwitched;
std::function<void(bool)> SettingsWindow::relaxedSwitched;

namespace {

// T is deduced from the handler. The static_cast is not checked at run time, so the window must
// really be a T.
template <class T>
void bindButton(SettingsWindow* w, const Ref<GameObject>& button, void (T::*handler)()) {
    if (GameObject* go = button.get())
        if (Button* b = go->GetComponent<Button>()) b->onClick.Add(static_cast<T*>(w), handler);
}

// Null while no user table is loaded. The switches then show off and a change is not stored,
// though the bound hooks are still called.
UserRecord* player() {
    UserTable* user = UserDBManager::user.get();
    return user ? &user->Current() : nullptr;
}

void setState(const Ref<Switcher>& s, bool value) {
    if (Switcher* sw = s.get()) {
        // Both fields are set before Step(0), so that call already works with the stored state
        // instead of leaving it to a later frame.
        sw->instantStateChange = true;
        sw->state = value;
        sw->Step(0);
        // The knob's picture follows the stored state at once (it would otherwise keep the
        // picture of its previous showing until the first tap).
        sw->UpdateButton();
    }
}

}  // namespace

void SettingsWindow::Awake() {
    bindButton(this, buttonBack, &SettingsWindow::OnButtonBackClicked);
    bindButton(this, buttonContact, &SettingsWindow::OnButtonContactClicked);
    bindButton(this, buttonPrivacy, &SettingsWindow::OnButtonPrivacyClicked);
    bindButton(this, buttonAgreement, &SettingsWindow::OnButtonAgreementClicked);
    bindButton(this, buttonSwitchLanguage, &SettingsWindow::OnButtonSwitchLanguageClicked);
}

void SettingsWindow::OnEnable() {
    // A swipe counts only after a finger has gone down while the window is enabled, so a drag
    // begun before it opened does not close it.
    canSwipe = false;
    FingerInput::onFingerDown.Add(this, &SettingsWindow::OnFingerDown);
    FingerInput::onGesture.Add(this, &SettingsWindow::OnGesture);
    if (GameObject* b = buttonSwitchLanguage.get()) b->SetActive(false);
}

void SettingsWindow::OnWindowShow(const std::any& showParams) {
    BaseWindow::OnWindowShow(showParams);
    if (GameObject* b = buttonBack.get()) b->SetActive(true);
    // Hides a message left from the previous showing.
    ShowMessage("");
    // The switch handlers are added here and taken off in OnDisable; a new switcher needs a line
    // in both places.
    if (Switcher* s = musicSwitcher.get())
        s->onChangeState.Add(this, &SettingsWindow::OnChangeMusicSwitcherState);
    if (Switcher* s = soundSwitcher.get())
        s->onChangeState.Add(this, &SettingsWindow::OnChangeSoundSwitcherState);
    if (Switcher* s = vibrationSwitcher.get())
        s->onChangeState.Add(this, &SettingsWindow::OnChangeVibrationSwitcherState);
    if (Switcher* s = relaxedSwitcher.get())
        s->onChangeState.Add(this, &SettingsWindow::OnChangeRelaxedSwitcherState);
    UserRecord* p = player();
    setState(musicSwitcher, p && p->isMusic);
    setState(soundSwitcher, p && p->isSound);
    setState(vibrationSwitcher, p && p->isVibration);
    setState(relaxedSwitcher, p && p->relaxedDrawing);
}

void SettingsWindow::OnDisable() {
    canSwipe = false;
    FingerInput::onFingerDown.Remove(this, &SettingsWindow::OnFingerDown);
    FingerInput::onGesture.Remove(this, &SettingsWindow::OnGesture);
    if (Switcher* s = soundSwitcher.get())
        s->onChangeState.Remove(this, &SettingsWindow::OnChangeSoundSwitcherState);
    if (Switcher* s = vibrationSwitcher.get())
        s->onChangeState.Remove(this, &SettingsWindow::OnChangeVibrationSwitcherState);
    if (Switcher* s = musicSwitcher.get())
        s->onChangeState.Remove(this, &SettingsWindow::OnChangeMusicSwitcherState);
    if (Switcher* s = relaxedSwitcher.get())
        s->onChangeState.Remove(this, &SettingsWindow::OnChangeRelaxedSwitcherState);
}

void SettingsWindow::OnButtonBackClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    WindowManager::OnBackButtonClicked();
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideo(false, "hide_setting_window");
}

// An empty text hides the label's object, so ShowMessage("") is the way to clear the line.
void SettingsWindow::ShowMessage(const std::string& text) {
    if (Text* t = messageText.get()) {
        t->text = text;
        t->gameObject()->SetActive(!text.empty());
    }
}

// Success clears an earlier failure message. The translated "link_failed" text is used as a format
// string at run time, so it must be valid for fmt with the url as its one argument; fmt throws on
// a bad format.
void SettingsWindow::openLink(const std::string& url) {
    std::string error;
    if (UrlOpener::Open(url, &error))
        ShowMessage("");
    else
        ShowMessage(
            fmt::format(fmt::runtime(LocaleService::Instance().GetString("link_failed")), url));
}

std::string SettingsWindow::ContactLink() {
    const GameSettings& s = GameSettings::Instance();
    const std::string subject = s.emailSubject + " [v." +
                                ApplicationSettings::Instance().appVersion + "] device " +
                                DeviceInfo::UniqueIdentifier();
    std::string address = s.emailAddress;
    // Taking an unsigned char matters: std::isspace is undefined for a negative char, which bytes
    // above 127 can be.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    address.erase(address.begin(), std::find_if(address.begin(), address.end(), notSpace));
    // base() of the reverse iterator points just past the last character that is not a space, so
    // the erase takes the trailing spaces alone. An address of nothing but spaces is already empty
    // by now, and this erases an empty range.
    address.erase(std::find_if(address.rbegin(), address.rend(), notSpace).base(), address.end());
    return "mailto:" + address + "?subject=" + MyEscapeURL(subject) +
           " & body=" + MyEscapeURL(s.emailBody);
}

std::string SettingsWindow::MyEscapeURL(const std::string& url) {
    // The unreserved characters of a query component stay; everything else, "+" included, is
    // a percent escape of its UTF-8 bytes, and a space is "%20".
    std::string out;
    // Iterating as unsigned char keeps bytes above 127 positive for isalnum and for the
    // hexadecimal format. For example "a+b c" becomes "a%2Bb%20c", a line feed becomes "%0A" with
    // its leading zero, and the two UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += "%20";
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

void SettingsWindow::OnButtonContactClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    const std::string link = ContactLink();
    Log::Info("ContactUs" + link);
    openLink(link);
}

void SettingsWindow::OnButtonPrivacyClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    openLink(GameSettings::Instance().privacyUrl);
}

void SettingsWindow::OnButtonAgreementClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    openLink(GameSettings::Instance().agreementUrl);
}

void SettingsWindow::OnButtonSwitchLanguageClicked() {
    LocaleService& locale = LocaleService::Instance();
    const auto& languages = locale.SupportedLanguages();
    size_t i = 0;
    while (i < languages.size() && languages[i].First != locale.CurrentLanguage()) ++i;
    // Steps to the next language and wraps to the default. With three languages, index 0 moves on
    // to languages[1]; index 2 gives 3 >= 3 and so the default. A current language that is not in
    // the list leaves i at 3 and also ends at the default.
    if (i + 1 >= languages.size())
        locale.SetLanguage(LocaleService::DefaultLanguage);
    else
        locale.SetLanguage(languages[i + 1].First);
}

void SettingsWindow::OnChangeMusicSwitcherState(bool state) {
    if (UserRecord* p = player()) {
        p->isMusic = state;
        p->Save();
    }
    // Unlike the sound and relaxed hooks, which may be absent without notice, a missing music hook
    // is logged as an error.
    if (setMusicEnabled)
        setMusicEnabled(state);
    else
        Log::Error("SettingsWindow: nothing switches the music");
}

void SettingsWindow::OnChangeSoundSwitcherState(bool state) {
    if (UserRecord* p = player()) {
        p->isSound = state;
        p->Save();
    }
    // Called after the save, so a listener that reads the player record finds the new value.
    if (soundSwitched) soundSwitched(state);
}

void SettingsWindow::OnChangeVibrationSwitcherState(bool state) {
    if (UserRecord* p = player()) {
        p->isVibration = state;
        p->Save();
    }
    const GameSettings& s = GameSettings::Instance();
    Haptics::Vibrate(s.vibrationDuration, s.vibrationAmplitude);
}

void SettingsWindow::OnChangeRelaxedSwitcherState(bool state) {
    if (UserRecord* p = player()) {
        p->relaxedDrawing = state;
        p->Save();
    }
    if (relaxedSwitched) relaxedSwitched(state);
}

void SettingsWindow::OnFingerDown(const Finger&) {
    canSwipe = true;
}

void SettingsWindow::OnGesture(const std::vector<Finger>& fingers) {
    if (!canSwipe) return;
    const Vector2 d = FingerInput::GetScreenDelta(fingers);
    // The movement must be to the right, longer than the configured distance and more horizontal
    // than vertical. With a distance of 50, (60, 20) closes the window, while (60, 70) and (-60,
    // 0) do not.
    if (d.x > static_cast<float>(GameSettings::Instance().deltaSwipeForWindows) &&
        std::abs(d.x) > std::abs(d.y))
        OnButtonBackClicked();
}

}  // namespace pp
