// The settings window: music, sound and vibration switches, the relaxed-drawing switch, the
// contact e-mail and the two legal pages, the language picker and the progress backup. It is
// left with its back button or a swipe to the right (a finger that went down after the window
// opened moving more than GameSettings::deltaSwipeForWindows pixels rightwards in one frame,
// more sideways than up or down), both returning to the window that was current before.
//
// Each switch writes the player record at once. The music switch mutes or unmutes the game's
// music at once (setMusicEnabled); the sound switch tells the pencil's drawing sound
// (soundSwitched); switching vibration on gives one feedback buzz. Links go through the
// platform's opener; one that cannot be opened is said in messageText with its address.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/windows/base_window.h"

namespace pp {

class Switcher;
class Text;
struct Finger;

class SettingsWindow : public BaseWindow {
  public:
    Ref<Switcher> musicSwitcher;
    Ref<Switcher> soundSwitcher;
    Ref<Switcher> vibrationSwitcher;
    Ref<Switcher> relaxedSwitcher;  // optional
    Ref<GameObject> buttonBack;
    Ref<GameObject> buttonSwitchLanguage;  // the one-step language button, kept hidden
    Ref<GameObject> buttonContact;
    Ref<GameObject> buttonPrivacy;
    Ref<GameObject> buttonAgreement;
    Ref<Text> messageText;             // optional: what became of the last link or backup
    Ref<BaseWindow> returnBackWindow;  // not used

    bool canSwipe = false;

    // Switch the game's music on and off; bound by the composition root.
    static std::function<void(bool on)> setMusicEnabled;
    // Told the new sound setting; bound by the composition root (the pencil's drawing sound).
    static std::function<void(bool on)> soundSwitched;
    // Told the new relaxed-drawing setting; bound by the composition root (the level being
    // played takes the new acceptance score at once).
    static std::function<void(bool on)> relaxedSwitched;

    void OnButtonBackClicked();
    void OnButtonContactClicked();
    void OnButtonPrivacyClicked();
    void OnButtonAgreementClicked();
    void OnButtonSwitchLanguageClicked();
    void OnChangeMusicSwitcherState(bool state);
    void OnChangeSoundSwitcherState(bool state);
    void OnChangeVibrationSwitcherState(bool state);
    void OnChangeRelaxedSwitcherState(bool state);
    void OnFingerDown(const Finger& finger);
    void OnGesture(const std::vector<Finger>& fingers);

    // The contact link for the current settings, version and device.
    static std::string ContactLink();
    // Percent-encodes for a URL query (UTF-8), with spaces as %20.
    static std::string MyEscapeURL(const std::string& url);

    // Shows a line in messageText (or clears it with "").
    void ShowMessage(const std::string& text);

    void OnWindowShow(const std::any& showParams) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void openLink(const std::string& url);
};

}  // namespace pp
