/*
 * Answers date and language questions and opens addresses. `today` and `systemLanguage` look at
 * their override on each call, so setting or clearing one takes effect at once. Without an
 * override, the language goes from the environment through `languageFromLocale` to the table of
 * codes. `openUrl` keeps a record of accepted addresses for the life of the object.
 */
#include "engine/platform/SystemServices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace engine {

namespace {

// By these rules 2000 and 2024 are leap years and 1900 is not.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// Signs and spaces are refused, and an empty text gives 0. There is no overflow check; `parse`
// passes at most four characters.
std::optional<int> digits(std::string_view s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// ISO 639-1 codes and the English names the game compares against.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},   {"fi", "Finnish"},
    {"fo", "Faroese"},   {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},     {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},   {"ja", "Japanese"},
    {"kk", "Kazakh"},    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"nb", "Norwegian"},
    {"nl", "Dutch"},     {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sr", "Serbian"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    {"zh", "Chinese"},
};

}  // namespace

bool Date::valid(int year, int month, int day) {
    // The month's range is tested before `daysInMonth` is called, so the table is not read out of
    // bounds.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

std::optional<Date> Date::parse(std::string_view text) {
    // The length test comes first and makes the fixed positions below valid. "2024-2-03" fails
    // here, while "2024-02-30" has the right shape and is refused by `valid`.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = digits(text.substr(0, 4)), m = digits(text.substr(5, 2)), d = digits(text.substr(8, 2));
    if (!y || !m || !d || !valid(*y, *m, *d)) return std::nullopt;
    return Date{*y, *m, *d};
}

std::string Date::toString() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

SystemServices::SystemServices(std::string packageId, bool headless)
    : packageId_(std::move(packageId)), headless_(headless) {}

Date SystemServices::today() const {
    if (dateOverride_) return *dateOverride_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return Date{};
    // `tm_year` counts from 1900 and `tm_mon` from 0. If the conversion above fails, the date is
    // 1970-01-01.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string SystemServices::systemLanguage() const {
    if (languageOverride_) return *languageOverride_;
    return languageFromEnvironment();
}

std::string SystemServices::languageFromLocale(std::string_view locale) {
    // "pt_BR.UTF-8@euro" -> "pt"; "zh-Hans" -> "zh".
    const auto end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    // The `unsigned char` parameter matters: `std::tolower` is undefined for negative values,
    // which a plain `char` can hold.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code == "c" || code == "posix") return "English";
    // Codes must match in full, so "fil" gives "Unknown" and is not taken for "fi".
    for (const auto& [iso, name] : kLanguages)
        if (iso == code) return std::string(name);
    return "Unknown";
}

std::string SystemServices::languageFromEnvironment() {
    // The first variable with a value decides, even when its code is unknown: LANGUAGE=xx with
    // LANG=ru_RU.UTF-8 gives "Unknown". An empty variable counts as unset.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // LANGUAGE is a list of preferences ("uk:ru:en"); the first one counts.
        std::string_view locale(value);
        return languageFromLocale(locale.substr(0, locale.find(':')));
    }
    return "English";
}

bool SystemServices::openUrl(std::string_view url) {
    // Compared as `unsigned char`, so UTF-8 bytes above 0x7F pass and are not seen as negative
    // values below 0x20.
    if (url.empty() || std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return false;
    // Recorded before the attempt, so an address stays in the list even if SDL fails to open it.
    // The stored copy also supplies the NUL-terminated text SDL needs, which a string_view does
    // not promise.
    openedUrls_.emplace_back(url);
    if (headless_) return true;
    return SDL_OpenURL(openedUrls_.back().c_str()) == 0;
}

}  // namespace engine
