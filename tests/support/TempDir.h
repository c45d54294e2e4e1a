// tests/support/TempDir.h — a temporary folder per test, and a temporary writable folder.
//
// TempDir makes a fresh empty folder under $TMPDIR (or /tmp) and removes it, with everything in it,
// when it goes out of scope.
//
// TempDataDir is a TempDir that also becomes the game's writable folder for its lifetime: it points
// Paths::SetPersistentDataPath at itself and opens a fresh key-value store there (prefs.db inside
// the folder). On destruction it closes that store and puts back the previous writable-folder
// override and the previous store (a file store is reopened at its path; an in-memory one comes
// back empty; a closed one stays closed). Declare it first in a test so it outlives the code under
// test.
#pragma once

#include <string>
#include <string_view>

#include "engine/PlayerPrefs.h"

namespace gatebeat::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name (no checks: tests build hostile names on purpose).
    std::string file(std::string_view name) const;

private:
    std::string path_;
};

class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return dir_.path(); }
    std::string file(std::string_view name) const { return dir_.file(name); }
    std::string prefsPath() const { return dir_.file("prefs.db"); }

private:
    TempDir dir_;
    std::string previousOverride_;
    engine::PlayerPrefs::Backing previousBacking_;
    std::string previousPrefsPath_;
};

}  // namespace gatebeat::test
