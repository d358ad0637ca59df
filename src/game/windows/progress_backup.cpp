/*
 * Moves the player database to and from JSON files without stalling the frame loop. A button
 * handler starts a sequence; the sequence hands the disk work to a background job, polls its
 * future, and finishes in a later frame, where the widgets and the database are touched. _busy
 * ties the sequences together: it is raised before the job starts and lowered when the wait ends,
 * and while it is set the handlers that would start another sequence return early. A failure
 * travels as a BackupProblem, which picks the player's message, with a detail string for the log.
 */
#include "game/windows/progress_backup.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/whole_file.h"
#include "game/boot/audio_settings.h"
#include "game/db/user_db_manager.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"
#include "game/windows/iq_collection_scroller.h"
#include "game/windows/settings_window.h"
#include "platform/io/background_jobs.h"
#include "platform/platform.h"

namespace pp {

// Empty until bound. Calling an empty std::function throws, so readBackup tests it first.
std::function<void()> ProgressBackup::restored;

namespace {

namespace fs = std::filesystem;

// A missing object, or one without a Button, is skipped, so a layout may leave a button out.
void bindButton(const Ref<GameObject>& go, ProgressBackup* self, void (ProgressBackup::*fn)()) {
    if (GameObject* g = go.get())
        if (Button* b = g->GetComponent<Button>()) b->onClick.Add(self, fn);
}

// A sequence that co_awaits Ready(f) resumes in the first frame after the job is done.
template <class T>
WaitUntil Ready(const std::future<T>& f) {
    // The predicate holds a reference to the future, so the future must outlive the wait; the
    // callers here keep it as a local of their own coroutine. The zero timeout makes wait_for a
    // poll that does not block the frame.
    return WaitUntil{
        [&f] { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
}

// What a file job hands back through its future, by value, so the worker has no need to touch a
// widget. After a write, doc stays null.
struct FileOutcome {
    BackupProblem problem = BackupProblem::None;
    std::string detail;
    ordered_json doc;  // a backup read
};

// The backup goes to a side file first and is renamed into place once written whole, so a
// full disk never leaves a short backup under a real name.
FileOutcome writeFile(const std::string& path, const std::string& text) {
    // A folder that is not there any more is a storage fault here, not a missing backup.
    auto kind = [](int error) {
        BackupProblem p = BackupProblems::FromErrno(error);
        return p == BackupProblem::Missing ? BackupProblem::DiskError : p;
    };
    std::error_code ec;
    // The result is not looked at here. If the folder is still not there, the write below fails
    // and gives the reason.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The side name ends in ".json.part", which ListBackups does not match, so a partial file left
    // by a crash is not offered for restore.
    const std::string tmp = path + ".part";
    std::string problem;
    int error = 0;
    if (!WriteWholeFile(tmp, text, problem, &error)) return {kind(error), tmp + ": " + problem};
    // The rename replaces a file of the same name, so of two backups made within one second the
    // later one stays.
    fs::rename(tmp, path, ec);
    if (ec) {
        // A separate error code keeps the rename's own error in ec for the message below.
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return {kind(ec.value()), path + ": " + ec.message()};
    }
    return {};
}

// Packs the problem, the detail and the document into one value that a future can carry.
FileOutcome readFile(const std::string& path) {
    FileOutcome r;
    r.problem = ProgressBackup::ReadBackupFile(path, r.doc, r.detail);
    return r;
}

}  // namespace

// --- the list of backups ---

ScrollableItems BackupPresenter::LoadData() {
    // The records keep the order of `files`, so the rows appear as ListBackups sorted them.
    ScrollableItems out;
    for (const std::string& f : files) {
        auto d = std::make_shared<BackupItemData>();
        d->path = f;
        d->fileName = fs::path(f).filename().string();
        out.push_back(std::move(d));
    }
    return out;
}

void BackupItem::Awake() {
    if (Button* b = button.get()) b->onClick.Add(this, &BackupItem::OnClicked);
}

void BackupItem::SetData(const AbstractScrollableItemData* data) {
    const auto* d = dynamic_cast<const BackupItemData*>(data);
    // A null record, or one of another type, leaves the cell's path and text as they were.
    if (!d) return;
    // The path and the label must change together: the cell is recycled, and a stale path would
    // restore a different file from the one it shows.
    _path = d->path;
    if (Text* t = label.get()) t->text = d->fileName;
}

void BackupItem::OnClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (ProgressBackup* b = GetComponentInParent<ProgressBackup>()) b->Restore(_path);
}

// --- backup and restore ---

std::string ProgressBackup::FileNameFor(DateTime when) {
    // Zero padding gives the fields a fixed width, so for four-digit years text order is time
    // order: month 9 becomes "09" and sorts before "10", where a bare "9" would sort after it.
    // ListBackups relies on this.
    return fmt::format("{}{:04}-{:02}-{:02}-{:02}{:02}{:02}{}", FilePrefix, when.Year(),
                       when.Month(), when.Day(), when.Hour(), when.Minute(), when.Second(),
                       FileSuffix);
}

std::vector<std::string> ProgressBackup::ListBackups(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened sets ec, and the result is an empty list. Inside the loop
    // is_regular_file also writes ec, but increment sets it afresh, so an entry that cannot be
    // examined is skipped while a failed step ends the walk with the names found so far.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.starts_with(FilePrefix) && name.ends_with(FileSuffix))
            out.push_back(it->path().string());
    }
    // The names hold the date and time, so the reverse name order is newest first.
    std::sort(out.rbegin(), out.rend());
    return out;
}

// `doc` is assigned once the text has parsed and stays filled even when CheckBackup then refuses
// it, so callers must go by the returned problem and not by the document.
BackupProblem ProgressBackup::ReadBackupFile(const std::string& path, ordered_json& doc,
                                             std::string& detail) {
    // A backup that cannot be read is "unreadable" whatever the system says, except when it
    // went away after it was listed.
    auto unreadable = [&](int error, const std::string& why) {
        detail = path + ": " + why;
        return error == ENOENT ? BackupProblem::Missing : BackupProblem::Unreadable;
    };
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return unreadable(ec.value(), ec.message());
    // The limit itself is accepted: 4u << 20 is 4194304, so a file of 4194304 bytes is read and
    // one of 4194305 is refused.
    if (size > MaxBackupBytes) {
        detail = path + " holds " + std::to_string(size) + " bytes";
        return BackupProblem::TooLarge;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(errno, std::strerror(errno));
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return unreadable(EIO, "the read failed");
    try {
        doc = ParseOrderedJsonText(ss.str(), path);
    } catch (const JsonTextError& e) {
        detail = e.what();
        return BackupProblem::NotJson;
    }
    return CheckBackup(doc, detail);
}

// Looks at the outer shape and leaves the contents to the import. An array [] is refused as no
// object of tables, {"User": []} for having no player record, and {"User": [{}]} passes.
BackupProblem ProgressBackup::CheckBackup(const ordered_json& doc, std::string& detail) {
    if (!doc.is_object()) {
        detail = std::string("a backup is an object of tables, not ") + doc.type_name();
        return BackupProblem::NotBackup;
    }
    auto user = doc.find("User");
    if (user == doc.end() || !user->is_array() || user->empty()) {
        detail = "it holds no player record";
        return BackupProblem::NotBackup;
    }
    return BackupProblem::None;
}

BackupProblem ProgressBackup::ImportBackup(const ordered_json& doc, std::string& detail) {
    if (!UserDBManager::WasInited()) {
        detail = "the player database is not open";
        return BackupProblem::NotLoaded;
    }
    // An exception from the import becomes a problem value here, so the calling sequence can show
    // a refusal instead of being broken off.
    try {
        UserDBManager::ImportFromJSON(doc);
    } catch (const std::exception& e) {
        detail = e.what();
        return BackupProblems::FromImportError(e);
    }
    return BackupProblem::None;
}

// Does in one call, on the calling thread, what readBackup splits between the worker and the main
// thread. It ends in ImportBackup, so it belongs on the main thread. The size limit is part of
// reading a file and is not applied here.
BackupProblem ProgressBackup::ImportBackupText(const std::string& text, std::string& detail) {
    ordered_json doc;
    try {
        doc = ParseOrderedJsonText(text, "backup");
    } catch (const JsonTextError& e) {
        detail = e.what();
        return BackupProblem::NotJson;
    }
    if (BackupProblem p = CheckBackup(doc, detail); p != BackupProblem::None) return p;
    return ImportBackup(doc, detail);
}

// The order of the values matters to the translations: the file name comes first, the reason
// second.
std::string ProgressBackup::RefusalText(const std::string& name, BackupProblem problem) {
    const LocaleService& locale = LocaleService::Instance();
    return TextFormat::Fill(locale.GetString("restore_bad"),
                            {name, locale.GetString(BackupProblems::ReasonIdFor(problem))});
}

void ProgressBackup::Awake() {
    bindButton(buttonBackup, this, &ProgressBackup::OnButtonBackupClicked);
    bindButton(buttonRestore, this, &ProgressBackup::OnButtonRestoreClicked);
    bindButton(buttonCloseRestore, this, &ProgressBackup::OnButtonCloseRestoreClicked);
}

void ProgressBackup::OnEnable() {
    // A sequence cut short before its own reset would otherwise leave the buttons ignoring taps.
    _busy = false;
    if (GameObject* p = restorePanel.get()) p->SetActive(false);
}

void ProgressBackup::say(const std::string& id, const std::vector<std::string>& values) {
    show(TextFormat::Fill(LocaleService::Instance().GetString(id), values));
}

// The text is logged before the window is looked up, so a message leaves a trace even with no
// window to show it.
void ProgressBackup::show(const std::string& text) {
    Log::Info("Progress backup: " + text);
    if (SettingsWindow* w = window.get()) w->ShowMessage(text);
}

void ProgressBackup::OnButtonBackupClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_busy) return;
    if (!UserDBManager::WasInited()) return sayBackupFailed(BackupProblem::NotLoaded);
    const std::string path =
        (fs::path(Platform::DataDir()) / FileNameFor(DateTime::Now())).string();
    // The export reads the database, so it runs here before the job starts; the worker receives
    // finished text and needs no access to the tables.
    StartSequence(writeBackup(path, UserDBManager::ExportToJSON().dump(2)));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle across the wait.
Sequence ProgressBackup::writeBackup(std::string path, std::string text) {
    _busy = true;
    std::future<FileOutcome> job =
        BackgroundJobs::Run([path, text = std::move(text)] { return writeFile(path, text); });
    co_await Ready(job);
    // Lowered before get(), which rethrows an exception thrown in the job; the other order would
    // leave _busy set after one.
    _busy = false;
    const FileOutcome r = job.get();
    if (r.problem == BackupProblem::None) {
        say("backup_saved", {path});
    } else {
        Log::Warning("Backup to " + path + " failed: " + r.detail);
        sayBackupFailed(r.problem);
    }
}

void ProgressBackup::sayBackupFailed(BackupProblem problem) {
    say("backup_failed",
        {LocaleService::Instance().GetString(BackupProblems::ReasonIdFor(problem))});
}

void ProgressBackup::OnButtonRestoreClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_busy) return;
    StartSequence(listBackups());
}

