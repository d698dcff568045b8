/*
 * Checks strict date parsing, the date and language overrides, the mapping from locale codes to
 * English language names, and how a headless run handles addresses and quitting. The parsing and
 * locale tests walk tables of cases, with SCOPED_TRACE naming the row that failed. The environment
 * test depends on order: its EnvVar objects must be set before SystemServices is asked, and nested
 * ones hide the outer values until their block ends.
 */
#include <gtest/gtest.h>

#include "support/EnvVar.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/SystemServices.h"

using engine::Date;
using engine::SystemServices;

namespace {

using testing_support::EnvVar;

}  // namespace

TEST(Date, ParsesOnlyRealDatesInTheExactForm) {
    struct Case {
        const char* text;
        std::optional<Date> expected;
    };
    const Case cases[] = {
        {"2026-03-14", Date{2026, 3, 14}}, {"2024-02-29", Date{2024, 2, 29}}, {"2000-02-29", Date{2000, 2, 29}},
        {"2026-12-31", Date{2026, 12, 31}}, {"0001-01-01", Date{1, 1, 1}},
        {"2023-02-29", std::nullopt},  // not a leap year
        {"1900-02-29", std::nullopt},  // centuries are not, unless divisible by 400
        {"2026-04-31", std::nullopt}, {"2026-13-01", std::nullopt}, {"2026-00-10", std::nullopt},
        {"2026-01-00", std::nullopt}, {"2026-01-32", std::nullopt}, {"0000-01-01", std::nullopt},
        {"2026-1-01", std::nullopt},  {"26-01-01", std::nullopt},   {"2026/01/01", std::nullopt},
        {"2026-01-01x", std::nullopt}, {" 2026-01-01", std::nullopt}, {"+026-01-01", std::nullopt},
        {"", std::nullopt},           {"abcd-ef-gh", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Date::parse(c.text), c.expected);
    }
    // The one-digit month and day come back padded, so 3 prints as "03" and the text survives a
    // round trip.
    EXPECT_EQ(Date::parse("2026-03-04")->toString(), "2026-03-04");
}

TEST(SystemServices, DateOverrideReplacesTheLocalDate) {
    SystemServices sys("org.example.game");
    // The real date differs from run to run, so without an override only its validity can be
    // checked.
    const Date local = sys.today();
    EXPECT_TRUE(Date::valid(local.year, local.month, local.day));
    sys.setDateOverride(Date{2026, 5, 31});
    EXPECT_EQ(sys.today(), (Date{2026, 5, 31}));
    sys.setDateOverride(std::nullopt);
    EXPECT_TRUE(Date::valid(sys.today().year, sys.today().month, sys.today().day));
}

TEST(SystemServices, LanguageTableMapsLocaleCodesToEnglishNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The language part ends at "_", "-" or the end of the text, and its case does not matter:
    // "RU_ru" gives Russian. "C" and "POSIX" count as English, while an empty or unlisted code
    // gives "Unknown".
    const Case cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"en_US.UTF-8", "English"}, {"es_ES@euro", "Spanish"}, {"tr_TR", "Turkish"},
        {"fr_CA.UTF-8", "French"},  {"it", "Italian"},          {"de_DE", "German"},       {"uk_UA.UTF-8", "Ukrainian"},
        {"pt_BR", "Portuguese"},    {"zh_CN.GB2312", "Chinese"}, {"zh-Hans", "Chinese"},   {"ja_JP", "Japanese"},
        {"ko_KR", "Korean"},        {"pl_PL", "Polish"},         {"nl_NL", "Dutch"},       {"RU_ru", "Russian"},
        {"C", "English"},           {"C.UTF-8", "English"},      {"POSIX", "English"},     {"xx_YY", "Unknown"},
        {"eo", "Unknown"},          {"", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(SystemServices::languageFromLocale(c.locale), c.language);
    }
}

TEST(SystemServices, LanguageComesFromTheFirstLocaleVariableSet) {
    // All four variables are set, so the machine's own locale cannot decide the result. LANGUAGE
    // holds a list, and its first entry, "uk", wins.
    EnvVar language("LANGUAGE", "uk:ru:en"), all("LC_ALL", "de_DE.UTF-8"), messages("LC_MESSAGES", "fr_FR"),
        lang("LANG", "es_ES.UTF-8");
    EXPECT_EQ(SystemServices::languageFromEnvironment(), "Ukrainian");
    {
        // An empty LANGUAGE counts as not set, so LC_ALL is next. Each further EnvVar removes one
        // more variable and uncovers the one after it.
        EnvVar empty("LANGUAGE", "");
        EXPECT_EQ(SystemServices::languageFromEnvironment(), "German");
        EnvVar noAll("LC_ALL", nullptr);
        EXPECT_EQ(SystemServices::languageFromEnvironment(), "French");
        EnvVar noMessages("LC_MESSAGES", nullptr);
        EXPECT_EQ(SystemServices::languageFromEnvironment(), "Spanish");
        EnvVar noLang("LANG", nullptr);
        // With no variable left the answer is English, unlike languageFromLocale(""), which gives
        // "Unknown".
        EXPECT_EQ(SystemServices::languageFromEnvironment(), "English");
    }
    // The inner block has ended, so LANGUAGE is "uk:ru:en" again.
    SystemServices sys("org.example.game");
    EXPECT_EQ(sys.systemLanguage(), "Ukrainian");
    sys.setLanguageOverride("Turkish");
    EXPECT_EQ(sys.systemLanguage(), "Turkish");
}

TEST(SystemServices, HeadlessRunRecordsAddressesWithoutOpeningThem) {
    SystemServices sys("org.example.game", /*headless=*/true);
    EXPECT_EQ(sys.packageId(), "org.example.game");
    EXPECT_TRUE(sys.openUrl("market://details?id=org.example.game"));
    EXPECT_FALSE(sys.openUrl(""));
    // A line break inside the address gets it refused. Refused addresses are not recorded either,
    // which is why one entry is expected below.
    EXPECT_FALSE(sys.openUrl("https://example.org/\nrm -rf"));
    ASSERT_EQ(sys.openedUrls().size(), 1u);
    EXPECT_EQ(sys.openedUrls()[0], "market://details?id=org.example.game");

    EXPECT_FALSE(sys.quitRequested());
    sys.requestQuit();
    EXPECT_TRUE(sys.quitRequested());
}
