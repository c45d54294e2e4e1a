// File helpers of the writable folder: relative paths stay inside it, whole-file reads and writes,
// and the saved-text encoding with its fallback for text that was never encrypted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Encryption.h"
#include "core/FileUtilities.h"
#include "engine/Files.h"
#include "tests/core/LogLines.h"
#include "tests/support/TempDir.h"

using gatebeat::test::LogLines;
using gatebeat::test::TempDataDir;
using gatebeat::test::TempDir;
using Melvaran::Utils::Encryption;
using Melvaran::Utils::FileUtilities;

namespace {

// Runs FileUtilities on temporary folders and checks its return values, the files on disk and the
// captured log. The fixture sets the static encryption switch and game key that decide what
// EncodeData and DecodeData do. Tests with relative paths first create a TempDataDir, which
// becomes the writable folder, while a separate TempDir stands for everything outside it. A
// LogLines has to be alive before the call whose message is checked.
class FileUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both settings are static and outlast a test, so they are set anew each time; the last
        // test switches encryption off in its body.
        FileUtilities::IS_ENCYPT_GAME = true;
        FileUtilities::SetEncyptGameKey("Ab12cd");
    }
    void TearDown() override {
        FileUtilities::IS_ENCYPT_GAME = true;
        FileUtilities::SetEncyptGameKey("");
    }
};

TEST_F(FileUtilitiesTest, RelativePathsLiveUnderTheWritableFolder) {
    TempDataDir data;
    EXPECT_EQ(FileUtilities::GetWritableFolder(), data.path());
    EXPECT_EQ(FileUtilities::GetWritablePath("a.txt"), data.file("a.txt"));

    // The explicit length 7 keeps the NUL. Built from the literal alone, the string would end
    // after "bin" and the round trip would show nothing about binary data.
    const std::string bytes("bin\0ary", 7);
    EXPECT_EQ(FileUtilities::SaveFile(bytes, "saves/slot/1.dat"), data.file("saves/slot/1.dat"));
    EXPECT_EQ(FileUtilities::LoadFile("saves/slot/1.dat"), bytes);
    // Two bytes over seven: an overwrite has to replace the whole content and leave no tail of the
    // first save.
    EXPECT_EQ(FileUtilities::SaveFile("v2", "saves/slot/1.dat"), data.file("saves/slot/1.dat"));
    EXPECT_EQ(FileUtilities::LoadFile("saves/slot/1.dat"), "v2");
    EXPECT_TRUE(FileUtilities::IsFileExist("saves/slot/1.dat"));

    EXPECT_EQ(FileUtilities::GetFiles("saves/slot"), (std::vector<std::string>{data.file("saves/slot/1.dat")}));
    // Written after 1.dat but expected before it, so the listing goes by name, not by time of
    // creation.
    FileUtilities::SaveFile("x", "saves/slot/0.dat");
    EXPECT_TRUE(FileUtilities::CreateDirectory("saves/slot/sub"));  // folders are not listed
    EXPECT_EQ(FileUtilities::GetFiles("saves/slot"),
              (std::vector<std::string>{data.file("saves/slot/0.dat"), data.file("saves/slot/1.dat")}));

    EXPECT_TRUE(FileUtilities::DeleteFile("saves/slot/1.dat"));
    EXPECT_FALSE(FileUtilities::DeleteFile("saves/slot/1.dat"));
    EXPECT_FALSE(FileUtilities::LoadFile("saves/slot/1.dat").has_value());

    // Asking whether a file exists makes its folder, as callers that save next expect.
    EXPECT_FALSE(FileUtilities::IsFileExist("later/x.txt"));
    EXPECT_TRUE(engine::Files::DirectoryExists(data.file("later")));
}

TEST_F(FileUtilitiesTest, EmptyAndMissingPathsAnswerAsMissing) {
    TempDataDir data;
    EXPECT_FALSE(FileUtilities::LoadFile("").has_value());
    EXPECT_FALSE(FileUtilities::LoadFile("nothing.txt").has_value());
    EXPECT_FALSE(FileUtilities::GetFiles("").has_value());
    EXPECT_FALSE(FileUtilities::GetFiles("no-folder").has_value());
    EXPECT_FALSE(FileUtilities::IsFileExist(""));
    EXPECT_FALSE(FileUtilities::SaveFile("x", "").has_value());
    EXPECT_FALSE(FileUtilities::DeleteFile(""));
}

