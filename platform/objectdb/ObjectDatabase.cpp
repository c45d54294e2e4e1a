/*
 * Keeps JSON rows in an SQLite file through one connection, which Open creates and Close drops.
 * Open checks the file, prepares it and, when it is damaged, renames it and makes a new one.
 * EnsureTable then checks the names and registers the table in tables_, where the row methods look
 * it up before they build any SQL. It must therefore be called again after each Open, even for a
 * table the file already holds. Fail and Exec put the reason for a failure in lastError_.
 */
#include "platform/objectdb/ObjectDatabase.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

namespace platform {
namespace {

constexpr const char* kIdTable = "\"_ObjectIds\"";

// Finalizes a prepared statement on every path out of a function.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() {
        if (stmt) sqlite3_finalize(stmt);
    }
};

// Does not escape a quote inside the name. That holds because EnsureTable checks names with
// IsIdentifier, and the other callers accept only a table registered there.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The error_code overload keeps this from throwing; a path that cannot be examined counts as
// missing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

ObjectDatabase::~ObjectDatabase() { Close(); }

bool ObjectDatabase::IsIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    if (name.front() >= '0' && name.front() <= '9') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Adds SQLite's own message for the connection, so call it before another SQLite call or a close
// replaces that message. A later success does not clear lastError_; only Open does, so go by the
// return value.
bool ObjectDatabase::Fail(std::string what) {
    lastError_ = std::move(what);
    if (db_) lastError_ += std::string(": ") + sqlite3_errmsg(db_);
    return false;
}

bool ObjectDatabase::Exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is allocated by SQLite and has to go back through sqlite3_free, which
        // accepts null.
        lastError_ = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool ObjectDatabase::OpenFile(const std::string& path) {
    damaged_ = false;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle: its message is read first, then it is
        // closed. damaged_ stays false, so Open leaves the file where it is.
        Fail("cannot open " + path);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Set before the first read, so a lock held briefly by another process is waited out for up to
    // 2000 ms instead of failing the check.
    sqlite3_busy_timeout(db_, 2000);
    // quick_check reads every page: a file that is not a database or is damaged fails here rather
    // than at some later insert.
    Statement check;
    bool healthy = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr) == SQLITE_OK &&
                   sqlite3_step(check.stmt) == SQLITE_ROW &&
                   std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0))) == "ok";
    // Finalized by hand because the failure path below closes the connection before check's
    // destructor runs, and sqlite3_close refuses while a statement is open. The null keeps the
    // destructor from finalizing it twice.
    sqlite3_finalize(check.stmt);
    check.stmt = nullptr;
    // WAL with NORMAL sync: each commit is atomic and durable against a killed process without an
    // fsync per row, which matters when thousands of reports are queued.
    healthy = healthy && Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
              Exec(std::string("CREATE TABLE IF NOT EXISTS ") + kIdTable +
                   " (Name TEXT PRIMARY KEY, Next INTEGER NOT NULL)");
    if (!healthy) {
        // The mask reduces an extended code to its primary one, for example 267
        // (SQLITE_CORRUPT_VTAB) to 11 (SQLITE_CORRUPT). OK and ROW count as damage too, since
        // quick_check can run without an error and still report problems as text. A code such as
        // SQLITE_BUSY does not, so a locked file is never moved.
        const int code = sqlite3_errcode(db_) & 0xff;
        damaged_ = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_OK || code == SQLITE_ROW;
        Fail("damaged database " + path);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool ObjectDatabase::Open(const std::string& path) {
    Close();
    lastError_.clear();
    if (OpenFile(path)) {
        path_ = path;
        return true;
    }
    // Only a damaged file is moved aside; a locked or unreadable one is left alone for next time.
    if (!damaged_ || !Exists(path)) return false;
    // Move the unusable file (and its journal) aside and start afresh.
    const std::string firstError = lastError_;
    std::string target;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present, the file becomes
    // .corrupt-3 and the earlier copies stay.
    for (int n = 1; n < 1000; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        if (!Exists(target)) break;
    }
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        lastError_ = firstError + "; cannot move it aside: " + ec.message();
        return false;
    }
    // SQLite finds these two by the database's name, so left behind they would lie beside the new
    // file as if they were its own. Under the new name they still match the old one.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (Exists(path + suffix)) std::filesystem::rename(path + suffix, target + suffix, ec);
    }
    if (!OpenFile(path)) return false;
    path_ = path;
    // Open succeeds here with a non-empty lastError_, which is how a caller can tell that the
    // earlier rows are gone from the open file.
    lastError_ = firstError + " (moved aside to " + target + ")";
    return true;
}

void ObjectDatabase::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
    tables_.clear();
}

// The pointer leads into tables_, so it holds only until EnsureTable adds an entry or Close clears
// the list.
const std::string* ObjectDatabase::KeyColumn(std::string_view table) const {
    for (const auto& [name, key] : tables_)
        if (name == table) return &key;
    return nullptr;
}

