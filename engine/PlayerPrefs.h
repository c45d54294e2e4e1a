// engine/PlayerPrefs.h — the key-value store.
//
// What it is: typed int / float / string values under text keys, kept in SQLite at
// <writable folder>/prefs.db in one table:
//     prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)    kind is 'int', 'float' or 'string'
// Ints are stored as 64-bit INTEGER, floats as REAL, strings as TEXT (any bytes, NULs included).
// Keys and values only ever reach SQLite as bound parameters, so any text is stored literally.
//
// Reads: a missing key, a key of another kind, or a stored value that does not fit (an INTEGER
// outside the 32-bit range, a REAL beyond float range, a value whose SQL type does not match its
// kind) returns the caller's default. A NaN float is stored by SQLite as NULL and reads back as the
// default. A Set replaces the key's value and kind whatever they were.
//
// Write policy: every Set / DeleteKey / DeleteAll is its own SQLite transaction, committed before
// the call returns, in WAL mode (rollback journal where WAL is unavailable). So a process killed at
// any moment leaves each key with its old or its new value, never a torn one, and loses no call
// that returned. Commits are not flushed to the disk one by one; Save() checkpoints the journal
// into the database file with fsync, after which everything written survives a power loss too.
// The game calls Save() from its pause and quit handlers. Close() also saves.
//
// Opening: the first call of any function opens <Paths::persistentDataPath()>/prefs.db unless
// Open / OpenInMemory came first. When the file is not a usable store (not a database, damaged
// pages, or a "prefs" table without these columns), it is moved aside to prefs.db.corrupt-<n>
// (first free n from 1; its journal goes along as prefs.db.corrupt-<n>-wal), the error is logged,
// and a fresh store is made in its place. When the file cannot be opened for writing for any
// other reason (the file or its folder is read-only, a full disk, a lock held by another process),
// the error is logged and the store runs from an in-memory copy of it: saved values stay readable,
// changes hold until the process ends, the file is not touched. Only when there is no file, or it
// cannot be read at all, is the in-memory store empty. Either way the game keeps working and
// Open() returns false (backing() is then Memory).
// Failed writes (a full disk, say) log an error, return false and leave the stored value as it was.
//
// Thread-safe (one lock). Nothing here throws. Log entries are written after the lock is released,
// so a log callback may use the store.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Makes every committed change durable on disk. False for the in-memory store or on failure.
    static bool Save();

    // Opens (creating if need be) the store at path, closing any open one first. True when the file
    // store is in use (possibly a fresh one after moving a damaged file aside); false when it fell
    // back to memory.
    static bool Open(const std::string& path);
    // An empty store that lives in memory until Close (tests, and the fallback above).
    static void OpenInMemory();
    // Saves and closes. The next call of any function opens the default file again.
    static void Close();

    enum class Backing { Closed, Memory, File };
    static Backing backing();
    // The open file's path; empty unless backing() is File.
    static std::string filePath();
    // Whether the store runs in memory because its file could not be opened for writing (not for
    // an OpenInMemory asked for): nothing of this run reaches the disk.
    static bool savingUnavailable();
};

}  // namespace engine