TEST_F(FileUtilitiesTest, RelativeModeRefusesPathsThatLeaveTheWritableFolder) {
    TempDir outside;
    const std::string victim = outside.file("victim.txt");
    ASSERT_TRUE(engine::Files::WriteFileAtomic(victim, "keep me"));
    TempDataDir data;

    // The ways out: an absolute path, a leading "..", a climb after a real segment
    // ("a/../../x.txt" goes down one and up two), paths that resolve to the folder itself or its
    // parent, and an embedded NUL.
    const std::vector<std::string> hostile = {
        victim, "../x.txt", "a/../../x.txt", "a/..", "..", std::string("a\0b", 3),
    };
    for (const std::string& path : hostile) {
        SCOPED_TRACE(path);
        // Made anew for each path, so a warning about an earlier one cannot satisfy the check
        // below.
        LogLines log;
        EXPECT_FALSE(FileUtilities::SaveFile("overwritten", path).has_value());
        EXPECT_FALSE(FileUtilities::LoadFile(path).has_value());
        EXPECT_FALSE(FileUtilities::IsFileExist(path));
        EXPECT_FALSE(FileUtilities::DeleteFile(path));
        EXPECT_FALSE(FileUtilities::GetFiles(path).has_value());
        EXPECT_FALSE(FileUtilities::CreateDirectory(path));
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "FileUtilities: refused"));
    }
    // Read past FileUtilities, to show that neither the save nor the delete reached the file.
    EXPECT_EQ(engine::Files::ReadFile(victim).data, "keep me");
    // Dots inside a name are fine.
    EXPECT_TRUE(FileUtilities::SaveFile("ok", "a..b/..c").has_value());

    // Absolute mode takes the path as given.
    EXPECT_EQ(FileUtilities::LoadFile(victim, true), "keep me");
    // Takes an absolute path without an extra flag and creates the missing folder. The next line
    // reads the text back at once, so the write must be finished when the call returns.
    EXPECT_EQ(FileUtilities::SaveFileOtherThread("new", outside.file("deep/w.txt")), outside.file("deep/w.txt"));
    EXPECT_EQ(FileUtilities::LoadFile(outside.file("deep/w.txt"), true), "new");
    EXPECT_TRUE(FileUtilities::DeleteFile(victim, true));
}

TEST_F(FileUtilitiesTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    TempDataDir data;
    ASSERT_TRUE(FileUtilities::SaveFile("old", "f.txt").has_value());
    ASSERT_TRUE(engine::Files::CreateDirectories(data.file("blocked")));
    LogLines log;
    // A folder where the file should be: the rename cannot replace it.
    EXPECT_FALSE(FileUtilities::SaveFile("new", "blocked").has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "FileUtilities: "));
    EXPECT_EQ(FileUtilities::LoadFile("f.txt"), "old");
}

TEST_F(FileUtilitiesTest, SavedTextIsEncryptedWithTheGameKeyAndPlainTextReadsBack) {
    const std::string coded = FileUtilities::EncodeData("{\"gems\":5}");
    // Ties the format to Encryption::Encrypt with the key from SetUp; a round trip alone would
    // still pass if both directions changed together.
    EXPECT_EQ(coded, Encryption::Encrypt("{\"gems\":5}", "Ab12cd"));
    EXPECT_EQ(FileUtilities::DecodeData(coded), "{\"gems\":5}");

    LogLines log;
    // Text saved before encryption, or damaged: given back as it is.
    for (const char* plain : {"{\"gems\":5}", "not base64 at all", "QUJD", ""})
        EXPECT_EQ(FileUtilities::DecodeData(plain), plain);

    FileUtilities::IS_ENCYPT_GAME = false;
    EXPECT_EQ(FileUtilities::EncodeData("plain"), "plain");
    // With the switch off, even text that was encoded earlier comes back undecoded.
    EXPECT_EQ(FileUtilities::DecodeData(coded), coded);
}

}  // namespace
