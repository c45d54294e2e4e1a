/*
 * Makes a uniquely named folder for each object and, for TempDataDir, moves the engine's data path
 * and PlayerPrefs store into it, having saved the old settings to put back later.
 */
#include "tests/support/TempDir.h"

#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace gatebeat::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/gatebeat-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp needs a terminated, writable buffer because it writes the real name over the X's.
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const { return path_ + "/" + std::string(name); }

TempDataDir::TempDataDir()
    : previousOverride_(engine::Paths::PersistentDataPathOverride()),
      previousBacking_(engine::PlayerPrefs::backing()),
      previousPrefsPath_(engine::PlayerPrefs::filePath()) {
    engine::Paths::SetPersistentDataPath(dir_.path());
    engine::PlayerPrefs::Open(prefsPath());
}

TempDataDir::~TempDataDir() {
    // Closed first, as the store's file lies in the folder that dir_ deletes after this body.
    engine::PlayerPrefs::Close();
    engine::Paths::SetPersistentDataPath(previousOverride_);
    switch (previousBacking_) {
        case engine::PlayerPrefs::Backing::File: engine::PlayerPrefs::Open(previousPrefsPath_); break;
        case engine::PlayerPrefs::Backing::Memory: engine::PlayerPrefs::OpenInMemory(); break;
        case engine::PlayerPrefs::Backing::Closed: break;
    }
}

}  // namespace gatebeat::test
