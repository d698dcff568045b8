/*
 * Exercises the preference store against real SQLite files in throwaway directories. The usual
 * path is to open a store, set values, end the frame to commit, and then look at the result
 * through a separate SQLite connection or a reopened store. Other tests damage the file, lock it
 * from a second connection, or kill a child process in the middle of its work. Each TempDir is
 * declared before the stores that use it, so they close before the directory is removed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "engine/platform/Prefs.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// Owns a fresh directory for its lifetime and removes it with its contents, also when a failed
// ASSERT leaves the test early.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the final name over the X characters, so it needs a modifiable buffer.
        std::string pattern = (fs::temp_directory_path() / "tessera-prefs-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        fs::remove_all(path, ec);
    }
};

// Reads the table the way outside tools do: key -> (typeof(value), value as text).
std::map<std::string, std::pair<std::string, std::string>> readTable(const fs::path& file) {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    // Read-only, so the check can neither create a missing file nor alter the one under test.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs", -1, &s, nullptr), SQLITE_OK);
    // Each row is copied into strings at once, because SQLite's text pointers do not outlive the
    // next step.
    while (sqlite3_step(s) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = {
            reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
            reinterpret_cast<const char*>(sqlite3_column_text(s, 2))};
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// Opening creates the file when it is absent, which the damage cases rely on. A failed ASSERT here
// returns from this helper only; the calling test goes on.
void execOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(Prefs, ReadsWhatWasSetAndDefaultsForAbsentKeys) {
    Prefs prefs = Prefs::openInMemory();
    // An absent key reads as 0 or empty text, so only hasKey tells it from a stored 0 or empty
    // string.
    EXPECT_FALSE(prefs.hasKey("money"));
    EXPECT_EQ(prefs.getInt("money"), 0);
    EXPECT_EQ(prefs.getString("level"), "");

    prefs.setInt("sound", 1);
    prefs.setString("level", "17");
    prefs.setInt("negative", -42);
    EXPECT_TRUE(prefs.hasKey("sound"));
    EXPECT_EQ(prefs.getInt("sound"), 1);
    EXPECT_EQ(prefs.getString("level"), "17");
    EXPECT_EQ(prefs.getInt("negative"), -42);

    // Cross-type reads: an integer reads as its decimal text; a string is not an integer.
    EXPECT_EQ(prefs.getString("negative"), "-42");
    // The text "17" is not parsed as a number, although it looks like one.
    EXPECT_EQ(prefs.getInt("level"), 0);

    // A value changes type when set again with the other kind.
    prefs.setString("sound", "on");
    EXPECT_EQ(prefs.getInt("sound"), 0);
    EXPECT_EQ(prefs.getString("sound"), "on");

    prefs.deleteKey("level");
    EXPECT_FALSE(prefs.hasKey("level"));
    EXPECT_EQ(prefs.getString("level"), "");
    prefs.deleteKey("never-set");  // harmless
    EXPECT_TRUE(prefs.endFrame());
}

TEST(Prefs, PersistsAcrossReopeningWithIntegersAndTextInTheirColumnTypes) {
    TempDir dir;
    // The quotes and semicolons would break or change a statement that had the key pasted into its
    // SQL.
    const std::string awkwardKey = "it's \"17\"; DROP TABLE prefs; --";
    // The NUL is added as a string of length 1, because a literal converted to std::string would
    // stop at it. The two escaped bytes are one UTF-8 character.
    const std::string text = std::string("line1\nline2 \xD0\x96 ") + std::string(1, '\0') + "after-nul";
    {
        // The nested directory does not exist yet, so open has to create it.
        auto prefs = Prefs::open(dir.path / "nested");
        ASSERT_TRUE(prefs);
        prefs->setInt("oneOpen", 1);
        prefs->setInt("big", 2147483647);
        prefs->setString("progress", "{\"money\":700}");
        prefs->setString(awkwardKey, text);
        prefs->setString("gone", "x");
        // Committing first puts "gone" in the file, so the deletion that follows must remove a
        // stored row, not just drop a pending change.
        EXPECT_TRUE(prefs->endFrame());
        prefs->deleteKey("gone");
        EXPECT_TRUE(prefs->save());
    }
    const fs::path file = dir.path / "nested" / "prefs.sqlite3";
    auto rows = readTable(file);
    EXPECT_EQ(rows["oneOpen"], std::make_pair(std::string("integer"), std::string("1")));
    EXPECT_EQ(rows["progress"], std::make_pair(std::string("text"), std::string("{\"money\":700}")));
    EXPECT_EQ(rows.count("gone"), 0u);
    // Only the key's presence is checked here, as readTable takes values as C strings and would
    // cut this one at its NUL. The full text is compared after reopening.
    EXPECT_EQ(rows.count(awkwardKey), 1u);

    auto again = Prefs::open(dir.path / "nested");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getInt("oneOpen"), 1);
    EXPECT_EQ(again->getInt("big"), 2147483647);
    EXPECT_EQ(again->getString("progress"), "{\"money\":700}");
    EXPECT_EQ(again->getString(awkwardKey), text);
    EXPECT_FALSE(again->hasKey("gone"));
}

TEST(Prefs, ChangesReachTheFileOnlyAtTheEndOfTheFrame) {
    TempDir dir;
    auto prefs = Prefs::open(dir.path);
    ASSERT_TRUE(prefs);
    prefs->setInt("a", 1);
    // Gives the file a committed value of 1, to tell apart from the uncommitted 2 set next.
    EXPECT_TRUE(prefs->endFrame());

    prefs->setInt("a", 2);
    prefs->setInt("b", 2);
    EXPECT_EQ(prefs->pendingChanges(), 2u);
    // A second connection sees only committed data, so it shows the previous frame while the store
    // holds two pending changes.
    auto before = readTable(prefs->file());
    EXPECT_EQ(before["a"].second, "1");
    EXPECT_EQ(before.count("b"), 0u);

    EXPECT_TRUE(prefs->endFrame());
    EXPECT_EQ(prefs->pendingChanges(), 0u);
    auto after = readTable(prefs->file());
    EXPECT_EQ(after["a"].second, "2");
    EXPECT_EQ(after["b"].second, "2");
}

TEST(Prefs, ClosingCommitsWhatIsPending) {
    TempDir dir;
    {
        auto prefs = Prefs::open(dir.path);
        ASSERT_TRUE(prefs);
        prefs->setString("level", "5");
    }
    // The block above destroyed the first store without calling endFrame or save, so this value
    // can only come from its closing.
    EXPECT_EQ(Prefs::open(dir.path)->getString("level"), "5");
}

TEST(Prefs, IntegersWrittenByOtherToolsAreClampedAndOtherTypesReadAsText) {
    TempDir dir;
    { ASSERT_TRUE(Prefs::open(dir.path)); }
    // Written past the Prefs interface, to store values that setInt and setString do not produce.
    execOn(dir.path / "prefs.sqlite3",
           "INSERT INTO prefs VALUES('huge', 9000000000), ('tiny', -9000000000), ('real', 2.5), ('null', NULL)");
    auto prefs = Prefs::open(dir.path);
    ASSERT_TRUE(prefs);
    // 9000000000 does not fit in 32 bits, so the integer read stops at the largest int, while the
    // text read below keeps all the digits.
    EXPECT_EQ(prefs->getInt("huge"), 2147483647);
    // Written as a subtraction because 2147483648 is not an int literal.
    EXPECT_EQ(prefs->getInt("tiny"), -2147483647 - 1);
    EXPECT_EQ(prefs->getString("huge"), "9000000000");
    // A real is not rounded or truncated to 2; it counts as a non-integer and reads as 0.
    EXPECT_EQ(prefs->getInt("real"), 0);
    EXPECT_EQ(prefs->getString("real"), "2.5");
    // A row holding NULL counts as an absent key.
    EXPECT_FALSE(prefs->hasKey("null"));
}

TEST(Prefs, DamagedFileIsSetAsideAndAFreshStoreStarted) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& file) {
             // 8192 bytes without SQLite's header, so the file cannot be read as a database.
             std::ofstream(file) << std::string(8192, 'x');
         }},
        {"table of another shape",
         [](const fs::path& file) { execOn(file, "CREATE TABLE prefs(a, b, c); INSERT INTO prefs VALUES(1,2,3)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path / "prefs.sqlite3";
        c.damage(file);
        // Measured before opening, because afterwards a new store takes over this file name.
        const auto damagedSize = fs::file_size(file);

        auto prefs = Prefs::open(dir.path);
        ASSERT_TRUE(prefs);
        EXPECT_FALSE(prefs->hasKey("a"));
        prefs->setInt("a", 7);
        EXPECT_TRUE(prefs->save());

        int asideFiles = 0;
        for (const auto& entry : fs::directory_iterator(dir.path)) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 is a prefix test. SQLite's -wal and -shm companion files are
            // left out, so only the main database is counted.
            if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                ++asideFiles;
                // An equal size indicates that the damaged file was kept whole.
                EXPECT_EQ(fs::file_size(entry.path()), damagedSize);
            }
        }
        EXPECT_EQ(asideFiles, 1);
        EXPECT_EQ(Prefs::open(dir.path)->getInt("a"), 7);
    }
}

TEST(Prefs, LockedDatabaseIsReportedAndLeftAlone) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    // Another program holds the file in exclusive rollback-journal mode.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The insert commits on its own before BEGIN EXCLUSIVE, which then holds the lock until the
    // COMMIT further down.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                           "INSERT INTO prefs VALUES('money', 5); BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    std::string error;
    EXPECT_FALSE(Prefs::open(dir.path, &error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    // A locked file is healthy, so it must not be set aside as a damaged one would be.
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);

    // The game still runs, with its preferences in memory.
    Prefs fallback = Prefs::openOrInMemory(dir.path);
    EXPECT_FALSE(fallback.persistent());
    fallback.setInt("x", 1);
    EXPECT_TRUE(fallback.endFrame());

    // Ending the transaction and closing the connection release the lock. The store then opens and
    // finds the 5, so the failed attempts left the data alone.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto prefs = Prefs::open(dir.path);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getInt("money"), 5);
}

TEST(Prefs, CommitBlockedByAnotherWriterKeepsTheChangesAndRetries) {
    TempDir dir;
    auto prefs = Prefs::open(dir.path);
    ASSERT_TRUE(prefs);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs->file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the store's commit is blocked though this
    // connection changes nothing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs->setInt("coins", 300);
    EXPECT_FALSE(prefs->endFrame());
    EXPECT_FALSE(prefs->lastError().empty());
    // The failed commit must not drop the change from the pending set, or the retry below would
    // have nothing to write.
    EXPECT_EQ(prefs->pendingChanges(), 1u);
    EXPECT_EQ(prefs->getInt("coins"), 300);  // the game keeps seeing its change

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again: this call commits the kept change and also clears the last error.
    EXPECT_TRUE(prefs->endFrame());
    EXPECT_TRUE(prefs->lastError().empty());
    EXPECT_EQ(readTable(prefs->file())["coins"].second, "300");
}

// A child process is killed while it has half of a frame's changes made; the
// store must hold exactly the previous frame.
TEST(Prefs, KillInTheMiddleOfAFrameKeepsThePreviousFrame) {
    TempDir dir;
    // The child sends one byte through this pipe when it has reached the state in which it should
    // be killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The store is opened after the fork, in the child alone, since an SQLite connection must not
    // be carried across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        auto prefs = Prefs::open(dir.path);
        // _exit ends the child without running destructors or the test runner's own exit work.
        // Differing codes tell which step failed.
        if (!prefs) ::_exit(2);
        for (int i = 0; i < 100; ++i) prefs->setInt("k" + std::to_string(i), 1);
        prefs->setString("state", "frame 1");
        if (!prefs->endFrame()) ::_exit(3);
        // Half the keys change to 2 and "state" is deleted, with no endFrame, so none of this may
        // survive.
        for (int i = 0; i < 50; ++i) prefs->setInt("k" + std::to_string(i), 2);
        prefs->deleteKey("state");
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
        // Waiting here keeps the store from being destroyed, which would commit the pending half.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0
    // instead of blocking for ever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // True only if the signal ended the child; an early _exit fails here.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto prefs = Prefs::open(dir.path);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getString("state"), "frame 1");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(prefs->getInt("k" + std::to_string(i)), 1) << i;
}

// A child commits frame after frame, each writing every key with the frame's
// number; killed at moments that fall inside commits, the store must always
// hold one whole frame.
TEST(Prefs, KillDuringCommitsNeverLeavesAMixOfFrames) {
    constexpr int kKeys = 400;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        TempDir dir;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            auto prefs = Prefs::open(dir.path);
            if (!prefs) ::_exit(2);
            // The child leaves this loop only by _exit or by being killed, so it never runs the
            // parent's code below.
            for (int frame = 1;; ++frame) {
                for (int i = 0; i < kKeys; ++i) prefs->setInt("k" + std::to_string(i), frame);
                // The text follows from the frame number alone, so the parent can rebuild it:
                // frame 8 gives 500 times 'i', and frame 7 gives an empty string.
                prefs->setString("text", std::string(static_cast<std::size_t>(frame % 7) * 500, 'a' + frame % 26));
                if (!prefs->endFrame()) ::_exit(3);
                // Signalling after the first commit means at least one whole frame is stored
                // before the parent starts its delay.
                if (frame == 1) {
                    const char byte = 1;
                    if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // The delays are 3, 10, 17, 24, 31 and 38 ms, so the runs stop the child at different
        // points.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + run * 7));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);

        auto prefs = Prefs::open(dir.path);
        ASSERT_TRUE(prefs);
        // The parent cannot know which frame was last committed, so the first key supplies the
        // number and all the others must agree with it.
        const int frame = prefs->getInt("k0");
        EXPECT_GE(frame, 1);
        for (int i = 1; i < kKeys; ++i) ASSERT_EQ(prefs->getInt("k" + std::to_string(i)), frame) << "key " << i;
        EXPECT_EQ(prefs->getString("text"), std::string(static_cast<std::size_t>(frame % 7) * 500, 'a' + frame % 26));
    }
}
