/*
 * Checks how the engine picks its writable folder and its assets folder, and how text resources
 * are read from the assets by name. The folders depend on process-wide state: the overrides held
 * by Paths, environment variables and the application's product name. Tests change the first two
 * through scope guards that restore the old values, and create their files inside a TempDir, so
 * settings don't leak from one test into the next. The overrides are cleared first because they
 * win over the environment.
 */
#include "engine/Paths.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using engine::Files;
using engine::Paths;
using engine::Resources;
using gatebeat::test::TempDir;

namespace {

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the variable changes, since the pointer from getenv may
        // no longer be valid after setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object. The callers pass string
    // literals.
    const char* name_;
    // Empty when the variable wasn't set at all, which the destructor must restore by unsetting
    // it. A variable set to "" is a different state.
    std::optional<std::string> old_;
};

// Clears the path overrides for one scope and puts them back afterwards.
class ScopedOverrides {
public:
    // The current overrides are saved in the initialiser list, before the body clears them. An
    // empty string means no override.
    ScopedOverrides() : data_(Paths::PersistentDataPathOverride()), assets_(Paths::AssetsPathOverride()) {
        Paths::SetPersistentDataPath("");
        Paths::SetAssetsPath("");
    }
    ~ScopedOverrides() {
        Paths::SetPersistentDataPath(data_);
        Paths::SetAssetsPath(assets_);
    }

private:
    std::string data_, assets_;
};

// A failed ASSERT returns from this helper only, so the calling test goes on after reporting it.
void Write(const std::string& path, std::string_view text) { ASSERT_TRUE(Files::WriteFileAtomic(path, text)); }

}  // namespace

