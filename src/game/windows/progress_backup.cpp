#include "game/windows/progress_backup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/db/db_error.h"
#include "game/db/user_db_manager.h"
#include "game/locale/locale_service.h"
#include "game/windows/iq_collection_scroller.h"
#include "game/windows/settings_window.h"
#include "platform/io/background_jobs.h"
#include "platform/platform.h"

namespace pp {

std::function<void()> ProgressBackup::restored;

namespace {

namespace fs = std::filesystem;

void bindButton(const Ref<GameObject>& go, ProgressBackup* self, void (ProgressBackup::*fn)()) {
    if (GameObject* g = go.get())
        if (Button* b = g->GetComponent<Button>()) b->onClick.Add(self, fn);
}

// A sequence that co_awaits Ready(f) resumes in the first frame after the job is done.
template <class T>
WaitUntil Ready(const std::future<T>& f) {
    return WaitUntil{
        [&f] { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
}

// "" when written, else the reason.
std::string writeFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return "the file cannot be created";
        out << text;
        out.flush();
        if (!out) return "the disk refused the data";
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return "the file cannot be renamed into place";
    }
    return {};
}

struct ReadResult {
    std::string text;
    std::string error;
};

ReadResult readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "the file cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    return {ss.str(), {}};
}

}  // namespace

// --- the list of backups ---

ScrollableItems BackupPresenter::LoadData() {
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
    if (!d) return;
    _path = d->path;
    if (Text* t = label.get()) t->text = d->fileName;
}

void BackupItem::OnClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (ProgressBackup* b = GetComponentInParent<ProgressBackup>()) b->Restore(_path);
}

// --- backup and restore ---

std::string ProgressBackup::FileNameFor(DateTime when) {
    return fmt::format("{}{:04}-{:02}-{:02}-{:02}{:02}{:02}{}", FilePrefix, when.Year(),
                       when.Month(), when.Day(), when.Hour(), when.Minute(), when.Second(),
                       FileSuffix);
}

std::vector<std::string> ProgressBackup::ListBackups(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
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

bool ProgressBackup::ImportBackupText(const std::string& text, std::string& error) {
    ordered_json doc;
    try {
        doc = ordered_json::parse(text);
    } catch (const std::exception&) {
        error = "it is not a JSON document";
        return false;
    }
    if (!doc.is_object() || !doc.contains("User") || !doc["User"].is_array() ||
        doc["User"].empty()) {
        error = "it holds no player record";
        return false;
    }
    if (!UserDBManager::WasInited()) {
        error = "the player database is not open";
        return false;
    }
    try {
        UserDBManager::ImportFromJSON(doc);
    } catch (const DBError& e) {
        error = e.what();
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void ProgressBackup::Awake() {
    bindButton(buttonBackup, this, &ProgressBackup::OnButtonBackupClicked);
    bindButton(buttonRestore, this, &ProgressBackup::OnButtonRestoreClicked);
    bindButton(buttonCloseRestore, this, &ProgressBackup::OnButtonCloseRestoreClicked);
}

void ProgressBackup::OnEnable() {
    _busy = false;
    if (GameObject* p = restorePanel.get()) p->SetActive(false);
}

void ProgressBackup::say(const std::string& id, const std::vector<std::string>& values) {
    std::string text = LocaleService::Instance().GetString(id);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (size_t at = text.find(key); at != std::string::npos;
             at = text.find(key, at + values[i].size()))
            text.replace(at, key.size(), values[i]);
    }
    Log::Info("Progress backup: " + text);
    if (SettingsWindow* w = window.get()) w->ShowMessage(text);
}

void ProgressBackup::OnButtonBackupClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (_busy) return;
    if (!UserDBManager::WasInited())
        return say("backup_failed", {"the player database is not open"});
    const std::string path =
        (fs::path(Platform::DataDir()) / FileNameFor(DateTime::Now())).string();
    StartSequence(writeBackup(path, UserDBManager::ExportToJSON().dump(2)));
}

Sequence ProgressBackup::writeBackup(std::string path, std::string text) {
    _busy = true;
    std::future<std::string> job =
        BackgroundJobs::Run([path, text = std::move(text)] { return writeFile(path, text); });
    co_await Ready(job);
    _busy = false;
    const std::string error = job.get();
    if (error.empty())
        say("backup_saved", {path});
    else
        say("backup_failed", {path + ": " + error});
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
        if (files.empty()) {
            t->text = LocaleService::Instance().GetString("restore_none");
            const std::string key = "{0}";
            if (size_t at = t->text.find(key); at != std::string::npos)
                t->text.replace(at, key.size(), Platform::DataDir());
        }
    }
    if (BackupPresenter* pr = presenter.get()) pr->files = std::move(files);
    if (IQCollectionScroller* l = restoreList.get()) l->LoadData();
}

void ProgressBackup::OnButtonCloseRestoreClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameObject* p = restorePanel.get()) p->SetActive(false);
}

void ProgressBackup::Restore(const std::string& path) {
    if (_busy) return;
    StartSequence(readBackup(path));
}

Sequence ProgressBackup::readBackup(std::string path) {
    _busy = true;
    std::future<ReadResult> job = BackgroundJobs::Run([path] { return readFile(path); });
    co_await Ready(job);
    _busy = false;
    ReadResult r = job.get();
    const std::string name = fs::path(path).filename().string();
    std::string error = r.error;
    if (error.empty() && ImportBackupText(r.text, error)) {
        if (GameObject* p = restorePanel.get()) p->SetActive(false);
        if (restored) restored();
        say("restore_done", {name});
    } else {
        Log::Warning("Restore from " + path + " refused: " + error);
        say("restore_bad", {name, error});
    }
}

}  // namespace pp
