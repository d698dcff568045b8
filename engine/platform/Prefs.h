// The preference store: small named values (integers and strings) that outlive
// a run, kept in an SQLite database.
//
// What it must do: answer reads at once (the game reads preferences every
// frame), make the changes of one frame durable together, and never leave half
// a frame's changes behind after a crash. Bad data must never crash the game
// or silently destroy the player's store.
//
// How it works: the file is `prefs.sqlite3` in the folder given to `open`, one
// table `prefs(key TEXT PRIMARY KEY, value)` with integers stored as INTEGER and
// strings as TEXT (tools and tests read it with sqlite3, so its shape is fixed).
// Every row is loaded into an in-memory cache when the store opens; reads use
// the cache only. A change updates the cache and marks its key; `endFrame()`
// (called by the App at the end of each frame) and `save()` write all marked
// keys in one transaction, so a frame's changes reach the disk together or not
// at all. The journal is a write-ahead log, so a process killed mid-write
// leaves the last committed state. Keys and values are always bound as
// parameters of prepared statements.
//
// Failures: a file that is not a valid database is set aside (renamed to
// `prefs.sqlite3.corrupt-<date>-<time>`, a note on stderr) and a fresh store is
// started; a locked or unreadable database is reported as an error by `open`
// (`openOrInMemory` then keeps the run's preferences in memory). A commit that
// fails keeps its changes marked and tries again at the next frame.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (or creates) the store in `folder`, creating the folder. On failure
    // gives nothing and, when `error` is given, a one-line reason.
    static std::optional<Prefs> open(const std::filesystem::path& folder, std::string* error = nullptr);
    // As `open`, but when the store cannot be opened says so on stderr and keeps
    // this run's preferences in memory, so the game still runs.
    static Prefs openOrInMemory(const std::filesystem::path& folder);
    // A store that lives in memory only (tests, fallback).
    static Prefs openInMemory();

    Prefs(Prefs&&) noexcept;
    Prefs& operator=(Prefs&&) noexcept;
    // Commits what is still pending, then closes the database.
    ~Prefs();

    bool hasKey(std::string_view key) const;
    // The integer under `key`; `fallback` when absent or when the value is not an integer.
    // Values beyond 32 bits (written by other tools) are clamped to the int range.
    int getInt(std::string_view key, int fallback = 0) const;
    // The string under `key`; `fallback` when absent. An integer reads as its decimal text.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

    // Commits the changes made so far at once ("write to disk").
    bool save();
    // Commits the frame's changes together; the App calls it at the end of each frame.
    bool endFrame() { return commit(); }

    // Whether the store has a file on disk (false in memory).
    bool persistent() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    std::size_t pendingChanges() const { return dirty_.size(); }
    // The reason of the last failed commit, empty after a good one.
    const std::string& lastError() const { return lastError_; }

private:
    struct Database;
    using Value = std::variant<std::int64_t, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Prefs(std::unique_ptr<Database> db, std::filesystem::path file);
    bool commit();
    void markDirty(std::string_view key);

    std::unique_ptr<Database> db_;
    std::filesystem::path file_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
    std::set<std::string, std::less<>> dirty_;  // keys changed since the last commit
    std::string lastError_;
};

}  // namespace engine
