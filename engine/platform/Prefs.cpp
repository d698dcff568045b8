/*
 * Keeps preferences in a memory cache backed by a one-table SQLite file. Opening loads the rows
 * into cache_; the getters read only the cache, and the setters change it and note the key in
 * dirty_. commit() then writes the noted keys in one transaction and forgets them only once it has
 * succeeded, so a failed write can be tried again. A file found damaged is renamed aside and a
 * fresh one started. The destructor and move assignment commit too, so changes nobody saved still
 * get an attempt.
 */
#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
    // close_v2 accepts a connection that still has open statements and puts off the real close
    // until the last one is finalized.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

// How long a write waits for another process's write to finish before the frame gives up.
constexpr int kBusyTimeoutMs = 250;

// Why an open failed: a damaged file is set aside and replaced; anything else
// (locked, no permission, disk error) is reported and the file left alone.
enum class OpenFailure { None, Damaged, Other };

OpenFailure classify(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779
    // (0x30B), and the mask leaves 11, SQLITE_CORRUPT.
    switch (code & 0xFF) {
        case SQLITE_OK: return OpenFailure::None;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return OpenFailure::Damaged;
        default: return OpenFailure::Other;
    }
}

// A name for setting a damaged file aside: prefs.sqlite3.corrupt-20260301-101500[-N].
fs::path asideName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path aside = file;
    aside += std::string(".corrupt-") + stamp;
    std::error_code ec;
    // Two files set aside within one second share a stamp, so a taken name gets -1, then -2. On an
    // error exists() gives false, which ends the loop as well.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

}  // namespace

struct Prefs::Database {
    // Declared before the statements so that it is destroyed after them: members go in reverse
    // order, and the statements are finalized before the connection closes.
    Connection connection;
    Statement upsert, remove, begin, commit, rollback;

    static std::unique_ptr<Database> open(const std::string& name, OpenFailure& failure, std::string& error,
                                          std::vector<std::pair<std::string, Value>>& rows);

    sqlite3* db() const { return connection.get(); }
    std::string message() const { return sqlite3_errmsg(db()); }

    int exec(const char* sql) { return sqlite3_exec(db(), sql, nullptr, nullptr, nullptr); }