bool ObjectDatabase::EnsureTable(std::string_view table, std::string_view keyColumn) {
    if (!db_) return Fail("database not open");
    // The leading '_' is kept for the id table, so no caller's table can collide with it.
    // IsIdentifier comes first because it rejects an empty name, on which front() would be
    // invalid.
    if (!IsIdentifier(table) || !IsIdentifier(keyColumn) || table.front() == '_')
        return Fail("refused table or column name");
    if (!Exec("CREATE TABLE IF NOT EXISTS " + Quoted(table) + " (" + Quoted(keyColumn) +
              " INTEGER PRIMARY KEY, \"Json\" TEXT NOT NULL, \"CreatedAt\" INTEGER NOT NULL DEFAULT 0)"))
        return false;
    // A repeated call adds no second entry, and the key column given first stays in use.
    if (!KeyColumn(table)) tables_.emplace_back(std::string(table), std::string(keyColumn));
    return true;
}

std::vector<ObjectRow> ObjectDatabase::LoadAll(std::string_view table) {
    std::vector<ObjectRow> rows;
    const std::string* key = KeyColumn(table);
    if (!db_ || !key) {
        Fail("unknown table");
        return rows;
    }
    Statement s;
    const std::string sql = "SELECT " + Quoted(*key) + ", \"Json\", \"CreatedAt\" FROM " + Quoted(table) +
                            " ORDER BY " + Quoted(*key);
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) {
        Fail("cannot read table");
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        ObjectRow row;
        row.id = sqlite3_column_int64(s.stmt, 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1));
        // The byte count keeps text that contains a null character whole. It is asked for after
        // sqlite3_column_text, so it measures the UTF-8 form just fetched.
        row.json.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, 1)));
        row.createdAt = sqlite3_column_int64(s.stmt, 2);
        rows.push_back(std::move(row));
    }
    // The rows read before the error are still returned, so a short list can also mean a failed
    // read.
    if (rc != SQLITE_DONE) Fail("table read stopped early");
    return rows;
}

bool ObjectDatabase::Insert(std::string_view table, const ObjectRow& row) {
    const std::string* key = KeyColumn(table);
    if (!db_ || !key) return Fail("unknown table");
    Statement s;
    const std::string sql =
        "INSERT INTO " + Quoted(table) + " (" + Quoted(*key) + ", \"Json\", \"CreatedAt\") VALUES (?1, ?2, ?3)";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) return Fail("cannot insert");
    sqlite3_bind_int64(s.stmt, 1, row.id);
    sqlite3_bind_text(s.stmt, 2, row.json.data(), static_cast<int>(row.json.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s.stmt, 3, row.createdAt);
    // The key is the primary key, so an id already present fails here and the stored row stays
    // unchanged.
    if (sqlite3_step(s.stmt) != SQLITE_DONE) return Fail("insert failed");
    return true;
}

bool ObjectDatabase::Remove(std::string_view table, std::int64_t id) {
    const std::string* key = KeyColumn(table);
    if (!db_ || !key) return Fail("unknown table");
    Statement s;
    const std::string sql = "DELETE FROM " + Quoted(table) + " WHERE " + Quoted(*key) + " = ?1";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) return Fail("cannot delete");
    sqlite3_bind_int64(s.stmt, 1, id);
    // A DELETE that matches no row also ends in SQLITE_DONE, so a missing id gives true.
    if (sqlite3_step(s.stmt) != SQLITE_DONE) return Fail("delete failed");
    return true;
}

// Leaves the id table alone: after ids 1 to 3 were handed out and their rows deleted, the next id
// is 4.
bool ObjectDatabase::RemoveAll(std::string_view table) {
    if (!db_ || !KeyColumn(table)) return Fail("unknown table");
    return Exec("DELETE FROM " + Quoted(table));
}

std::int64_t ObjectDatabase::GenerateNewId(std::string_view table) {
    if (!db_ || !KeyColumn(table)) {
        Fail("unknown table");
        return 0;
    }
    // One statement, so the read and the step are a single atomic change.
    Statement s;
    // The first call for a table inserts 1 and returns it; the next conflicts on Name, steps 1 to
    // 2 and returns 2. The id is used up even if the caller's Insert then fails, so gaps can
    // occur.
    const std::string sql = std::string("INSERT INTO ") + kIdTable +
                            " (Name, Next) VALUES (?1, 1) ON CONFLICT(Name) DO UPDATE SET Next = Next + 1 "
                            "RETURNING Next";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) {
        Fail("cannot generate an id");
        return 0;
    }
    sqlite3_bind_text(s.stmt, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s.stmt) != SQLITE_ROW) {
        Fail("id generation failed");
        return 0;
    }
    const std::int64_t id = sqlite3_column_int64(s.stmt, 0);
    // Step to the end so the change commits now.
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
    }
    return id;
}

// Gives 0 for a failure as well as for an empty table, and leaves lastError_ untouched.
std::int64_t ObjectDatabase::Count(std::string_view table) {
    if (!db_ || !KeyColumn(table)) return 0;
    Statement s;
    const std::string sql = "SELECT COUNT(*) FROM " + Quoted(table);
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) return 0;
    return sqlite3_step(s.stmt) == SQLITE_ROW ? sqlite3_column_int64(s.stmt, 0) : 0;
}

}  // namespace platform
