// Records held by the record tables. A record belongs to the table that made it; Save(),
// SaveAll() and Delete() forward to that table.
#pragma once

#include <memory>

namespace pp {

class WriteableDBTable2;

class DBRecord {
  public:
    explicit DBRecord(WriteableDBTable2* parentTable) : _parentTable(parentTable) {}
    virtual ~DBRecord() = default;
    // A member-wise copy.
    virtual std::shared_ptr<DBRecord> Clone() const = 0;

    int id = 0;
    WriteableDBTable2* parentTable() const { return _parentTable; }

  protected:
    DBRecord(const DBRecord&) = default;
    WriteableDBTable2* _parentTable;
};

class WriteableDBRecord : public DBRecord {
  public:
    using DBRecord::DBRecord;
    // Writes the fields whose text changed since the last load or save, in one transaction.
    // Never raises: when the disk refuses, the record waits and the next save writes it (see
    // SaveStatus).
    void Save();
    // Writes every field, the same way.
    void SaveAll();
    void Delete();
};

// Implements Clone for a record type.
template <class Derived>
class DBRecordOf : public WriteableDBRecord {
  public:
    using WriteableDBRecord::WriteableDBRecord;
    std::shared_ptr<DBRecord> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace pp
