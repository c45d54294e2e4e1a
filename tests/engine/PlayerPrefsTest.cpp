/*
 * Checks the preference store through its static calls and, where those could hide a mistake, by
 * reading or changing the SQLite file beside them. The store is one per process and opens on first
 * use, so a test makes its temporary folder first, and calls Close before it touches the file by
 * other means or wants values to come from disk. The first tests cover values, kinds and keys, and
 * the later ones make the file damaged, locked, full or read-only and expect a fresh store, an
 * in-memory one or the old value. The last test kills a writing process and inspects what is left.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <csignal>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::Files;
using engine::PlayerPrefs;
using gatebeat::test::TempDataDir;
using gatebeat::test::TempDir;
using namespace std::string_literals;

namespace {

// Collects error entries of the engine log for one scope, without printing them.
class LogRecorder {
public:
    // The callback holds a pointer to this object, so the recorder must stay in scope for as long
    // as anything may log.
    LogRecorder() {
        engine::Debug::SetEcho(false);
        engine::Debug::SetCallback([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors += m + "\n";
        });
    }
    // The callback goes first, while the string it appends to still exists.
    ~LogRecorder() {
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
    }
    std::string errors;
};

// Runs SQL straight on a store file, as a hand edit or another tool would.
void RawSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A fatal assertion here leaves only this helper, and the calling test carries on. A missing
    // file is created by sqlite3_open, which the wrong-table case below relies on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// "kind|typeof(value)" of a stored key, read straight from the file.
std::string RawKind(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    // Opened read-only so that the look itself can't create or alter the file. Any failure gives
    // an empty string, which matches none of the expected pairs.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The kind column is what the store wrote down, while typeof is how SQLite really holds
        // the value, so a number saved as text would show up here.
        sqlite3_prepare_v2(db, "SELECT kind || '|' || typeof(value) FROM prefs WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // The text belongs to the statement and is gone after finalize, so it is copied into the
        // result first.
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    // SQLite usually hands back a handle even when opening fails, so the close stands outside the
    // check.
    sqlite3_close(db);
    return out;
}

}  // namespace

TEST(PlayerPrefs, ValuesAndKindsSurviveAReopen) {
    TempDataDir data;
    // The s suffix keeps all 15 bytes. As a plain C string the text would end at the NUL after 9
    // bytes, and a store that cut it there would go unnoticed.
    const std::string text = "B\xC3\xA0i h\xC3\xA1t\0tail\n"s;
    EXPECT_TRUE(PlayerPrefs::SetInt("max", INT_MAX));
    EXPECT_TRUE(PlayerPrefs::SetInt("min", INT_MIN));
    EXPECT_TRUE(PlayerPrefs::SetFloat("f", 0.1f));
    EXPECT_TRUE(PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(PlayerPrefs::SetString("s", text));
    EXPECT_TRUE(PlayerPrefs::SetString("empty", ""));
    // Closing makes the checks below depend on what reached the file, not on anything held by the
    // open store.
    PlayerPrefs::Close();

    EXPECT_EQ(RawKind(data.prefsPath(), "max"), "int|integer");
    EXPECT_EQ(RawKind(data.prefsPath(), "f"), "float|real");
    EXPECT_EQ(RawKind(data.prefsPath(), "s"), "string|text");

    ASSERT_TRUE(PlayerPrefs::Open(data.prefsPath()));
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    // Exact comparison is right here: a float widened to SQLite's 8-byte real and narrowed again
    // gives the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f) << "a float comes back bit for bit";
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetString("s"), text);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default differs from the stored value, so an empty string that was saved can be told
    // from a key that is missing.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST(PlayerPrefs, MissingOrWrongTypedReadsGiveTheDefault) {
    TempDataDir data;
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "12");
    PlayerPrefs::SetFloat("nan", std::nanf(""));

    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");

    // The defaults are chosen so that a conversion would be noticed: 2.5 cut to an int would give
    // 2 and the text "12" would give 12, but both reads must give -1.
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1) << "a numeric text is still a text";
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    // NaN is unequal even to itself, so the rule is tested by the default coming back in its
    // place.
    EXPECT_EQ(PlayerPrefs::GetFloat("nan", 4.0f), 4.0f);

    // A Set replaces value and kind.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST(PlayerPrefs, StoredValuesThatDoNotFitReadAsTheDefault) {
    TempDataDir data;
    PlayerPrefs::Close();
    // The insert needs the prefs table to exist already. The numbers sit just outside the types:
    // 4294967296 is 2^32 and would wrap to 0 in 32 bits, -2147483649 is one below INT_MIN, and
    // 1e300 is far above the largest float. '5' and 5.0 must keep their storage type under kind
    // 'int', so a value column that turned them into integers would break this test.
    RawSql(data.prefsPath(),
           "INSERT INTO prefs VALUES('big', 'int', 4294967296), ('low', 'int', -2147483649),"
           "('intText', 'int', '5'), ('intReal', 'int', 5.0), ('huge', 'float', 1e300),"
           "('whole', 'float', 3), ('floatText', 'float', '3'), ('strNum', 'string', 5),"
           "('odd', 'bool', 1), ('null', 'int', NULL);");
    ASSERT_TRUE(PlayerPrefs::Open(data.prefsPath()));
    for (const char* key : {"big", "low", "intText", "intReal", "null"}) EXPECT_EQ(PlayerPrefs::GetInt(key, -9), -9) << key;
    EXPECT_EQ(PlayerPrefs::GetFloat("huge", -9.0f), -9.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("floatText", -9.0f), -9.0f);
    // An integer under kind 'float' is the one mismatch here that is accepted, since 3 converts to
    // 3.0 without loss.
    EXPECT_EQ(PlayerPrefs::GetFloat("whole", -9.0f), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetString("strNum", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("odd", -9), -9);
    // HasKey asks only whether the row is there, so it can be true for a key whose reads all give
    // the default.
    EXPECT_TRUE(PlayerPrefs::HasKey("odd"));
}

TEST(PlayerPrefs, DeleteKeyAndDeleteAll) {
    TempDataDir data;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    EXPECT_TRUE(PlayerPrefs::DeleteKey("a"));
    // Success means that the key is absent afterwards, not that a row was removed.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never there"));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Written after DeleteAll to show that the store still takes values, and that the reopen below
    // brings back this one and not the deleted ones.
    PlayerPrefs::SetInt("after", 2);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(data.prefsPath()));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

TEST(PlayerPrefs, HostileKeysAndValuesAreStoredLiterally) {
    TempDataDir data;
    // "nul\0inside" and "nul" would become one key if keys were cut at the NUL, and the later
    // write would replace the earlier. The empty key is a valid key too.
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "\" OR 1=1 --", "key' , 'int', 1); --", "%_*?", "", "nul\0inside"s, "nul",
        std::string(10000, 'k'), "\xFF\xFE not utf-8",
    };
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(PlayerPrefs::SetString(keys[i], keys[i] + "|v")) << i;
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(data.prefsPath()));
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(PlayerPrefs::GetString(keys[i]), keys[i] + "|v") << i;
    // Pasted into the SQL text, the third key would have closed its quote early and left a row
    // named "key".
    EXPECT_FALSE(PlayerPrefs::HasKey("key"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("nul\0inside"s));
    EXPECT_EQ(PlayerPrefs::GetString("nul"), "nul|v") << "the key with a NUL was its own key";
}

TEST(PlayerPrefs, SaveLeavesEverythingInTheDatabaseFileItself) {
    TempDataDir data;
    PlayerPrefs::SetString("dataconfig", std::string(50000, 'j'));
    PlayerPrefs::SetInt("KeyCountPlay", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Only the main file, as a power loss after Save would leave it, without the journal.
    const std::string copy = data.file("copy.db");
    // The copy is taken while the store is still open. Closing the last connection to a database
    // with a write-ahead log moves the log into the main file, which would hide a Save that had
    // not done so.
    ASSERT_TRUE(Files::WriteFileAtomic(copy, Files::ReadFile(data.prefsPath()).data));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(copy));
    EXPECT_EQ(PlayerPrefs::GetInt("KeyCountPlay"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("dataconfig").size(), 50000u);
}

TEST(PlayerPrefs, FirstUseOpensPrefsDbInTheWritableFolder) {
    TempDataDir data;
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::backing(), PlayerPrefs::Backing::Closed);
    // The read itself opens the store: backing goes from Closed to File between the checks around
    // this call.
    EXPECT_EQ(PlayerPrefs::GetInt("x", 5), 5);
    EXPECT_EQ(PlayerPrefs::backing(), PlayerPrefs::Backing::File);
    EXPECT_EQ(PlayerPrefs::filePath(), data.prefsPath());
    EXPECT_TRUE(Files::FileExists(data.prefsPath()));
}

TEST(PlayerPrefs, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    TempDataDir data;
    const std::string path = data.prefsPath();

    // Builds one kind of unusable file at the given path. The lambdas capture nothing, which lets
    // them convert to a plain function pointer.
    struct Case { const char* name; void (*make)(const std::string& path); };
    const Case cases[] = {
        {"not a database",
         [](const std::string& p) { ASSERT_TRUE(Files::WriteFileAtomic(p, std::string(4096, '#'))); }},
        {"damaged pages",
         [](const std::string& p) {
             ASSERT_TRUE(PlayerPrefs::Open(p));
             // 400 values of 200 bytes make about 80,000 bytes, enough to spread over many pages
             // for the damage below.
             for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(200, 'v'));
             PlayerPrefs::Close();
             std::string bytes = Files::ReadFile(p).data;
             ASSERT_GT(bytes.size(), 20000u);
             // Starting at 4096 leaves SQLite's 100-byte header whole, so the file still looks
             // like a database and the damage lies further in. After that every seventh byte is
             // overwritten, for example byte 4103 with 217, the low byte of 4103 * 31.
             for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
             ASSERT_TRUE(Files::WriteFileAtomic(p, bytes));
         }},
        {"another table of that name",
         [](const std::string& p) { RawSql(p, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 'b');"); }},
    };
    // Counts the files moved aside. They pile up in the same folder, so the three cases must end
    // in .corrupt-1, .corrupt-2 and .corrupt-3.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        Files::DeleteFile(path);
        // A log left over from the previous case must not be taken as belonging to the new file.
        Files::DeleteFile(path + "-wal");
        c.make(path);
        const std::string before = Files::ReadFile(path).data;

        // A new recorder for each case, so the path found in the errors can't come from an earlier
        // one.
        LogRecorder log;
        EXPECT_TRUE(PlayerPrefs::Open(path));
        ++n;
        const std::string kept = path + ".corrupt-" + std::to_string(n);
        EXPECT_TRUE(Files::ReadFile(kept).data == before) << "the old bytes are kept aside";
        EXPECT_NE(log.errors.find(kept), std::string::npos) << log.errors;
        EXPECT_EQ(PlayerPrefs::backing(), PlayerPrefs::Backing::File);
        // The damaged-pages case did write k1, so finding it would mean that old rows had leaked
        // into the fresh store.
        EXPECT_FALSE(PlayerPrefs::HasKey("k1"));
        ASSERT_TRUE(PlayerPrefs::SetInt("fresh", n));
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), n);
    }
}

TEST(PlayerPrefs, AFileThatCannotBeOpenedFallsBackToMemory) {
    TempDataDir data;
    ASSERT_TRUE(Files::WriteFileAtomic(data.file("plain"), "a file, not a folder"));
    // The parent of this path is a regular file, so opening fails for every account, root
    // included.
    const std::string path = data.file("plain/prefs.db");

    LogRecorder log;
    // False means that nothing will be kept on disk, not that the store is unusable: the calls
    // below still work from memory.
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_NE(log.errors.find(path), std::string::npos) << log.errors;
    EXPECT_EQ(PlayerPrefs::backing(), PlayerPrefs::Backing::Memory);
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::Save()) << "nothing reaches disk, and Save says so";
    EXPECT_EQ(Files::ReadFile(data.file("plain")).data, "a file, not a folder");
}

// A lock held by another process keeps writes out for root too: the saved values are still shown.
TEST(PlayerPrefs, AStoreThatCannotBeOpenedForWritingRunsFromACopyOfIt) {
    TempDataDir data;
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetString("text", "saved");
    PlayerPrefs::Close();
    const std::string before = Files::ReadFile(data.prefsPath()).data;

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(data.prefsPath().c_str(), &other), SQLITE_OK);
    // A second connection in this process takes the lock. The exclusive mode keeps it until that
    // connection closes, so Open meets it however long it waits.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogRecorder log;
    EXPECT_FALSE(PlayerPrefs::Open(data.prefsPath()));
    EXPECT_EQ(PlayerPrefs::backing(), PlayerPrefs::Backing::Memory);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1) << "saved values stay readable";
    EXPECT_EQ(PlayerPrefs::GetString("text"), "saved");
    EXPECT_TRUE(PlayerPrefs::SetInt("kept", 2));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2) << "and changes hold for the run";
    EXPECT_NE(log.errors.find("in-memory copy"), std::string::npos) << log.errors;
    PlayerPrefs::Close();
    // Ending the transaction isn't enough in exclusive locking mode. Closing the connection frees
    // the file, and both steps must come before the last read.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(Files::ReadFile(data.prefsPath()).data == before) << "the file is left untouched";
    // The store was closed above, so this read opens the file again and finds 1: the 2 lived only
    // in the memory copy.
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
}

// A file-size limit stands in for a full disk (it holds for root too).
TEST(PlayerPrefs, AWriteThatDoesNotFitFailsAndKeepsTheOldValue) {
    TempDataDir data;
    ASSERT_TRUE(PlayerPrefs::SetString("dataconfig", "old"));
    ASSERT_TRUE(PlayerPrefs::Save());

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the oversized write fail with an error
    // that the store can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, so it can be raised again afterwards. It allows 65,536
    // bytes, and the value written below is 16 times that.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool wrote = true;
    std::string errors;
    {
        LogRecorder log;
        wrote = PlayerPrefs::SetString("dataconfig", std::string(1 << 20, 'n'));
        PlayerPrefs::SetString("dataconfig", std::string(1 << 20, 'm'));  // logged once, not twice
        // Copied out because the recorder ends with this block, and the checks wait until the
        // limit is lifted.
        errors = log.errors;
    }
    // The limit covers every file this process writes, so it is lifted before any check can report
    // or leave the test.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(wrote);
    EXPECT_NE(errors.find("dataconfig"), std::string::npos) << errors;
    // The second search starts one character after the first hit, so finding nothing proves that
    // the key was named once for two failed writes.
    EXPECT_EQ(errors.find("dataconfig", errors.find("dataconfig") + 1), std::string::npos) << errors;
    EXPECT_EQ(PlayerPrefs::GetString("dataconfig"), "old");
    EXPECT_TRUE(PlayerPrefs::SetInt("later", 1)) << "the store works again once there is room";
    PlayerPrefs::Close();
    // The values are read again from disk, so an old value that survived only in the open store
    // would not pass.
    ASSERT_TRUE(PlayerPrefs::Open(data.prefsPath()));
    EXPECT_EQ(PlayerPrefs::GetString("dataconfig"), "old");
    EXPECT_EQ(PlayerPrefs::GetInt("later"), 1);
}

// Permissions do not hold back root, so this runs only for an ordinary account.
TEST(PlayerPrefs, ReadOnlyPlacesFallBackToMemoryAndKeepTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        TempDataDir data;
        PlayerPrefs::SetInt("kept", 1);
        PlayerPrefs::Close();
        const std::string before = Files::ReadFile(data.prefsPath()).data;
        // The two cases block different things: mode 0444 stops writes to the database itself,
        // while 0555 on the folder stops new files, such as a journal, from being made beside it.
        const std::string locked = folder ? data.path() : data.prefsPath();
        ASSERT_EQ(::chmod(locked.c_str(), folder ? 0555 : 0444), 0);

        LogRecorder log;
        EXPECT_FALSE(PlayerPrefs::Open(data.prefsPath()));
        EXPECT_EQ(PlayerPrefs::backing(), PlayerPrefs::Backing::Memory);
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1) << "saved values stay readable";
        EXPECT_TRUE(PlayerPrefs::SetInt("kept", 2));
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2) << "and changes hold for the run";
        // Closed while the place is still locked, so that Close also has no chance to change the
        // file.
        PlayerPrefs::Close();
        ::chmod(locked.c_str(), folder ? 0700 : 0644);
        EXPECT_NE(log.errors.find(data.prefsPath()), std::string::npos) << log.errors;
        EXPECT_TRUE(Files::ReadFile(data.prefsPath()).data == before) << "the file is left untouched";
        // A store that can't be written is not a damaged one, so it must not be moved aside.
        EXPECT_FALSE(Files::FileExists(data.prefsPath() + ".corrupt-1"));
    }
}

TEST(PlayerPrefs, InMemoryStoreStartsEmptyEveryTime) {
    TempDataDir data;
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("a", 1);
    // Opening again without a Close between must still drop the first store's values.
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::filePath(), "");
}

TEST(PlayerPrefs, ALogCallbackMayUseTheStore) {
    TempDataDir data;
    ASSERT_TRUE(Files::WriteFileAtomic(data.file("plain"), "x"));
    int seen = -1;
    engine::Debug::SetEcho(false);
    // Runs while Open is reporting its failure. If the store logged while holding a non-recursive
    // lock, this read would hang. seen stays -1 if nothing was logged, and 42 shows that the read
    // came back with its default.
    engine::Debug::SetCallback([&](const std::string&, const std::string&, engine::LogType) { seen = PlayerPrefs::GetInt("a", 42); });
    PlayerPrefs::Open(data.file("plain/prefs.db"));
    engine::Debug::ClearCallback();
    engine::Debug::SetEcho(true);
    EXPECT_EQ(seen, 42);
}

TEST(PlayerPrefs, ManyThreadsKeepTheirOwnKeys) {
    TempDataDir data;
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &mismatches] {
            const std::string key = "t" + std::to_string(t);
            for (int i = 0; i < 100; ++i) {
                PlayerPrefs::SetInt(key, i);
                // No other thread writes this key, so a thread must read back exactly what it just
                // set, however the calls interleave. Mismatches are counted atomically and checked
                // once all threads have joined.
                if (PlayerPrefs::GetInt(key, -1) != i) ++mismatches;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(mismatches.load(), 0);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t)), 99);
}

// A child process rewrites a large value over and over and is killed with SIGKILL part-way. The
// value read afterwards is one whole version, and no write that had returned is lost.
TEST(PlayerPrefs, AKilledWriterLeavesEveryValueOldOrNew) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    PlayerPrefs::Close();  // no connection may cross the fork
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, so it never runs the test framework's or the parent's
    // cleanup. The codes 2, 3 and 4 tell a failed open, store write and pipe write apart.
    if (child == 0) {
        ::close(pipeFds[0]);
        engine::Debug::SetEcho(false);
        if (!PlayerPrefs::Open(path)) ::_exit(2);
        for (int i = 1; i < 1000000; ++i) {
            // Neighbouring versions use different letters, 'b' for 1 and 'c' for 2, so a mix of
            // two versions can be seen in the value.
            const char fill = static_cast<char>('a' + i % 26);
            if (!PlayerPrefs::SetString("big", std::string(300000, fill)) || !PlayerPrefs::SetInt("count", i)) ::_exit(3);
            // The number is sent only after both writes have returned, so whatever the parent
            // reads is a promise that must hold after the kill.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // Whatever happens below, the writer does not outlive the test.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } reaper{child};
    int last = 0;
    // Each read takes one number, so last ends as 5. The parent has closed its own write end, so
    // if the child dies early the read sees the end of the pipe and fails instead of waiting for
    // ever.
    for (int reads = 0; reads < 5; ++reads)
        ASSERT_EQ(::read(pipeFds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been waited for and its process id may be reused, so the reaper must not
    // signal it again.
    reaper.pid = 0;
    ::close(pipeFds[0]);
    // Had the child ended by itself, the kill would not have interrupted a write and the checks
    // below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

    ASSERT_TRUE(PlayerPrefs::Open(path));
    const std::string big = PlayerPrefs::GetString("big");
    ASSERT_EQ(big.size(), 300000u);
    EXPECT_EQ(big.find_first_not_of(big[0]), std::string::npos) << "a torn value";
    // The child may have gone on writing between the fifth read and the kill, so a higher count is
    // fine and a lower one is a lost write. big and count are separate writes, so they aren't
    // compared with each other.
    EXPECT_GE(PlayerPrefs::GetInt("count"), last);
    PlayerPrefs::Close();
}
