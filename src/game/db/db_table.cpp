#include "game/db/db_table.h"

#include "game/db/db_error.h"
#include "game/db/writeable_db_table2.h"

namespace pp {

const DateTime DBTable::MaxFutureDateTime = DateTime::FromParts(3000, 12, 31);

DBTable::DBTable(std::shared_ptr<SQLiteDB2> database, std::string tableName, DBRowType rowType,
                 bool useTableHash)
    : _database(std::move(database)),
      _tableName(std::move(tableName)),
      _rowType(std::move(rowType)),
      _useTableHash(useTableHash) {
    DiscoverFields();
}

void DBTable::DiscoverFields() {
    for (const DBFieldInfo& f : *_rowType.fields) {
        const DBFieldAttribute& a = f.dbFieldAttribute;
        if (_fields.count(a.name))
            throw DBError(_rowType.name + ": column '" + a.name + "' declared twice");
        if (a.cheatProtected) {
            std::string rollback = a.rollbackValue;
            if (rollback == "MaxDateTime") rollback = DBToText(MaxFutureDateTime).value_or("");
            _protectedHashFields[a.name] = rollback;
        }
        if (a.serverReport) _serverReportFields[a.name] = true;
        _fieldNames.push_back(a.name);
        _fields[a.name] = &f;
    }
}

const DBFieldInfo* DBTable::FindField(const std::string& column) const {
    auto it = _fields.find(column);
    return it == _fields.end() ? nullptr : it->second;
}

int DBTable::IndexOf(int id) const {
    for (size_t i = 0; i < _records.size(); ++i)
        if (_records[i]->id == id) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<DBRecord> DBTable::MakeRecord() {
    return _rowType.make(static_cast<WriteableDBTable2*>(this));
}

void DBTable::AddRecord(std::shared_ptr<DBRecord> record) {
    if (_recordById.count(record->id)) return;
    _recordById[record->id] = record.get();
    _records.push_back(std::move(record));
}

}  // namespace pp
