// platform/objectdb/ObjectDatabase.h — a small embedded object database on SQLite.
//
// What it is: numbered database files under a root folder ("<root>/<prefix><number>.sqlite"), each
// holding tables of documents: every row is a 64-bit key, a text document and the Unix time (seconds)
// at which it was created. Keys come from a per-table id generator that lives in the same file, so
// an id is never handed out twice, not even after its row was deleted or the process restarted.
//
//     ObjectDatabase db;
//     db.Open(root + "/qsm_db3.sqlite", &error);
//     db.EnsureTable("Request", "Id");
//     std::int64_t id = db.GenerateNewId("Request");
//     db.Insert("Request", {id, json, createdAt});
//
// Guarantees:
// - Every change is one SQLite transaction: a killed process leaves a row whole or absent.
// - Values reach SQLite only as bound parameters. Table and column names cannot be bound, so they
//   must be plain identifiers (letters, digits, '_', not starting with a digit); anything else is
//   refused.
// - A file that is not a usable database is moved aside to "<file>.corrupt-<n>" and a fresh one made,
//   so a damaged file never blocks the game.
// - Nothing here throws; failures return false / empty with the reason in lastError().
//
// Not thread-safe: one owner, one thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {

struct ObjectRow {
    std::int64_t id = 0;
    std::string json;
    std::int64_t createdAt = 0;  // Unix seconds
};

class ObjectDatabase {
public:
    ObjectDatabase() = default;
    ~ObjectDatabase();
    ObjectDatabase(const ObjectDatabase&) = delete;
    ObjectDatabase& operator=(const ObjectDatabase&) = delete;

    // Opens (creating if need be) the file, closing any open one first.
    bool Open(const std::string& path);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // Creates the table when missing: keyColumn INTEGER PRIMARY KEY, "Json" TEXT, "CreatedAt" INTEGER.
    bool EnsureTable(std::string_view table, std::string_view keyColumn);
    // The table's rows in key order.
    std::vector<ObjectRow> LoadAll(std::string_view table);
    bool Insert(std::string_view table, const ObjectRow& row);
    // Deletes the row of that key; a missing key counts as deleted.
    bool Remove(std::string_view table, std::int64_t id);
    bool RemoveAll(std::string_view table);
    // The next id of the table's generator (1, 2, 3, ...); 0 on failure.
    std::int64_t GenerateNewId(std::string_view table);
    std::int64_t Count(std::string_view table);

    const std::string& lastError() const { return lastError_; }

    static bool IsIdentifier(std::string_view name);

private:
    bool OpenFile(const std::string& path);
    bool Exec(const std::string& sql);
    bool Fail(std::string what);
    const std::string* KeyColumn(std::string_view table) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string lastError_;
    bool damaged_ = false;
    std::vector<std::pair<std::string, std::string>> tables_;  // table -> key column
};

}  // namespace platform