    int prepare(const char* sql, Statement& out) {
        sqlite3_stmt* s = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused. On failure
        // s stays null, so out ends up empty.
        const int rc = sqlite3_prepare_v3(db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        return rc;
    }

    // Runs a statement that returns no rows and resets it for the next use.
    int run(sqlite3_stmt* s) {
        // The result is saved before the reset. Clearing the bindings matters because commit()
        // binds pointers without a copy: none may stay behind once the strings they point to can
        // change.
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

namespace {

// The first row's text of a one-row pragma, or the failure code.
int pragmaText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement s(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(s.get(), 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

Prefs::Prefs(std::unique_ptr<Database> db, fs::path file) : db_(std::move(db)), file_(std::move(file)) {}
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&& other) noexcept {
    if (this != &other) {
        // Changes still pending here are written before their database is replaced. The move
        // leaves other.db_ null, so the destructor of other writes nothing.
        if (db_) commit();
        db_ = std::move(other.db_);
        file_ = std::move(other.file_);
        cache_ = std::move(other.cache_);
        dirty_ = std::move(other.dirty_);
        lastError_ = std::move(other.lastError_);
    }
    return *this;
}

Prefs::~Prefs() {
    // A moved-from object has no db_ and is skipped. For the others this is the last attempt at
    // the pending keys, and its result is dropped.
    if (db_) commit();
}

// Opens one database file (or ":memory:") and loads its rows; on failure says
// why in `error` and whether the file is damaged in `failure`.
std::unique_ptr<Prefs::Database> Prefs::Database::open(const std::string& name, OpenFailure& failure,
                                                       std::string& error, std::vector<std::pair<std::string, Value>>& rows) {
    auto db = std::make_unique<Database>();
    failure = OpenFailure::Other;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may hand back a connection even when opening failed, and it has to be closed all the
    // same, so it is owned before rc is looked at.
    db->connection.reset(raw);
    const auto failed = [&](int code, const std::string& what) -> std::unique_ptr<Database> {
        failure = classify(code);
        // Keeps a null result from ever being paired with None. The message below can still be
        // read from raw, because db is destroyed only when open() returns.
        if (failure == OpenFailure::None) failure = OpenFailure::Other;
        error = what + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
        return nullptr;
    };
    if (rc != SQLITE_OK) return failed(rc, "cannot open");
    sqlite3_extended_result_codes(raw, 1);
    // Set before the first statement that may need a lock, so the wait applies from there on.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    std::string mode;
    // SQLite puts off reading the file until a statement needs it, so a file that is no database
    // tends to show here and not at the open. The mode it answers with is not tested: an in-memory
    // database, which cannot use a write-ahead log, opens too.
    if ((rc = pragmaText(raw, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return failed(rc, "cannot read");
    // NORMAL with a write-ahead log: a killed process loses nothing committed, a
    // power cut at most the last commits, and neither ever leaves a torn store.
    if ((rc = db->exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failed(rc, "cannot configure");
    std::string check;
    if ((rc = pragmaText(raw, "PRAGMA quick_check", check)) != SQLITE_OK) return failed(rc, "cannot check");
    if (check != "ok") {
        failure = OpenFailure::Damaged;
        error = "integrity check failed: " + check;
        return nullptr;
    }
    if ((rc = db->exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")) != SQLITE_OK)
        return failed(rc, "cannot create the table");

    Statement select;
    // IF NOT EXISTS leaves an existing table as it is, so these statements are what test its
    // shape: a missing column, or a key without a unique constraint, fails to prepare with
    // SQLITE_ERROR. The chain stops at the first failure, and rc keeps its code.
    if ((rc = db->prepare("SELECT key, value FROM prefs", select)) != SQLITE_OK ||
        (rc = db->prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          db->upsert)) != SQLITE_OK ||
        (rc = db->prepare("DELETE FROM prefs WHERE key = ?1", db->remove)) != SQLITE_OK ||
        (rc = db->prepare("BEGIN IMMEDIATE", db->begin)) != SQLITE_OK ||
        (rc = db->prepare("COMMIT", db->commit)) != SQLITE_OK ||
        (rc = db->prepare("ROLLBACK", db->rollback)) != SQLITE_OK) {
        failed(rc, "unexpected table layout");
        if ((rc & 0xFF) == SQLITE_ERROR) failure = OpenFailure::Damaged;  // a "prefs" table of another shape
        return nullptr;
    }

    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        // The length is asked for after the text, so it counts the bytes of the text form; with
        // it, a key containing a zero byte is kept whole.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        // The type is looked at before the value is fetched as text, since SQLite leaves it
        // undefined after a conversion. A row whose value is NULL is not added, so its key counts
        // as absent.
        if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) {
            rows.emplace_back(std::move(key), static_cast<std::int64_t>(sqlite3_column_int64(select.get(), 1)));
        } else if (sqlite3_column_type(select.get(), 1) != SQLITE_NULL) {
            // TEXT, and anything another tool stored (REAL, BLOB), as its text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            rows.emplace_back(std::move(key),
                              std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1))));
        }
    }
    // The loop also ends on a read error, when rows may hold only part of the table; the null
    // result tells the caller not to use them.
    if (rc != SQLITE_DONE) return failed(rc, "cannot read");
    failure = OpenFailure::None;
    return db;
}

std::optional<Prefs> Prefs::open(const fs::path& folder, std::string* error) {
    const auto report = [&](const std::string& message) -> std::optional<Prefs> {
        if (error) *error = message;
        return std::nullopt;
    };
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return report("preferences: cannot create folder " + folder.string() + ": " + ec.message());
    const fs::path file = folder / kFileName;

    // The first pass may find damage and move the file away; the second then creates a new one.
    // Damage on the second pass is reported, so this cannot go on forever.
    for (int attempt = 0; attempt < 2; ++attempt) {
        OpenFailure failure;
        std::string reason;
        std::vector<std::pair<std::string, Value>> rows;
        auto db = Database::open(file.string(), failure, reason, rows);
        if (db) {
            Prefs prefs(std::move(db), file);
            // Goes into the cache directly, not through the setters, so loading marks no key
            // dirty.
            for (auto& [key, value] : rows) prefs.cache_.insert_or_assign(std::move(key), std::move(value));
            return prefs;
        }
        if (failure != OpenFailure::Damaged || attempt == 1)
            return report("preferences: " + file.string() + ": " + reason);

        // A damaged store: keep it for inspection and start afresh.
        db.reset();
        const fs::path aside = asideName(file);
        fs::rename(file, aside, ec);
        if (ec) return report("preferences: " + file.string() + " is damaged (" + reason +
                              ") and cannot be moved aside: " + ec.message());
        // SQLite finds these files by the database's name plus the suffix. Renaming them to match
        // keeps the old log with the old file and away from the fresh one.
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path side = file;
            side += suffix;
            fs::path sideAside = aside;
            sideAside += suffix;
            if (fs::exists(side, ec)) fs::rename(side, sideAside, ec);
        }
        std::fprintf(stderr, "tessera: the preference store %s was damaged (%s); it was moved to %s and a fresh "
                             "store started\n",
                     file.c_str(), reason.c_str(), aside.c_str());
    }
    return report("preferences: cannot open " + file.string());
}

Prefs Prefs::openOrInMemory(const fs::path& folder) {
    std::string error;
    // A failure to open is only printed, and the caller still gets a working object whose values
    // last as long as it does.
    if (auto prefs = open(folder, &error)) return std::move(*prefs);
    std::fprintf(stderr, "tessera: %s; preferences are kept in memory for this run only\n", error.c_str());
    return openInMemory();
}

Prefs Prefs::openInMemory() {
    OpenFailure failure;
    std::string reason;
    std::vector<std::pair<std::string, Value>> rows;
    auto db = Database::open(":memory:", failure, reason, rows);
    // An in-memory database cannot be damaged or locked; without one the cache alone serves.
    return Prefs(std::move(db), {});
}

bool Prefs::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

int Prefs::getInt(std::string_view key, int fallback) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    // A value held as text gives the fallback, even if it reads "12"; nothing is parsed.
    const auto* v = std::get_if<std::int64_t>(&it->second);
    if (!v) return fallback;
    // The file can hold any 64-bit integer, though setInt() stores only an int. With a 32-bit int,
    // 5000000000 comes back as 2147483647 and does not wrap.
    if (*v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (*v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(*v);
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(fallback);
    // Unlike getInt(), this converts: after setInt() with 7 the result is "7", not the fallback.
    if (const auto* v = std::get_if<std::int64_t>(&it->second)) return std::to_string(*v);
    return std::get<std::string>(it->second);
}

void Prefs::markDirty(std::string_view key) {
    // Only the key is noted. commit() looks up the value of that moment, so three changes to one
    // key between commits cost one write.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void Prefs::setInt(std::string_view key, int value) {
    const auto it = cache_.find(key);
    // The old value is not compared, so setting the same number again still causes a write.
    if (it != cache_.end()) it->second = static_cast<std::int64_t>(value);
    else cache_.emplace(std::string(key), static_cast<std::int64_t>(value));
    markDirty(key);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    const auto it = cache_.find(key);
    if (it != cache_.end()) it->second = std::string(value);
    else cache_.emplace(std::string(key), std::string(value));
    markDirty(key);
}

void Prefs::deleteKey(std::string_view key) {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    // Being dirty but absent from the cache is what tells commit() to delete the row. A key set
    // and deleted between two commits gives a DELETE that matches nothing, which still succeeds.
    markDirty(key);
}

bool Prefs::save() { return commit(); }

bool Prefs::commit() {
    if (dirty_.empty()) return true;
    if (!db_ || !db_->db()) {
        // Nothing can be written, but the set is emptied so that it does not grow for the whole
        // run.
        dirty_.clear();  // memory only
        return true;
    }
    Database& db = *db_;
    const auto fail = [&](const char* what) {
        // The message is built before the rollback, which would replace the connection's last
        // error.
        std::string message = std::string("preferences: cannot ") + what + ": " + db.message();
        // A failure that repeats with the same text is printed once; a commit that succeeds clears
        // lastError_, so a later one is printed again.
        if (message != lastError_) std::fprintf(stderr, "tessera: %s; will retry\n", message.c_str());
        lastError_ = std::move(message);
        // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite has already
        // rolled back by itself, a ROLLBACK would be an error of its own.
        if (!sqlite3_get_autocommit(db.db())) db.run(db.rollback.get());
        return false;
    };

    // BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here, after the wait,
    // before any key is written.
    if (db.run(db.begin.get()) != SQLITE_OK) return fail("start writing");
    for (const std::string& key : dirty_) {
        const auto it = cache_.find(key);
        sqlite3_stmt* s = it == cache_.end() ? db.remove.get() : db.upsert.get();
        // SQLITE_STATIC makes no copy; key and value stay unchanged in dirty_ and cache_ until
        // run() has cleared the bindings. Parameter 1 is the key in both statements.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != cache_.end()) {
            if (const auto* v = std::get_if<std::int64_t>(&it->second)) {
                sqlite3_bind_int64(s, 2, *v);
            } else {
                const std::string& text = std::get<std::string>(it->second);
                sqlite3_bind_text64(s, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        // If the second of three keys fails, the rollback undoes the first as well, and all three
        // stay dirty for the next commit.
        if (db.run(s) != SQLITE_OK) return fail("write");
    }
    if (db.run(db.commit.get()) != SQLITE_OK) return fail("commit");
    // Cleared only after COMMIT has succeeded; any earlier, a failed commit would lose track of
    // the keys.
    dirty_.clear();
    lastError_.clear();
    return true;
}

}  // namespace engine
