// The profile document of UserDBManager: export, all-or-nothing import, and the prepared (but
// never sent) upload.
#include <algorithm>

#include "engine/component.h"
#include "game/db/db_error.h"
#include "game/db/user_db_manager.h"

namespace pp {

// Parts appear in the order the tables were registered, and their values come from the records in
// memory, so a field changed but not yet saved is exported with its new value.
ordered_json UserDBManager::ExportToJSON() {
    ordered_json doc = ordered_json::object();
    for (WriteableDBTable2* t : initedTables)
        if (!t->notStoreOnServer) doc[t->TableName()] = t->ExportToJSON();
    return doc;
}

// Every table's part is checked first; then all tables are replaced inside one transaction.
// A failure while writing rolls the transaction back and puts every table's memory back.
void UserDBManager::ImportFromJSON(const ordered_json& allTableNode) {
    if (!allTableNode.is_object())
        throw DBError(std::string("profile: expected an object of tables, got ") +
                      allTableNode.type_name());
    struct Plan {
        WriteableDBTable2* table;
        std::vector<std::shared_ptr<DBRecord>> records;
    };
    // Parsing builds fresh records and touches no table, so a throw from ParseImport needs no
    // undoing.
    std::vector<Plan> plans;
    for (WriteableDBTable2* t : initedTables) {
        // The device id is part of every hash text. Importing another device record would leave
        // the stored hashes unmatched.
        if (t->notStoreOnServer || t->TableName() == "UserDevice") continue;
        auto it = allTableNode.find(t->TableName());
        // A table the document does not name keeps its records; a table named with an empty list
        // is emptied.
        if (it == allTableNode.end()) continue;
        plans.push_back({t, t->ParseImport(&*it)});
    }
    if (plans.empty()) return;
    // Same order as plans: the catch block pairs the two by index.
    std::vector<WriteableDBTable2::MemoryState> before;
    for (const Plan& p : plans) before.push_back(p.table->SaveMemoryState());
    bool open = database && database->IsOpen();
    // A profile cannot lift the mark of tampering: a player flagged stays flagged.
    const UserRecord* before1 = user ? user->GetObjectById<UserRecord>(1) : nullptr;
    // Read before ApplyImport, which replaces the user records; afterwards a lookup would find the
    // imported one.
    const bool flagged = before1 && before1->isLocalBan;
    try {
        if (open) database->BeginTransaction();
        for (const Plan& p : plans) p.table->ApplyImport(p.records);
        if (flagged && user)
            for (const auto& r : user->Records()) {
                auto& u = static_cast<UserRecord&>(*r);
                if (u.isLocalBan) continue;
                u.isLocalBan = true;
                // ApplyImport has just remembered every column as stored, so this save writes just
                // the flag and its hash.
                user->SaveObject(u, true, false);
            }
        if (open) database->EndTransaction();
    } catch (...) {
        // The remembered texts must describe the rows the rollback brings back, or later saves
        // would skip columns that differ on disk.
        if (open) database->AbortTransaction();
        for (size_t i = 0; i < plans.size(); ++i)
            plans[i].table->RestoreMemoryState(std::move(before[i]));
        throw;
    }
}

void UserDBManager::ApplyUserProfile() {
    if (!jsonClass.is_object()) return;
    auto it = jsonClass.find("profile");
    if (it == jsonClass.end()) return;
    // A "profile" that is not an object becomes an empty one, for which the import finds no tables
    // and changes nothing.
    ImportFromJSON(it->is_object() ? *it : ordered_json::object());
}

std::string UserDBManager::UploadBody(const ordered_json& profile) {
    std::string body = profile.dump();
    std::replace(body.begin(), body.end(), '\'', '"');
    return body;
}

Sequence UserDBManager::WaitAndSaveProfile() {
    co_await WaitSeconds{4.f};
    // The wait is over, so the handle no longer stands for a pending save.
    _savingCoroutine = SequenceHandle();
    if (Behaviour* host = initScript.get()) host->StartSequence(SendUserProfileToServer());
}

Sequence UserDBManager::SendUserProfileToServer() {
    lastUploadBody = UploadBody(ExportToJSON());
    lastUploadContentType = "application/json";
    co_await WaitFrame{};
}

Sequence UserDBManager::CheckUserProfileOnServer() {
    co_await WaitFrame{};
}

}  // namespace pp
