// Backing up and restoring the player's progress. "Back up progress" writes the profile
// document (every player table) to "progress-YYYY-MM-DD-HHMMSS.json" in the player's data
// folder and says where; "Restore progress" lists those files, newest first, and imports the
// chosen one all or nothing: a file that is not a readable profile, or one the player database
// refuses, changes nothing and the message says why in the player's language (the technical
// detail goes to the log). The disk is read and written, and a backup's text parsed, on a
// worker thread; the import itself runs on the main thread like every database write.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"
#include "game/db/date_time.h"
#include "game/db/db_value_text.h"
#include "game/windows/backup_problem.h"
#include "game/windows/scrollable_presenter.h"

namespace pp {

class Button;
class IQCollectionScroller;
class SettingsWindow;
class Text;

struct BackupItemData : AbstractScrollableItemData {
    std::string path;
    std::string fileName;
};

class BackupPresenter : public AbstractScrollablePresenter {
  public:
    std::vector<std::string> files;  // full paths, newest first
    ScrollableItems LoadData() override;
};

class BackupItem : public AbstractScrollableItem {
  public:
    Ref<Text> label;
    Ref<Button> button;
    const std::string& path() const { return _path; }
    void SetData(const AbstractScrollableItemData* data) override;
    void OnClicked();
    void Awake() override;

  private:
    std::string _path;
};

class ProgressBackup : public Behaviour {
  public:
    static constexpr const char* FilePrefix = "progress-";
    static constexpr const char* FileSuffix = ".json";
    // A backup of every level of the game takes a few kilobytes, one of thousands of levels
    // one or two megabytes; a file far larger is not a backup, and is refused before it is
    // read into memory and imported on the main thread.
    static constexpr std::uintmax_t MaxBackupBytes = 4u << 20;

    Ref<SettingsWindow> window;  // shows the messages
    Ref<GameObject> buttonBackup;
    Ref<GameObject> buttonRestore;
    Ref<GameObject> restorePanel;
    Ref<GameObject> buttonCloseRestore;
    Ref<IQCollectionScroller> restoreList;
    Ref<BackupPresenter> presenter;
    Ref<Text> restoreEmptyText;

    // Told after a restore changed the player's progress; bound by the composition root (the
    // game window shows the restored keys, levels and settings).
    static std::function<void()> restored;

    static std::string FileNameFor(DateTime when);
    // The backup files of a folder, newest first.
    static std::vector<std::string> ListBackups(const std::string& folder);
    // Reads and parses a backup file into `doc` (any thread). None, or the kind of problem
    // with its technical `detail`.
    static BackupProblem ReadBackupFile(const std::string& path, ordered_json& doc,
                                        std::string& detail);
    // The shape check of a parsed backup (any thread).
    static BackupProblem CheckBackup(const ordered_json& doc, std::string& detail);
    // Imports a checked backup into the player database (main thread). When it is refused,
    // nothing changed.
    static BackupProblem ImportBackup(const ordered_json& doc, std::string& detail);
    // Parse, check and import of a backup given as text.
    static BackupProblem ImportBackupText(const std::string& text, std::string& detail);
    // The player's sentence for a refused restore of the file `name`.
    static std::string RefusalText(const std::string& name, BackupProblem problem);

    void OnButtonBackupClicked();
    void OnButtonRestoreClicked();
    void OnButtonCloseRestoreClicked();
    void Restore(const std::string& path);
    // Whether a disk job is still running (tests wait on it).
    bool Busy() const { return _busy; }

    void Awake() override;
    void OnEnable() override;

  private:
    Sequence writeBackup(std::string path, std::string text);
    Sequence listBackups();
    Sequence readBackup(std::string path);
    void say(const std::string& id, const std::vector<std::string>& values);
    void sayBackupFailed(BackupProblem problem);
    void show(const std::string& text);
    bool _busy = false;
};

}  // namespace pp
