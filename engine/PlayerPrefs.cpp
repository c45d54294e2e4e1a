#include "engine/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Paths.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// One open connection with its prepared statements.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    void Close() {
        for (sqlite3_stmt* s : {select, upsert, remove, removeAll}) sqlite3_finalize(s);
        select = upsert = remove = removeAll = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

struct Store {
    std::mutex mutex;
    Connection connection;
    PlayerPrefs::Backing backing = PlayerPrefs::Backing::Closed;
    std::string path;
    bool writesFailing = false;  // a write failure is logged once until writes work again
    bool fellBack = false;       // the last open of a file ended in memory
};

Store& TheStore() {
    static Store store;
    return store;
}

// Holds the store's lock and the log entries made under it; they are written once it is released.
class Session {
public:
    Session() : store_(TheStore()), lock_(store_.mutex) {}
    ~Session() {
        lock_.unlock();
        for (auto& [type, message] : log_) Debug::Write(type, message);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Store& store() { return store_; }
    // Runs fn with the lock released (for calls that may log or take other locks).
    template <typename Fn>
    auto Unlocked(Fn fn) {
        lock_.unlock();
        struct Relock { std::unique_lock<std::mutex>& lock; ~Relock() { lock.lock(); } } relock{lock_};
        return fn();
    }
    void Log(LogType type, std::string message) { log_.emplace_back(type, std::move(message)); }

private:
    Store& store_;
    std::unique_lock<std::mutex> lock_;
    std::vector<std::pair<LogType, std::string>> log_;
};

// Unusable: not our store, to be moved aside. ReadOnly: readable but no write can land.
enum class OpenOutcome { Ok, Unusable, ReadOnly, Failed };

struct OpenResult {
    OpenOutcome outcome;
    std::string message;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsReadOnly(int rc) { return (rc & 0xFF) == SQLITE_READONLY; }

OpenResult Problem(sqlite3* db, int rc, const char* what) {
    std::string message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const OpenOutcome outcome = IsDamage(rc) ? OpenOutcome::Unusable : IsReadOnly(rc) ? OpenOutcome::ReadOnly : OpenOutcome::Failed;
    return {outcome, std::move(message)};
}

// Runs a statement that returns at most one text row; fills firstColumn with it.
int QueryText(sqlite3* db, const char* sql, std::string& firstColumn) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        firstColumn = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        firstColumn.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

OpenResult Prepare(Connection& c) {
    struct Item { const char* sql; sqlite3_stmt** stmt; };
    for (const Item& item : {Item{kSelect, &c.select}, Item{kUpsert, &c.upsert}, Item{kDelete, &c.remove},
                             Item{kDeleteAll, &c.removeAll}}) {
        const int rc = sqlite3_prepare_v3(c.db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr);
        if (rc != SQLITE_OK) return Problem(c.db, rc, "cannot use the prefs table");
    }
    return {OpenOutcome::Ok, {}};
}

// Sets up a connection on an opened handle: checks, journal, table, statements. The checks come
// first and only read, so a file that turns out not to be ours is moved aside byte for byte.
OpenResult Initialise(Connection& c, bool onDisk) {
    sqlite3_busy_timeout(c.db, 2000);
    sqlite3_extended_result_codes(c.db, 1);
    std::string text;
    int rc = SQLITE_OK;
    if (onDisk) {
        // The first touch of the file: one that is not a database fails here.
        rc = QueryText(c.db, "PRAGMA quick_check", text);
        if (rc != SQLITE_OK) return Problem(c.db, rc, "cannot be read");
        if (text != "ok") return {OpenOutcome::Unusable, "damaged: " + text};
        rc = QueryText(c.db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", text);
        if (rc != SQLITE_OK) return Problem(c.db, rc, "cannot be read");
        if (text != "0") {
            sqlite3_stmt* probe = nullptr;
            rc = sqlite3_prepare_v2(c.db, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &probe, nullptr);
            sqlite3_finalize(probe);
            if (rc != SQLITE_OK) return {OpenOutcome::Unusable, std::string("holds another prefs table: ") + sqlite3_errmsg(c.db)};
        }
        if (sqlite3_db_readonly(c.db, "main") == 1) return {OpenOutcome::ReadOnly, "is read-only"};
        rc = QueryText(c.db, "PRAGMA journal_mode=WAL", text);
        if (rc != SQLITE_OK) return Problem(c.db, rc, "cannot set up its journal");
        // A writable file in a read-only folder opens, and even reads, but takes no write: find out
        // now rather than at the first Set.
        rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Problem(c.db, rc, "cannot be written");
        sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
        // WAL commits are atomic without a sync each; a rollback journal needs FULL to stay atomic.
        rc = sqlite3_exec(c.db, text == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Problem(c.db, rc, "cannot set up its journal");
    }
    rc = sqlite3_exec(c.db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Problem(c.db, rc, "cannot create the prefs table");
    return Prepare(c);
}

OpenResult OpenFile(Connection& c, const std::string& path) {
    const int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult problem = Problem(c.db, rc, "cannot be opened");
        c.Close();
        return problem;
    }
    OpenResult result = Initialise(c, true);
    if (result.outcome != OpenOutcome::Ok) c.Close();
    return result;
}

// Opens a store that takes no writes, only to copy it. A plain read-only open needs the journal's
// index file, which a read-only folder may not let SQLite make; then the file is read as immutable,
// which is right for a one-time copy. Returns null when neither way can read it.
sqlite3* OpenForCopy(const std::string& path) {
    std::string uri = "file:";
    for (const char ch : path) {
        if (ch == '%' || ch == '?' || ch == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(ch));
            uri += escaped;
        } else {
            uri += ch;
        }
    }
    uri += "?immutable=1";
    struct Attempt { const char* name; int flags; };
    for (const Attempt& attempt : {Attempt{path.c_str(), SQLITE_OPEN_READONLY},
                                   Attempt{uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
        sqlite3* db = nullptr;
        std::string ignored;
        if (sqlite3_open_v2(attempt.name, &db, attempt.flags, nullptr) == SQLITE_OK &&
            QueryText(db, "SELECT count(*) FROM sqlite_master", ignored) == SQLITE_OK)
            return db;
        sqlite3_close_v2(db);
    }
    return nullptr;
}

bool Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

// Moves a damaged store and its journal out of the way so a fresh one can take the name, keeping
// the old bytes for whoever wants to look at them. Returns where it went, or "" when it could not.
std::string MoveAside(const std::string& path, std::string& error) {
    std::string target;
    for (int n = 1; n < 10000; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        if (!Files::FileExists(target) && !Files::FileExists(target + "-wal")) break;
    }
    if (!Rename(path, target)) {
        error = std::error_code(errno, std::generic_category()).message();
        return {};
    }
    if (Files::FileExists(path + "-wal")) Rename(path + "-wal", target + "-wal");
    Files::DeleteFile(path + "-shm");  // shared-memory index, rebuilt from the journal on open
    return target;
}

void CloseLocked(Session& s) {
    Store& store = s.store();
    if (store.connection.db && store.backing == PlayerPrefs::Backing::File) {
        const int rc = sqlite3_wal_checkpoint_v2(store.connection.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK)
            s.Log(LogType::Error, "Key-value store: saving '" + store.path + "' on close failed: " +
                                      sqlite3_errmsg(store.connection.db));
    }
    store.connection.Close();
    store.backing = PlayerPrefs::Backing::Closed;
    store.path.clear();
    store.writesFailing = false;
    store.fellBack = false;
}

// Opens the in-memory store; with a source, it starts as a copy of that database.
void OpenInMemoryLocked(Session& s, sqlite3* copyFrom = nullptr) {
    CloseLocked(s);
    Store& store = s.store();
    Connection& c = store.connection;
    int rc = sqlite3_open_v2(":memory:", &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && copyFrom) {
        sqlite3_backup* backup = sqlite3_backup_init(c.db, "main", copyFrom, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        rc = sqlite3_errcode(c.db);
        if (rc != SQLITE_OK)
            s.Log(LogType::Error, std::string("Key-value store: copying the read-only store failed: ") + sqlite3_errmsg(c.db));
        rc = SQLITE_OK;  // an empty store is still better than none
    }
    OpenResult result = rc == SQLITE_OK ? Initialise(c, false) : Problem(c.db, rc, "cannot open");
    if (result.outcome != OpenOutcome::Ok) {
        // Only when memory itself is short. Every call then answers with the defaults.
        s.Log(LogType::Error, "Key-value store: in-memory store " + result.message);
        c.Close();
    }
    store.backing = PlayerPrefs::Backing::Memory;
}

bool OpenLocked(Session& s, const std::string& path) {
    CloseLocked(s);
    Store& store = s.store();
    OpenResult result = OpenFile(store.connection, path);
    bool damaged = false;
    if (result.outcome == OpenOutcome::Unusable) {
        std::string error;
        const std::string movedTo = MoveAside(path, error);
        if (movedTo.empty()) {
            damaged = true;
            result = {OpenOutcome::Failed, result.message + "; moving it aside failed: " + error};
        } else {
            s.Log(LogType::Error, "Key-value store '" + path + "' was unusable (" + result.message +
                                      "); kept it as '" + movedTo + "' and started a fresh store");
            result = OpenFile(store.connection, path);
        }
    }
    if (result.outcome != OpenOutcome::Ok) {
        // Whatever keeps the file from taking writes (a read-only file or folder, a full disk, a
        // lock held by another process), what was saved stays on screen: the store runs from a
        // copy of it, and changes live until the end of the run. A file that is not our store is
        // not copied.
        sqlite3* source = damaged || !Files::FileExists(path) ? nullptr : OpenForCopy(path);
        s.Log(LogType::Error, "Key-value store '" + path + "' " + result.message +
                                  (source ? "; using an in-memory copy, so nothing is saved this run"
                                          : "; using an in-memory store, so nothing is saved this run"));
        if (!source && !damaged && Files::FileExists(path))
            s.Log(LogType::Error, "Key-value store '" + path + "' cannot be read either; starting empty");
        OpenInMemoryLocked(s, source);
        sqlite3_close_v2(source);
        store.fellBack = true;
        return false;
    }
    store.backing = PlayerPrefs::Backing::File;
    store.path = path;
    return true;
}

// The connection to use, opening the default file on first use.
sqlite3* Ready(Session& s) {
    Store& store = s.store();
    if (store.backing == PlayerPrefs::Backing::Closed) {
        // Asking for the folder creates it and may log, so it is asked without the store's lock;
        // another thread may have opened the store meanwhile.
        const std::string path = s.Unlocked([] { return Paths::persistentDataPath(); }) + "/prefs.db";
        if (store.backing == PlayerPrefs::Backing::Closed) OpenLocked(s, path);
    }
    return store.connection.db;
}

// Binds text as TEXT. A default-made string_view has no data pointer, which SQLite would take as
// NULL; it is the empty text.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a prepared write; logs the first failure of a run of failures.
bool Finish(Session& s, sqlite3_stmt* stmt, const char* what, std::string_view key) {
    Store& store = s.store();
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        store.writesFailing = false;
        return true;
    }
    if (!store.writesFailing) {
        store.writesFailing = true;
        s.Log(LogType::Error, std::string("Key-value store: ") + what + " '" + std::string(key) +
                                  "' failed: " + sqlite3_errmsg(store.connection.db) +
                                  " (further failures are not logged until a write succeeds)");
    }
    return false;
}

template <typename BindValue>
bool Put(std::string_view key, const char* kind, BindValue bindValue) {
    Session s;
    if (!Ready(s)) return false;
    sqlite3_stmt* stmt = s.store().connection.upsert;
    BindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, kind, -1, SQLITE_STATIC);
    bindValue(stmt, 3);
    return Finish(s, stmt, "writing", key);
}

// Looks a key up and hands the value column to read when its kind matches; returns what read
// returned, or fallback when the key is missing, of another kind, or unreadable.
template <typename T, typename Read>
T Get(std::string_view key, std::string_view kind, T fallback, Read read) {
    Session s;
    if (!Ready(s)) return fallback;
    sqlite3_stmt* stmt = s.store().connection.select;
    BindText(stmt, 1, key);
    T result = fallback;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* storedKind = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (storedKind && kind == storedKind) result = read(stmt, 1, std::move(fallback));
    } else if (rc != SQLITE_DONE) {
        s.Log(LogType::Error, "Key-value store: reading '" + std::string(key) +
                                  "' failed: " + sqlite3_errmsg(s.store().connection.db));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

}  // namespace

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return Put(key, "int", [value](sqlite3_stmt* st, int i) { sqlite3_bind_int64(st, i, value); });
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get(key, "int", defaultValue, [](sqlite3_stmt* st, int i, int fallback) {
        if (sqlite3_column_type(st, i) != SQLITE_INTEGER) return fallback;
        const sqlite3_int64 v = sqlite3_column_int64(st, i);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
        return static_cast<int>(v);
    });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Put(key, "float", [value](sqlite3_stmt* st, int i) { sqlite3_bind_double(st, i, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, "float", defaultValue, [](sqlite3_stmt* st, int i, float fallback) {
        const int type = sqlite3_column_type(st, i);
        // A whole number typed into the table by hand is still a number.
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return fallback;
        const double v = sqlite3_column_double(st, i);
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return fallback;
        return static_cast<float>(v);
    });
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Put(key, "string", [value](sqlite3_stmt* st, int i) {
        BindText(st, i, value);
    });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, "string", std::string(defaultValue), [](sqlite3_stmt* st, int i, std::string fallback) {
        const int type = sqlite3_column_type(st, i);
        if (type != SQLITE_TEXT && type != SQLITE_BLOB) return fallback;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
        const int size = sqlite3_column_bytes(st, i);
        return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
    });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Session s;
    if (!Ready(s)) return false;
    sqlite3_stmt* stmt = s.store().connection.select;
    BindText(stmt, 1, key);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return found;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    Session s;
    if (!Ready(s)) return false;
    sqlite3_stmt* stmt = s.store().connection.remove;
    BindText(stmt, 1, key);
    return Finish(s, stmt, "deleting", key);
}

bool PlayerPrefs::DeleteAll() {
    Session s;
    if (!Ready(s)) return false;
    return Finish(s, s.store().connection.removeAll, "deleting", "every key");
}

bool PlayerPrefs::Save() {
    Session s;
    sqlite3* db = Ready(s);
    if (!db || s.store().backing != Backing::File) return false;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        s.Log(LogType::Error, "Key-value store: saving '" + s.store().path + "' failed: " + sqlite3_errmsg(db));
        return false;
    }
    return true;
}

bool PlayerPrefs::Open(const std::string& path) {
    Session s;
    return OpenLocked(s, path);
}

void PlayerPrefs::OpenInMemory() {
    Session s;
    OpenInMemoryLocked(s);
}

void PlayerPrefs::Close() {
    Session s;
    CloseLocked(s);
}

PlayerPrefs::Backing PlayerPrefs::backing() {
    Session s;
    return s.store().backing;
}

bool PlayerPrefs::savingUnavailable() {
    Session s;
    return s.store().fellBack;
}

std::string PlayerPrefs::filePath() {
    Session s;
    return s.store().path;
}

}  // namespace engine
