// prefs-check: says whether a player's saved data is whole and agrees with itself.
//
// Usage: prefs-check DATA_DIR [--resources DIR] [--state]
//
// What it checks, in DATA_DIR/prefs.sqlite3 (opened as the game would open it
// next, but never created, repaired or moved aside):
//   - the database opens and passes SQLite's integrity check;
//   - the player progress record under "progress" reads;
//   - every started art (a progress record under its art name) has a record
//     that reads, a percentage between 1 and 99, an entry for every block of
//     the packaged art (with --resources), a thumbnail under name + ".png"
//     that decodes as a PNG, and a place in the unfinished-arts list;
//   - every finished art ("1") has no thumbnail and is not in the list;
//   - every thumbnail belongs to a started art, and every list entry names a
//     started art, once.
// With --state it prints what the player would lose if it went back, one item
// a line as "item<TAB>value" in a fixed order, so two runs can be compared
// item by item: "art N" (finished, or started P% and a fingerprint of the
// record), "thumbnail N", "unfinished" (the list), and the counters of the
// progress record.
// Exit codes: 0 whole, 1 something disagrees (each problem on stderr), 2 bad
// arguments, 3 no store or a store that does not open.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Scripts/ArtName.h"
#include "Scripts/Save/GamesData/AllProgress.h"
#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "Scripts/Save/GamesData/BlockDataPP.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Png.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path dataDir;
    std::optional<fs::path> resources;
    bool printState = false;
};

using Rows = std::map<std::string, std::string>;

std::optional<Options> parseArguments(std::span<char*> args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string a = args[i];
        if (a == "--state") {
            o.printState = true;
        } else if (a == "--resources" && i + 1 < args.size()) {
            o.resources = args[++i];
        } else if (!a.empty() && a.front() != '-' && o.dataDir.empty()) {
            o.dataDir = a;
        } else {
            return std::nullopt;
        }
    }
    if (o.dataDir.empty()) return std::nullopt;
    return o;
}

// Every row of the store as text, after the integrity check; none (with the reason) when it does not open.
std::optional<Rows> readStore(const fs::path& file, std::string& why) {
    if (!fs::exists(file)) return why = "there is no " + file.string(), std::nullopt;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) return why = "cannot open " + file.string() + ": " + sqlite3_errstr(rc), std::nullopt;

    std::vector<std::string> check;
    Rows rows;
    const auto run = [&](const char* sql, auto&& onRow) {
        sqlite3_stmt* raw_statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &raw_statement, nullptr) != SQLITE_OK) return false;
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw_statement, &sqlite3_finalize);
        int step;
        while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) onRow(statement.get());
        return step == SQLITE_DONE;
    };
    const auto text = [](sqlite3_stmt* s, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
    };
    if (!run("PRAGMA integrity_check", [&](sqlite3_stmt* s) { check.push_back(text(s, 0)); }))
        return why = "the integrity check does not run: " + std::string(sqlite3_errmsg(db.get())), std::nullopt;
    if (check != std::vector<std::string>{"ok"})
        return why = "the integrity check fails: " + (check.empty() ? std::string() : check.front()), std::nullopt;
    if (!run("SELECT key, value FROM prefs", [&](sqlite3_stmt* s) { rows[text(s, 0)] = text(s, 1); }))
        return why = "the prefs table does not read: " + std::string(sqlite3_errmsg(db.get())), std::nullopt;
    return rows;
}

// The number of blocks of the packaged gallery art `name`, when it can be read.
std::optional<std::size_t> packagedBlocks(const std::optional<fs::path>& resources, const std::string& name) {
    if (!resources) return std::nullopt;
    engine::Resources store(*resources);
    const auto text = store.loadText("Start/Json/" + name);
    if (!text) return std::nullopt;
    const auto record = BlockDataCollection::fromJson(*text);
    if (!record) return std::nullopt;
    return record->blocks.size();
}

// "finished", or the percentage and a fingerprint of the whole record ("started 14% 9f3c...").
std::string describeArt(const std::string& value) {
    if (value == "1") return "finished";
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : value) hash = (hash ^ c) * 1099511628211ull;
    char print[17];
    std::snprintf(print, sizeof print, "%016llx", static_cast<unsigned long long>(hash));
    const auto record = BlockDataPP::fromJson(value);
    return (record ? "started " + std::to_string(record->procent) + "% " : std::string("unreadable ")) + print;
}

bool thumbnailDecodes(const std::string& text) {
    const auto bytes = engine::Base64::decode(text);
    return bytes && engine::Png::decode(*bytes).has_value();
}

class Checker {
public:
    Checker(const Rows& rows, const Options& options) : rows_(rows), options_(options) {}

