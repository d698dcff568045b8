// System services: the local date, the system language, the package
// identifier, opening an address, and the request to quit.
//
// The date and the language come from the system unless overridden (the App
// sets the overrides from `--date YYYY-MM-DD` and `--lang NAME`, tests set them
// directly). The language is read from the locale variables LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG (the first one set wins) and given as its English name:
// "ru_RU.UTF-8" is "Russian". Codes not in the table give "Unknown"; the C and
// POSIX locales (and no locale at all) give "English", the language a program
// speaks in them. Opening an address uses SDL in a window; a headless run
// opens nothing and only records the address (the App puts the list into the
// scene dump).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Date {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    // Parses "YYYY-MM-DD" exactly (four, two and two digits); refuses dates that do not exist.
    static std::optional<Date> parse(std::string_view text);
    static bool valid(int year, int month, int day);
    std::string toString() const;  // "YYYY-MM-DD"
    friend bool operator==(const Date&, const Date&) = default;
};

class SystemServices {
public:
    explicit SystemServices(std::string packageId, bool headless = true);

    // The local date, or the override.
    Date today() const;
    void setDateOverride(std::optional<Date> date) { dateOverride_ = date; }

    // The system language's English name ("Russian", "English", ...), or the override.
    std::string systemLanguage() const;
    void setLanguageOverride(std::optional<std::string> name) { languageOverride_ = std::move(name); }

    const std::string& packageId() const { return packageId_; }

    // Opens `url` in the system (in a window) and records it; a headless run only
    // records it. An empty address or one holding control characters is refused.
    bool openUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }

    // Asks the App to end the run after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The English name of the language of a locale name such as "pt_BR.UTF-8",
    // "de" or "zh-Hans"; "Unknown" for codes not in the table.
    static std::string languageFromLocale(std::string_view locale);
    // The language of the process's locale variables.
    static std::string languageFromEnvironment();

private:
    std::string packageId_;
    bool headless_;
    std::optional<Date> dateOverride_;
    std::optional<std::string> languageOverride_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
};

}  // namespace engine
