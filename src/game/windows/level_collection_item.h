// One level cell of the level list. A completed level that is unlocked shows its picture and
// its recorded time; an open level shows its number; a locked one shows the locked look; the
// cell after the last ordered level says "Coming soon!" and opens once every level is done.
// The cell marks the level the player is on. Tapping an unlocked cell closes the list and
// loads that position once its level is read and its pictures made (a few frames; the list
// stays meanwhile); a locked one plays the error sound.
//
// The picture is read off the main thread when the cell is filled (a row coming into view
// must not wait on the disk); until it is ready the icon shows as a plain tile of its colour.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "game/windows/level_list_records.h"

namespace pp {

class Button;
class LevelListWidget;
class RawImage;
class Text;
class TextureLoadRequest;

class LevelCollectionItem : public Behaviour {
  public:
    static constexpr const char* ComingSoonText = "Coming soon!";
    static constexpr const char* IconPathFormat = "LevelIcons/Level{:04}";

    Ref<Text> levelNumberText;
    Ref<Text> levelNumberTextSmall;
    Ref<Text> timerText;
    Ref<Text> errorText;
    Ref<GameObject> levelComplete;
    Ref<GameObject> activeObject;
    Ref<GameObject> deActiveObject;
    Ref<GameObject> current;
    Ref<GameObject> error;
    Ref<RawImage> levelIconImage;
    Ref<Button> button;  // the cell's button; bound to OnLoadLevelButtonClicked

    // The position shown (0 before the first fill).
    int level() const { return _level; }
    // How the cell looks: "locked", "current" (the level the player is on), "complete" or
    // "open" (for playtests).
    const char* StateName() const;

    // Frames a chosen level's reading and pictures are waited for at most before it is built.
    static constexpr int kPrepareFrames = 30;

    void SetData(const LevelCollectionData* data);
    // An unlocked cell closes the list and loads its position once the level is read and its
    // pictures made (LevelFlow::PreparePosition), a few frames later, meanwhile the list stays.
    void OnLoadLevelButtonClicked();
    void CloseLevelListWidget();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The icon's picture is still being read.
    bool iconLoading() const { return _iconLoad != nullptr; }
    // Shows the icon's picture once it is read (each frame while the cell is shown; while it
    // is hidden, the list's preparation to open); true when none is still being read.
    bool TakeLoadedIcon();

  private:
    static Sequence LoadWhenPrepared(Ref<LevelListWidget> list, int position, int choice);
    void loadChosen(int position);
    static int s_choice;  // the last choice made; an earlier one still waiting gives way
    void updateCurrent();
    void showIcon(int levelNumber);
    std::shared_ptr<TextureLoadRequest> _iconLoad;
    int _level = 0;
    bool _complete = false;
};

}  // namespace pp