    // Checks everything; the problems found, one line each.
    std::vector<std::string> run() {
        readProgress();
        for (const auto& [key, value] : rows_) {
            if (ArtName::valid(key)) checkArt(key, value);
            const auto dot = key.size() >= 4 ? key.size() - 4 : std::string::npos;
            if (dot != std::string::npos && key.substr(dot) == ".png" && ArtName::valid(key.substr(0, dot)))
                checkThumbnailOwner(key.substr(0, dot));
        }
        checkList();
        return problems_;
    }

    // The saved state, one item a line ("item<TAB>value"), in a fixed order.
    void printState(std::ostream& out) const {
        for (const auto& [key, value] : rows_)
            if (ArtName::valid(key)) out << "art " << key << "\t" << describeArt(value) << "\n";
        for (const auto& [key, value] : rows_)
            if (key.size() > 4 && key.ends_with(".png") && ArtName::valid(key.substr(0, key.size() - 4)))
                out << "thumbnail " << key.substr(0, key.size() - 4) << "\tpresent\n";
        if (!progress_) return;
        out << "unfinished\t";
        for (std::size_t i = 0; i < progress_->continueFill.size(); ++i)
            out << (i ? " " : "") << progress_->continueFill[i];
        out << "\ncoins\t" << progress_->money << "\nbombs\t" << progress_->countBomb << "\nfills\t"
            << progress_->countFill << "\nbig brushes\t" << progress_->countBigBrush << "\nnext daily\t"
            << progress_->lastDailyTask << "\n";
        if (auto it = rows_.find("DayliTask"); it != rows_.end()) out << "daily done\t" << it->second << "\n";
    }

private:
    void problem(std::string text) { problems_.push_back(std::move(text)); }

    void readProgress() {
        const auto it = rows_.find("progress");
        if (it == rows_.end()) return;
        std::string why;
        progress_ = AllProgress::fromJson(it->second, &why);
        if (!progress_) problem("the player progress record does not read: " + why);
    }

    bool listed(const std::string& name) const {
        const auto n = ArtName::number(name);
        return progress_ && n &&
               std::find(progress_->continueFill.begin(), progress_->continueFill.end(), *n) !=
                   progress_->continueFill.end();
    }

    bool started(const std::string& name) const {
        const auto it = rows_.find(name);
        return it != rows_.end() && it->second != "1";
    }

    void checkArt(const std::string& name, const std::string& value) {
        const auto thumbnail = rows_.find(name + ".png");
        if (value == "1") {
            if (thumbnail != rows_.end()) problem("art " + name + " is finished but keeps a thumbnail");
            if (listed(name)) problem("art " + name + " is finished but still in the unfinished-arts list");
            return;
        }
        std::string why;
        const auto record = BlockDataPP::fromJson(value, &why);
        if (!record) return problem("art " + name + ": the progress record does not read: " + why);
        if (record->procent < 1 || record->procent > 99)
            problem("art " + name + " is stored as started at " + std::to_string(record->procent) + " %");
        if (const auto blocks = packagedBlocks(options_.resources, name); blocks && record->blocks.size() != *blocks)
            problem("art " + name + ": the progress record lists " + std::to_string(record->blocks.size()) +
                    " blocks, the art has " + std::to_string(*blocks));
        if (thumbnail == rows_.end()) problem("art " + name + " is started but has no thumbnail");
        else if (!thumbnailDecodes(thumbnail->second)) problem("art " + name + ": the thumbnail does not decode");
        if (!listed(name)) problem("art " + name + " is started but not in the unfinished-arts list");
    }

    void checkThumbnailOwner(const std::string& name) {
        if (!started(name)) problem("the thumbnail of art " + name + " has no started art");
    }

    void checkList() {
        if (!progress_) return;
        std::set<int> seen;
        for (int n : progress_->continueFill) {
            if (!seen.insert(n).second) problem("art " + std::to_string(n) + " is listed twice as unfinished");
            if (!started(std::to_string(n)))
                problem("art " + std::to_string(n) + " is in the unfinished-arts list but has no progress record");
        }
    }

    const Rows& rows_;
    const Options& options_;
    std::optional<AllProgress> progress_;
    std::vector<std::string> problems_;
};

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseArguments(std::span<char*>(argv + 1, argv + argc));
    if (!options) {
        std::cerr << "usage: prefs-check DATA_DIR [--resources DIR] [--state]\n";
        return 2;
    }
    std::string why;
    const auto rows = readStore(options->dataDir / "prefs.sqlite3", why);
    if (!rows) {
        std::cerr << "prefs-check: " << why << "\n";
        return 3;
    }
    Checker checker(*rows, *options);
    const auto problems = checker.run();
    for (const std::string& p : problems) std::cerr << "prefs-check: " << p << "\n";
    if (options->printState) checker.printState(std::cout);
    return problems.empty() ? 0 : 1;
}
