// contentsdk/persistence/Dao.h — one table of the object database, read and written as entities.
//
// T is an IEntity with ToRow() and a static FromRow(row). The database handle is shared with its
// owner (the SDK front); a handle that failed to open makes every operation fail quietly, which
// the repository reports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/objectdb/ObjectDatabase.h"

namespace Qsm::Persistance {

template <class T>
class Dao {
public:
    Dao(std::shared_ptr<platform::ObjectDatabase> database, std::string table)
        : Auto(std::move(database)), Table(std::move(table)) {}

    std::shared_ptr<platform::ObjectDatabase> Auto;
    std::string Table;

    // Gives the entity a new id, then inserts it. False when either step failed.
    bool Save(T& entity) {
        const std::int64_t id = GenerateNewId();
        if (id == 0) return false;
        entity.OnGenId(id);
        return Auto && Auto->Insert(Table, entity.ToRow());
    }
    std::vector<T> LoadAll() {
        std::vector<T> out;
        if (!Auto) return out;
        for (const auto& row : Auto->LoadAll(Table)) out.push_back(T::FromRow(row));
        return out;
    }
    bool Remove(std::int64_t key) { return Auto && Auto->Remove(Table, key); }
    bool RemoveAll() {
        bool ok = true;
        for (const T& entity : LoadAll()) ok = Remove(entity.GetId()) && ok;
        return ok;
    }
    std::int64_t GenerateNewId() { return Auto ? Auto->GenerateNewId(Table) : 0; }
    std::string LastError() const { return Auto ? Auto->lastError() : std::string("no database"); }
};

}  // namespace Qsm::Persistance