Sequence ProgressBackup::listBackups() {
    _busy = true;
    std::future<std::vector<std::string>> job =
        BackgroundJobs::Run([folder = Platform::DataDir()] { return ListBackups(folder); });
    co_await Ready(job);
    _busy = false;
    std::vector<std::string> files = job.get();
    if (GameObject* p = restorePanel.get()) p->SetActive(true);
    if (Text* t = restoreEmptyText.get()) {
        t->gameObject()->SetActive(files.empty());
        if (files.empty())
            t->text = TextFormat::Fill(LocaleService::Instance().GetString("restore_none"),
                                       {Platform::DataDir()});
    }
    // The presenter needs the files before the list loads, because loading asks it for the
    // records. The move empties `files`, so the empty test has to come earlier.
    if (BackupPresenter* pr = presenter.get()) pr->files = std::move(files);
    if (IQCollectionScroller* l = restoreList.get()) l->LoadData();
}

void ProgressBackup::OnButtonCloseRestoreClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameObject* p = restorePanel.get()) p->SetActive(false);
}

// Reached from a tap on a list cell. A tap made while a job is running is dropped, not queued.
void ProgressBackup::Restore(const std::string& path) {
    if (_busy) return;
    StartSequence(readBackup(path));
}

Sequence ProgressBackup::readBackup(std::string path) {
    _busy = true;
    std::future<FileOutcome> job = BackgroundJobs::Run([path] { return readFile(path); });
    co_await Ready(job);
    _busy = false;
    FileOutcome r = job.get();
    const std::string name = fs::path(path).filename().string();
    // The import runs after the wait, back on the main thread, and only for a file that was read
    // and checked. Its result replaces r.problem, so the refusal branch below serves both kinds of
    // failure.
    if (r.problem == BackupProblem::None) r.problem = ImportBackup(r.doc, r.detail);
    if (r.problem == BackupProblem::None) {
        if (GameObject* p = restorePanel.get()) p->SetActive(false);
        if (restored) restored();
        say("restore_done", {name});
    } else {
        Log::Warning("Restore from " + path + " refused: " + r.detail);
        show(RefusalText(name, r.problem));
    }
}

}  // namespace pp
