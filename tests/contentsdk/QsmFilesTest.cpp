// Settings, file helpers and the event queue's storage of the content SDK.
#include "contentsdk/QsmSettings.h"
#include "contentsdk/Utilities.h"
#include "contentsdk/persistence/BoxDbHelper.h"
#include "contentsdk/persistence/RequestRepository.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Melvaran::Qsm;
using gatebeat::test::TempDataDir;

namespace {

// Runs the content SDK's settings, path and save helpers, and the stored request queue against
// real files in a temporary data folder. The settings, the save clock and save times, and the
// debug callback are static state shared by the tests, so what a test changes has to be put back
// before its locals go away. SettingsGuard does this for the settings on entry and on exit, while
// the other tests reset by hand. The queue tests stack a database, a Dao bound to one table and a
// RequestRepository, then reopen or damage the file underneath.
struct SettingsGuard {
    SettingsGuard() { QsmSettings::Reset(); }
    ~SettingsGuard() { QsmSettings::Reset(); }
};

}  // namespace

// The fields tell the three layers apart: key is in both the file and the environment, configHost
// only in the file, and eventHost in neither, so it must keep its default.
TEST(QsmSettingsTest, FileThenEnvironmentOverDefaults) {
    TempDataDir dir;
    SettingsGuard guard;
    {
        std::ofstream(dir.file("qsm_settings.json"))
            << R"({"key":"FILEKEY","configHost":"cfg.example.com","mediaHost":"bad host/x","loopbackHttp":true})";
    }
    ::setenv("GATEBEAT_QSM_MEDIA_HOST", "media.example.com:8443", 1);
    ::setenv("GATEBEAT_QSM_KEY", "ENVKEY", 1);
    // Load reads the environment during this call, so the variables are set before it and removed
    // right after. They belong to the whole process and would otherwise leak into later tests.
    const QsmSettingsData data = QsmSettings::Load();
    ::unsetenv("GATEBEAT_QSM_MEDIA_HOST");
    ::unsetenv("GATEBEAT_QSM_KEY");
    EXPECT_EQ(data.key, "ENVKEY");
    EXPECT_EQ(data.configHost, "cfg.example.com");
    EXPECT_EQ(data.mediaHost, "media.example.com:8443");  // the file's invalid host was refused
    EXPECT_EQ(data.eventHost, QsmSettingsData{}.eventHost);
    EXPECT_TRUE(data.loopbackHttp);

    // A broken settings file changes nothing.
    QsmSettingsData kept;
    std::string error;
    // The text stops before the value of key, so parsing fails, a message lands in error, and kept
    // still has its default key.
    EXPECT_FALSE(QsmSettings::ApplyJson("{\"key\":", kept, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(kept.key.empty());
}

TEST(QsmSettingsTest, OnlyHttpsOrLoopbackHttpWhenAllowed) {
    SettingsGuard guard;
    QsmSettingsData data;
    data.configHost = "127.0.0.1:5000";
    QsmSettings::Set(data);
    // loopbackHttp has not been switched on yet, so even a loopback host gets an https base.
    EXPECT_EQ(QsmSettings::ConfigBase(), "https://127.0.0.1:5000/Qdv/Config/");
    // Only configHost was set, so the media and event addresses are built from the default hosts.
    EXPECT_EQ(QsmSettings::FallbackMediaBase(), "https://qsm-media.gatebeat.invalid/Qdv/media/");
    EXPECT_EQ(QsmSettings::EventUrl(), "https://qsm-events.gatebeat.invalid/initEvent");
    // The flag governs the URL check as well as the bases: this address is refused here and
    // accepted once loopbackHttp is on.
    EXPECT_FALSE(QsmSettings::IsAllowedUrl("http://127.0.0.1:5000/a.mp3"));

    data.loopbackHttp = true;
    QsmSettings::Set(data);
    EXPECT_EQ(QsmSettings::ConfigBase(), "http://127.0.0.1:5000/Qdv/Config/");
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, and the whole host must be a loopback name.
    // 127.0.0.1.evil.com only starts like one, so plain http to it is refused. A user part before
    // the host is refused even over https.
    for (const Case& c : {Case{"https://cdn.example.com/a.mp3", true}, Case{"HTTPS://cdn.example.com/a", true},
                          Case{"http://127.0.0.1:9/a.mp3", true}, Case{"http://localhost/a", true},
                          Case{"http://[::1]:80/a", true}, Case{"http://cdn.example.com/a.mp3", false},
                          Case{"http://127.0.0.1.evil.com/a", false}, Case{"https://user@cdn.example.com/a", false},
                          Case{"file:///etc/passwd", false}, Case{"ftp://cdn.example.com/a", false},
                          Case{"/plain/path", false}, Case{"", false}})
        EXPECT_EQ(QsmSettings::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST(QsmSettingsTest, KeyIsRedactedFromTraceLines) {
    SettingsGuard guard;
    QsmSettingsData data;
    data.key = "SECRETKEY123";
    // The redaction looks for the key held in the current settings, so the key has to be set
    // before the line is traced.
    QsmSettings::Set(data);
    std::vector<std::string> lines;
    engine::Debug::SetCallback([&](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
    Utilities::OnTrace("Failed to download. https://h/Qdv/Config/v2/SECRETKEY123/Qsm_Config.json");
    // The callback holds a reference to lines, and a failing ASSERT returns from the test at once,
    // so it is cleared before the first assertion.
    engine::Debug::ClearCallback();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Qsm v2.1 | Failed to download. https://h/Qdv/Config/v2/***/Qsm_Config.json");
}

TEST(QsmUtilitiesTest, LocalFileNamesComeFromTheLastSegmentAndStayInTheMediaFolder) {
    TempDataDir dir;
    struct Case {
        const char* link;
        const char* name;
        bool accepted;
    };
    // The query and fragment are cut off before the last slash is looked for. In
    // song_1.mp3?sig=abc/def#frag the slash inside the query would otherwise give def as the name.
    // Percent escapes are not decoded, so %2e%2e is an ordinary file name and not a step to the
    // parent folder.
    for (const Case& c : {Case{"https://cdn/x/song_1.mp3", "song_1.mp3", true},
                          Case{"https://cdn/x/song_1.mp3?sig=abc/def#frag", "song_1.mp3", true},
                          Case{"https://cdn/x/chart.blueprint#part", "chart.blueprint", true},
                          Case{"https://cdn/x/..", "..", false}, Case{"https://cdn/x/", "", false},
                          Case{"https://cdn/x/%2e%2e", "%2e%2e", true}, Case{"no-slash.bin", "no-slash.bin", true}}) {
        // Taking the name and accepting it are separate steps: GetLocalFileName still returns
        // "..", and GetLocalSongFilePath turns it into an empty path.
        EXPECT_EQ(Utilities::GetLocalFileName(c.link), c.name) << c.link;
        const std::string path = Utilities::GetLocalSongFilePath(c.link);
        if (c.accepted)
            EXPECT_EQ(path, dir.path() + "/qsm/" + c.name) << c.link;
        else
            EXPECT_EQ(path, "") << c.link;
    }
}

TEST(QsmUtilitiesTest, SaveThrottleSkipsRepeatsWithinASecondButNeverAMissingFile) {
    TempDataDir dir;
    double now = 100.0;
    // The lambda refers to now, so assigning now moves the save clock without any waiting.
    Utilities::SetClock([&] { return now; });
    // Save times outlive a test, so old ones are dropped before the first save is timed.
    Utilities::ResetSaveTimes();
    const std::string path = dir.file("qsm/a.mp3");

    EXPECT_EQ(Utilities::SaveFile("one", path, true), Utilities::SaveResult::Written);
    now = 100.5;
    // Only 0.5 s have passed since the write at 100.0, so the call is skipped and the file keeps
    // its first content. At 102.0 the gap is 2 s and the write goes through.
    EXPECT_EQ(Utilities::SaveFile("two", path, true), Utilities::SaveResult::Skipped);
    EXPECT_EQ(*Utilities::LoadFile(path, true), "one");
    now = 102.0;
    EXPECT_EQ(Utilities::SaveFile("three", path, true), Utilities::SaveResult::Written);
    EXPECT_EQ(*Utilities::LoadFile(path, true), "three");
    // Someone removed the file: the next save within the second still writes it.
    ASSERT_TRUE(engine::Files::DeleteFile(path));
    now = 102.2;
    // The last write was 0.2 s ago, which would normally mean a skip, but the missing file
    // overrides the throttle.
    EXPECT_EQ(Utilities::SaveFile("four", path, true), Utilities::SaveResult::Written);
    EXPECT_EQ(*Utilities::LoadFile(path, true), "four");
    // Relative paths land in the writable folder.
    EXPECT_EQ(Utilities::SaveFile("cfg", "Qsm_Config.json", false), Utilities::SaveResult::Written);
    EXPECT_TRUE(engine::Files::FileExists(dir.file("Qsm_Config.json")));
    // An empty path is reported as Failed, not Skipped, so callers can tell an error from the
    // throttle.
    EXPECT_EQ(Utilities::SaveFile("x", "", false), Utilities::SaveResult::Failed);
    // Removes the lambda before now goes out of scope, since a later save would otherwise read a
    // dead local.
    Utilities::SetClock(nullptr);
    Utilities::ResetSaveTimes();
}

TEST(QsmUtilitiesTest, FailedSaveLeavesTheOldFileAndSaysSo) {
    TempDataDir dir;
    Utilities::ResetSaveTimes();
    // The target's folder is a file, so the write cannot happen.
    { std::ofstream(dir.file("blocker")) << "x"; }
    engine::Debug::SetEcho(false);
    std::vector<std::string> errors;
    engine::Debug::SetCallback([&](const std::string& m, const std::string&, engine::LogType t) {
        // Only error lines are collected, so other log output cannot upset the count of exactly
        // one.
        if (t == engine::LogType::Error) errors.push_back(m);
    });
    // blocker is a plain file, so no folder of that name can be made to hold a.mp3.
    EXPECT_EQ(Utilities::SaveFile("data", dir.file("blocker/a.mp3"), true), Utilities::SaveResult::Failed);
    engine::Debug::ClearCallback();
    engine::Debug::SetEcho(true);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    EXPECT_EQ(errors[0].rfind("Save file fail: ", 0), 0u);
}

TEST(QsmUtilitiesTest, LocalCopyPrefersTheWritableFolderOverTheShippedOne) {
    TempDataDir dir;
    // The shipped copy comes with the assets.
    const auto shipped = Utilities::GetAndCheckLocalFileWithStreamingAsset("https://h/v2/k/Qsm_Config.json");
    ASSERT_TRUE(shipped.has_value());
    // The lookup hands back the file's content, not its path, so the test searches the text for a
    // field name.
    EXPECT_NE(shipped->find("bundle_id"), std::string::npos);
    { std::ofstream(dir.file("Qsm_Config.json")) << "stored"; }
    // Only the last segment of the link picks the local file. The copy just written under that
    // name now wins over the shipped one, with no reset in between.
    EXPECT_EQ(Utilities::GetAndCheckLocalFileWithStreamingAsset("https://h/v2/k/Qsm_Config.json"), "stored");
    EXPECT_FALSE(Utilities::GetAndCheckLocalFileWithStreamingAsset("https://h/none.json").has_value());
    // A link whose last segment is not a usable file name gives no result at all.
    EXPECT_FALSE(Utilities::GetAndCheckLocalFileWithStreamingAsset("https://h/..").has_value());
}

// ---- the event queue's table -------------------------------------------------------------------

using Qsm::Persistance::BoxDbHelper;
using Qsm::Persistance::Dao;
using Qsm::Persistance::RequestEntity;
using Qsm::Persistance::RequestRepository;

namespace {

// Binds a queue to the Request table and initializes it before handing it out. The database is
// shared, so a caller may keep its own handle and look at the table behind the queue's back.
RequestRepository OpenQueue(std::shared_ptr<platform::ObjectDatabase> db) {
    RequestRepository queue(Dao<RequestEntity>(std::move(db), BoxDbHelper::RequestTable));
    queue.Initialize();
    return queue;
}

}  // namespace

TEST(QsmQueueStoreTest, RowsSurviveReopeningInOrderWithTheirCreationTime) {
    TempDataDir dir;
    {
        // This handle and the queue both end with the block, so the second half can see only what
        // reached the file. The 3 passed here becomes part of the file name.
        auto db = BoxDbHelper::BuildDatabase(3);
        ASSERT_TRUE(db->isOpen()) << db->lastError();
        EXPECT_EQ(db->path(), dir.file("qsm_db3.sqlite"));
        auto queue = OpenQueue(db);
        queue.Enqueue(RequestEntity("{\"a\":1}", 1000));
        // Quotes and SQL inside the text must be stored as data. If they ran as a statement, the
        // table would be gone for the row that follows.
        queue.Enqueue(RequestEntity("it's \"quoted\"; DROP TABLE Request;--", 2000));
        queue.Enqueue(RequestEntity("third", 3000));
        ASSERT_EQ(queue.Count(), 3u);
        EXPECT_TRUE(queue.Remove(queue.Snapshot()[1].Id));  // by id, from the middle
    }
    auto db = BoxDbHelper::BuildDatabase(3);
    auto queue = OpenQueue(db);
    const auto rows = queue.Snapshot();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Json, "{\"a\":1}");
    EXPECT_EQ(rows[0].CreatedAt, 1000);
    EXPECT_EQ(rows[1].Json, "third");
    // Ids are never reused, not even after a delete and a restart.
    queue.Enqueue(RequestEntity("fourth", 4000));
    // The highest id still stored belongs to "third", and the new row must get a larger one even
    // though the database was reopened.
    EXPECT_GT(queue.Snapshot().back().Id, rows[1].Id);
    // Dequeue takes from the front, so the oldest remaining row comes out first.
    EXPECT_EQ(queue.Dequeue()->Json, "{\"a\":1}");
    queue.Clear();
    // Counting through the database shows that Clear emptied the stored table and not just the
    // entries in memory.
    EXPECT_EQ(db->Count(BoxDbHelper::RequestTable), 0);
}

TEST(QsmQueueStoreTest, DamagedFileIsMovedAsideAndAFailedSaveKeepsTheEntryInMemory) {
    TempDataDir dir;
    { std::ofstream(dir.file("qsm_db3.sqlite")) << std::string(4096, 'x'); }
    engine::Debug::SetEcho(false);
    std::vector<std::string> errors;
    engine::Debug::SetCallback([&](const std::string& m, const std::string&, engine::LogType t) {
        if (t == engine::LogType::Error) errors.push_back(m);
    });
    // The 4096 bytes of x are not a database, so the build renames the file with a .corrupt-1
    // suffix and opens a fresh one under the old name.
    auto db = BoxDbHelper::BuildDatabase(3);
    EXPECT_TRUE(db->isOpen());
    EXPECT_TRUE(engine::Files::FileExists(dir.file("qsm_db3.sqlite.corrupt-1")));

    // A queue without a database still holds its entries for this run, and says why it cannot save.
    RequestRepository memoryOnly(Dao<RequestEntity>(std::make_shared<platform::ObjectDatabase>(), "Request"));
    // The database object behind this queue was never opened, so saving fails while the entry
    // stays in memory.
    memoryOnly.Enqueue(RequestEntity("kept", 1));
    engine::Debug::ClearCallback();
    engine::Debug::SetEcho(true);
    EXPECT_EQ(memoryOnly.Count(), 1u);
    ASSERT_FALSE(errors.empty());
    // Handling the damaged file may have logged errors too, so only the last one is matched
    // against the queue's message.
    EXPECT_EQ(errors.back().rfind("Request entity save failed, entity: ", 0), 0u);
}

TEST(QsmQueueStoreTest, TableNamesMustBePlainIdentifiers) {
    TempDataDir dir;
    platform::ObjectDatabase db;
    ASSERT_TRUE(db.Open(dir.file("x.sqlite")));
    // SQL cannot bind table or column names as parameters, so they become part of the statement
    // text and must be checked as identifiers first.
    EXPECT_FALSE(db.EnsureTable("Request; DROP", "Id"));
    EXPECT_FALSE(db.EnsureTable("Request", "Id\""));
    // This name has only letters and an underscore and is still refused, so the rule is stricter
    // than a check of the characters.
    EXPECT_FALSE(db.EnsureTable("_ObjectIds", "Id"));
    EXPECT_TRUE(db.EnsureTable("Request", "Id"));
    // Insert does not create a table on demand; one that was never ensured makes it return false.
    EXPECT_FALSE(db.Insert("Other", {1, "x", 0}));
}
