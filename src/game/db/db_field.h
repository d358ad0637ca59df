// Declaring which fields of a record type persist. A record type lists its fields once, in
// declaration order, each with its column name and its protection and report settings:
//
//   static const std::vector<DBFieldInfo>& Fields() {
//       static const auto fields = DBFieldList<UserHelpLevelRecord>()
//           .Field(&UserHelpLevelRecord::count, DBFieldAttribute("count", true))
//           .Done();
//       return fields;
//   }
//
// Done() appends the inherited "id" column last, as the storage and the profile document
// order it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/db/db_value_text.h"

namespace pp {

class DBRecord;

struct DBFieldAttribute {
    std::string name;        // the column name
    int intValueOffset = 0;  // kept for the stored layout; not interpreted
    bool cheatProtected = false;
    std::string rollbackValue;  // "MaxDateTime" stands for DBTable::MaxFutureDateTime
    bool serverReport = true;

    DBFieldAttribute(std::string name_, int intValueOffset_, bool cheatProtected_,
                     std::string rollbackValue_, bool serverReport_)
        : name(std::move(name_)),
          intValueOffset(intValueOffset_),
          cheatProtected(cheatProtected_),
          rollbackValue(std::move(rollbackValue_)),
          serverReport(serverReport_) {}
    DBFieldAttribute(std::string name_, bool serverReport_)
        : name(std::move(name_)), serverReport(serverReport_) {}
};

// A persisted field: its attribute and how to read and write it on a record.
struct DBFieldInfo {
    DBFieldAttribute dbFieldAttribute;
    std::function<std::optional<std::string>(const DBRecord&)> getText;  // nullopt: null
    std::function<void(DBRecord&, const std::string&)> setText;          // raises DBError
    std::function<std::optional<ordered_json>(const DBRecord&)> getJson;
    std::function<void(DBRecord&, const ordered_json&)> setJson;  // raises DBError
};

template <class R>
class DBFieldList {
  public:
    template <class T>
    DBFieldList& Field(T R::*member, DBFieldAttribute attribute) {
        add<T>(member, std::move(attribute));
        return *this;
    }
    std::vector<DBFieldInfo> Done();

  private:
    template <class T>
    void add(T R::*member, DBFieldAttribute attribute) {
        DBFieldInfo f{std::move(attribute), {}, {}, {}, {}};
        f.getText = [member](const DBRecord& r) {
            return DBToText(static_cast<const R&>(r).*member);
        };
        f.setText = [member](DBRecord& r, const std::string& t) {
            DBFromText(t, static_cast<R&>(r).*member);
        };
        f.getJson = [member](const DBRecord& r) {
            return DBToJson(static_cast<const R&>(r).*member);
        };
        f.setJson = [member](DBRecord& r, const ordered_json& j) {
            DBFromJson(j, static_cast<R&>(r).*member);
        };
        _fields.push_back(std::move(f));
    }
    std::vector<DBFieldInfo> _fields;
};

}  // namespace pp

#include "game/db/db_record.h"

namespace pp {
template <class R>
std::vector<DBFieldInfo> DBFieldList<R>::Done() {
    add<int>(static_cast<int R::*>(&DBRecord::id), DBFieldAttribute("id", true));
    return std::move(_fields);
}
}  // namespace pp
