// Storage roots of the desktop (XDG music folder and home, or the setting) and the storage
// permission's scripted answers.
#include "platform/device/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using gatebeat::test::TempDir;
using platform::StoragePermission;

class StorageTest : public ::testing::Test {
protected:
    // The setting, the permission script and the environment variable all outlive a test, and the
    // first and last would change the roots the next test sees.
    void TearDown() override {
        platform::SetStorageRoots({});
        platform::ResetStoragePermission();
        ::unsetenv(platform::kStorageRootsVariable);
    }
};

TEST_F(StorageTest, TheMusicFolderLineOfUserDirs) {
    struct Case {
        const char* text;
        // The folder expected when home is /h; empty when the line gives no usable folder.
        const char* music;
    };
    // Blanks before the name, a carriage return and a trailing slash are dropped, so "$HOME/My
    // Music/" gives /h/My Music. $HOME counts only as a whole name, which is why $HOMEX is
    // refused, and other paths must be absolute.
    const Case cases[] = {
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/h/Music"},
        {"# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_MUSIC_DIR=\"$HOME/My Music/\"\n", "/h/My Music"},
        {"XDG_MUSIC_DIR=\"/srv/tunes\"\r\n", "/srv/tunes"},
        {"XDG_MUSIC_DIR=\"$HOME/\"\n", ""},        // the home folder itself means "none"
        {"XDG_MUSIC_DIR=\"$HOME\"\n", ""},
        {"XDG_MUSIC_DIR=$HOME/Music\n", ""},       // not quoted: not understood
        {"XDG_MUSIC_DIR=\"relative/x\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOMEX/a\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::MusicDirFromUserDirs(c.text, "/h"), c.music) << c.text;
}

TEST_F(StorageTest, DesktopRootsAreTheMusicFolderThenHomeThoseThatExist) {
    TempDir dir;
    const std::string home = dir.file("home");
    fs::create_directories(home + "/.config");
    // No music folder yet: home alone.
    EXPECT_EQ(platform::DesktopStorageRoots(home, ""), (std::vector<std::string>{home}));
    fs::create_directories(home + "/Music");
    EXPECT_EQ(platform::DesktopStorageRoots(home, ""), (std::vector<std::string>{home + "/Music", home}));

    // user-dirs.dirs names another folder (under $XDG_CONFIG_HOME when it is set).
    fs::create_directories(home + "/Songs");
    const std::string config = dir.file("config");
    fs::create_directories(config);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Songs\"\n";
    EXPECT_EQ(platform::DesktopStorageRoots(home, config), (std::vector<std::string>{home + "/Songs", home}));
    // With no config folder given, the file written above is not consulted and the plain Music
    // folder, which still exists, is used again.
    EXPECT_EQ(platform::DesktopStorageRoots(home, ""), (std::vector<std::string>{home + "/Music", home}));
    EXPECT_TRUE(platform::DesktopStorageRoots("", "").empty());
}

TEST_F(StorageTest, ASettingReplacesTheRoots) {
    TempDir dir;
    fs::create_directories(dir.file("a"));
    fs::create_directories(dir.file("b"));
    ::setenv(platform::kStorageRootsVariable, (dir.file("b") + ":" + dir.file("missing") + "::" + dir.file("a")).c_str(), 1);
    // The variable is a colon-separated list. Its order is kept, b before a, while the missing
    // folder and the empty entry between two colons are dropped.
    EXPECT_EQ(platform::StorageRoots(), (std::vector<std::string>{dir.file("b"), dir.file("a")}));
    // The game's own setting wins over the environment; each root once, missing ones dropped.
    platform::SetStorageRoots({dir.file("a") + "/", dir.file("a"), dir.file("gone")});
    EXPECT_EQ(platform::StorageRoots(), (std::vector<std::string>{dir.file("a")}));
    EXPECT_EQ(platform::StorageRootsText(), dir.file("a"));
    platform::SetStorageRoots({dir.file("a"), dir.file("b")});
    // Joined with colons, the same form the variable takes.
    EXPECT_EQ(platform::StorageRootsText(), dir.file("a") + ":" + dir.file("b"));
}

TEST_F(StorageTest, TheDesktopGrantsThePermissionAndTestsScriptIt) {
    EXPECT_EQ(platform::CheckStoragePermission(), StoragePermission::Granted);
    EXPECT_EQ(platform::RequestStoragePermission(), StoragePermission::Granted);
    // The first value is what a check reports now, the second what the next request will answer.
    platform::SetStoragePermission(StoragePermission::ShouldAsk, StoragePermission::Denied);
    EXPECT_EQ(platform::CheckStoragePermission(), StoragePermission::ShouldAsk);
    EXPECT_EQ(platform::RequestStoragePermission(), StoragePermission::Denied);
    EXPECT_EQ(platform::CheckStoragePermission(), StoragePermission::Denied);  // the answer sticks
    // Pins the numbers behind the names, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(StoragePermission::Denied), 0);
    EXPECT_EQ(static_cast<int>(StoragePermission::Granted), 1);
    EXPECT_EQ(static_cast<int>(StoragePermission::ShouldAsk), 2);
}

}  // namespace