TEST(Paths, WritableFolderOverrideThenXdgThenHome) {
    TempDir dir;
    ScopedOverrides overrides;
    // HOME points into the temporary folder because asking for the path also creates it. Otherwise
    // the test would leave a folder in the user's home.
    ScopedEnv home("HOME", dir.file("home"));

    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(Paths::persistentDataPath(), dir.file("home/.local/share/gatebeat"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(Paths::persistentDataPath(), dir.file("home/.local/share/gatebeat")) << "empty counts as unset";
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/place");
        EXPECT_EQ(Paths::persistentDataPath(), dir.file("home/.local/share/gatebeat")) << "relative is ignored";
    }
    // The trailing slash must not end up doubled: "xdg/" gives "xdg/gatebeat".
    ScopedEnv xdg("XDG_DATA_HOME", dir.file("xdg/"));
    EXPECT_EQ(Paths::persistentDataPath(), dir.file("xdg/gatebeat"));
    EXPECT_TRUE(Files::DirectoryExists(dir.file("xdg/gatebeat"))) << "created on first use";

    // An override names the folder itself, so no product name is appended, and its trailing slash
    // is dropped.
    Paths::SetPersistentDataPath(dir.file("cli/data/"));
    EXPECT_EQ(Paths::persistentDataPath(), dir.file("cli/data"));
    EXPECT_TRUE(Files::DirectoryExists(dir.file("cli/data")));
    // Clearing the override brings the XDG folder back, so the earlier answer must not stick.
    Paths::SetPersistentDataPath("");
    EXPECT_EQ(Paths::persistentDataPath(), dir.file("xdg/gatebeat"));
}

TEST(Paths, UnusableWritableFolderIsLoggedNotFatal) {
    TempDir dir;
    ScopedOverrides overrides;
    // A regular file stands where a parent folder is needed, so "file/data" can't be created.
    Write(dir.file("file"), "x");
    std::string logged;
    engine::Debug::SetEcho(false);
    engine::Debug::SetCallback([&](const std::string& m, const std::string&, engine::LogType) { logged += m; });
    Paths::SetPersistentDataPath(dir.file("file/data"));
    // The path is returned although the folder couldn't be made. The failure shows only in the
    // log, which has to name the folder.
    EXPECT_EQ(Paths::persistentDataPath(), dir.file("file/data"));
    // The callback holds a reference to the local string, so it has to go before the test returns.
    engine::Debug::ClearCallback();
    engine::Debug::SetEcho(true);
    EXPECT_NE(logged.find(dir.file("file/data")), std::string::npos) << logged;
}

TEST(Paths, AssetsOverrideThenEnvironment) {
    TempDir dir;
    ScopedOverrides overrides;
    {
        // This folder is never created: a path from the variable or the override is returned
        // without a check that it exists.
        ScopedEnv env("GATEBEAT_ASSETS", dir.file("env-assets"));
        EXPECT_EQ(Paths::assetsPath(), dir.file("env-assets"));
        EXPECT_EQ(Paths::streamingAssetsPath(), dir.file("env-assets/StreamingAssets"));
        EXPECT_EQ(Paths::resourcesPath(), dir.file("env-assets/Resources"));
        Paths::SetAssetsPath(dir.file("own"));
        EXPECT_EQ(Paths::assetsPath(), dir.file("own"));
        Paths::SetAssetsPath("");
    }
}

// Without either, a test binary built inside the source tree finds the tree's assets.
TEST(Paths, AssetsOfTheSourceTreeWithoutSettings) {
    ScopedOverrides overrides;
    ScopedEnv env("GATEBEAT_ASSETS", std::nullopt);
    const std::string source = GATEBEAT_SOURCE_DIR;
    std::error_code ec;
    // With the error_code overload a failed read gives an empty path instead of throwing, and the
    // test is then skipped.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    // rfind with position 0 asks whether the path begins with the source folder. The added slash
    // keeps a sibling such as "/src/tree2" from passing as "/src/tree".
    if (!Files::DirectoryExists(source + "/assets") || exe.rfind(source + "/", 0) != 0)
        GTEST_SKIP() << "the test binary is not inside a source tree with assets";
    EXPECT_EQ(Paths::assetsPath(), source + "/assets");
}

TEST(Paths, FindAssetsNearPrefersTheInstallThenASourceCheckout) {
    TempDir dir;
    ASSERT_TRUE(Files::CreateDirectories(dir.file("tree/assets/Resources")));
    ASSERT_TRUE(Files::CreateDirectories(dir.file("tree/build/dev/app")));
    Write(dir.file("tree/CMakeLists.txt"), "project(x)");
    // The search climbs from build/dev/app up to tree, the first folder that holds both assets and
    // CMakeLists.txt.
    EXPECT_EQ(Paths::FindAssetsNear(dir.file("tree/build/dev/app")), dir.file("tree/assets"));

    // An assets folder without the project file beside it is somebody else's.
    ASSERT_TRUE(Files::CreateDirectories(dir.file("tree/build/assets")));
    EXPECT_EQ(Paths::FindAssetsNear(dir.file("tree/build/dev/app")), dir.file("tree/assets"));

    // An installed layout has share/<product name>/assets beside the program's folder. It wins
    // although the source checkout is still there.
    ASSERT_TRUE(Files::CreateDirectories(dir.file("tree/build/dev/share/gatebeat/assets")));
    EXPECT_EQ(Paths::FindAssetsNear(dir.file("tree/build/dev/app")), dir.file("tree/build/dev/share/gatebeat/assets"));

    ASSERT_TRUE(Files::CreateDirectories(dir.file("lonely/bin")));
    EXPECT_EQ(Paths::FindAssetsNear(dir.file("lonely/bin")), std::nullopt);
    EXPECT_EQ(Paths::FindAssetsNear(""), std::nullopt);
}

// The app gives the engine its name; the folders and the assets variable follow it.
TEST(Paths, FoldersFollowTheApplicationsName) {
    TempDir dir;
    ScopedOverrides overrides;
    const std::string before = engine::Application::productName();
    EXPECT_EQ(before, "gatebeat") << "the tests run under the game's name";
    engine::Application::SetProductName("Other-app 2");
    engine::Application::SetProductName("");  // refused
    EXPECT_EQ(engine::Application::productName(), "Other-app 2");

    ScopedEnv xdg("XDG_DATA_HOME", dir.file("xdg"));
    EXPECT_EQ(Paths::persistentDataPath(), dir.file("xdg/Other-app 2"));
    {
        // The variable's name comes from the product name in capitals, with the hyphen and the
        // space turned into underscores: "Other-app 2" gives OTHER_APP_2. GATEBEAT_ASSETS is set
        // as well, to show that it no longer counts.
        ScopedEnv mine("OTHER_APP_2_ASSETS", dir.file("mine"));
        ScopedEnv game("GATEBEAT_ASSETS", dir.file("game"));
        EXPECT_EQ(Paths::assetsPath(), dir.file("mine"));
    }
    ASSERT_TRUE(Files::CreateDirectories(dir.file("app/share/Other-app 2/assets")));
    ASSERT_TRUE(Files::CreateDirectories(dir.file("app/bin")));
    EXPECT_EQ(Paths::FindAssetsNear(dir.file("app/bin")), dir.file("app/share/Other-app 2/assets"));

    // The name is shared by the whole process, so it is put back here. The writable folder follows
    // it at once.
    engine::Application::SetProductName(before);
    EXPECT_EQ(Paths::persistentDataPath(), dir.file("xdg/gatebeat"));
}

TEST(Resources, LoadTextByNameWithoutExtension) {
    TempDir dir;
    ScopedOverrides overrides;
    Paths::SetAssetsPath(dir.path());
    ASSERT_TRUE(Files::CreateDirectories(dir.file("Resources/Config")));
    Write(dir.file("Resources/both.json"), "json");
    Write(dir.file("Resources/both.txt"), "txt");
    Write(dir.file("Resources/dataConfig.csv"), "a,b\n");
    Write(dir.file("Resources/Config/sfx.json"), "\xEF\xBB\xBF{\"x\":1}");
    // Lies beside Resources, not in it, so that a name climbing out with ".." would have a real
    // file to find.
    Write(dir.file("secret.txt"), "outside");

    EXPECT_EQ(Resources::LoadText("both"), "txt") << ".txt is tried first";
    EXPECT_EQ(Resources::LoadText("dataConfig"), "a,b\n");
    EXPECT_EQ(Resources::LoadText("Config/sfx"), "{\"x\":1}") << "byte-order mark dropped";
    EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
    // The file both.txt exists, yet its full name isn't accepted.
    EXPECT_EQ(Resources::LoadText("both.txt"), std::nullopt) << "names carry no extension";

    engine::Debug::SetEcho(false);
    // These names are refused even where the file system could resolve them: "Config//sfx" would
    // lead to a file that exists, and "Config/../../secret" to the one outside Resources.
    for (const char* hostile : {"../secret", "Config/../../secret", "/etc/passwd", "Config//sfx", "", "Config/"})
        EXPECT_EQ(Resources::LoadText(hostile), std::nullopt) << hostile;
    engine::Debug::SetEcho(true);
}
