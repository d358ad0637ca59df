// The main menu: the player's IQ rank card, the key balance, and buttons to play, to open the
// level list, the IQ level list, the shop, the daily reward and the settings. It hosts those
// panels itself and switches them on and off. Play shows the game window and loads the
// current level; back (its button, or a swipe to the right as on the settings window) first
// closes an open list panel, and with none open returns to the window shown before.
//
// The game starts on the game window, whose home button shows the menu. Each time the menu
// becomes active it reloads its lists, subscribes to the key count, the level loading and the
// daily reward panel's closing, and refills the card; the first time it starts it offers the
// daily reward.
//
// The menu sits above the game window's room (it shows the game window and reads the IQ rank),
// so it lives in a folder of its own at the top of src/game.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/windows/base_window.h"

namespace pp {

class Button;
class DailyRewardWidget;
class GameWindowAnimation;
class Image;
class IQLevelPresenter;
class Text;
struct Finger;

class MenuWindow : public BaseWindow {
  public:
    Ref<GameObject> levelListWidget;    // carries a CollectionScroller (optional)
    Ref<GameObject> iqLevelListWidget;  // carries an IQCollectionScroller (optional)
    Ref<GameObject> shopWidget;         // carries an IQCollectionScroller
    Ref<DailyRewardWidget> dailyRewardWidget;
    Ref<GameObject> adNotReadyWidget;  // optional
    Ref<Image> currentLevelImage;
    Ref<Text> currentLevelNumber;
    Ref<Text> currentLevelName;
    Ref<Text> nextLevelRequired;
    Ref<Text> playText;
    Ref<IQLevelPresenter> iQLevelPresenter;
    Ref<GameObject> hintIcon;
    Ref<GameWindowAnimation> hintAnimation;
    Ref<Text> keyCountText;
    Ref<GameObject> buttonLevels;  // kept for the layout

    // The layout's buttons, bound to their handlers when the menu starts (each optional).
    Ref<Button> buttonPlay;
    Ref<Button> buttonShowLevels;
    Ref<Button> buttonShowIQLevels;
    Ref<Button> buttonShop;
    Ref<Button> buttonDailyReward;
    Ref<Button> buttonSettings;
    Ref<Button> buttonBack;
    Ref<Button> buttonCloseShop;
    Ref<Button> buttonCloseLevels;
    Ref<Button> buttonCloseIQLevels;

    void StartGame(bool sound);
    void OnButtonShowLevelsClicked();
    void OnButtonSettings();
    void OnButtonShowIQLevelsClicked();
    void OnButtonShop();
    void OnButtonDailyReward();
    void OnAdNotReadyWidget();
    void OnButtonBack();
    void OnKeyAdded(int amount);
    void AddKey(int amount);

    void OnKeyChangeCount();
    void DisableLevelWidget();
    void OnDailyRewardClose();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void bindButtons();
    bool closeOpenList();
    void fillCard();
    void goBack();
    void onFingerDown(const Finger& finger);
    void onGesture(const std::vector<Finger>& fingers);

    bool _bound = false;
    bool _subscribed = false;
    bool _canSwipe = false;
};

}  // namespace pp
