// The command line refuses what it cannot act on exactly, naming the option,
// rather than guessing: a run started with a slip must not play, or save, with
// settings nobody asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace {

struct Refusal {
    std::vector<std::string> args;  // after the program name
    std::string named;              // what the message must start with
};

engine::CommandLineResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tessera");
    return engine::parseCommandLine(args);
}

}  // namespace

TEST(CommandLineRefusal, EachBadArgumentGivesOneLineNamingTheOption) {
    const Refusal cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"level.json"}, "unknown option 'level.json'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--headless", "--frames"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "12.5"}, "--frames"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--screen", "1080by2340"}, "--screen"},
        {{"--screen", "1080x"}, "--screen"},
        {{"--screen", "8x8"}, "--screen"},
        {{"--screen", "1080x99999"}, "--screen"},
        {{"--screen", "-1080x2340"}, "--screen"},
        {{"--date", "2026-02-30"}, "--date"},
        {{"--date", "2026-13-01"}, "--date"},
        {{"--date", "2026-1-5"}, "--date"},
        {{"--date", "tomorrow"}, "--date"},
        {{"--pref", "level"}, "--pref"},
        {{"--pref", "=17"}, "--pref"},
        {{"--pref-int", "sound=on"}, "--pref-int"},
        {{"--pref-int", "sound="}, "--pref-int"},
        {{"--pref-int", "coins=2147483648"}, "--pref-int"},
        {{"--pref-int", "coins=-2147483649"}, "--pref-int"},
        // A forgotten value: the next option is not taken for it.
        {{"--script", "--headless"}, "--script"},
        {{"--data-dir", "--headless"}, "--data-dir"},
        // An empty folder would mean the default one, the player's own saves.
        {{"--data-dir", ""}, "--data-dir"},
        {{"--scene", ""}, "--scene"},
        {{"--screenshot"}, "--screenshot"},
        {{"--lang"}, "--lang"},
    };
    for (const Refusal& c : cases) {
        const auto result = parse(c.args);
        const std::string shown = c.args.empty() ? "" : c.args.back();
        EXPECT_FALSE(result.options) << shown;
        EXPECT_TRUE(result.error.starts_with(c.named)) << shown << ": " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

TEST(CommandLineRefusal, ValuesAtTheEdgesAreTakenAsWritten) {
    const auto result = parse({"--date", "2028-02-29", "--pref-int", "coins=2147483647", "--pref-int", "debt=-2147483648",
                               "--pref", "name=", "--pref", "formula=a=b", "--frames", "0", "--screen", "16x16384",
                               "--source", "-7.png"});
    ASSERT_TRUE(result.options) << result.error;
    const engine::AppOptions& o = *result.options;
    EXPECT_EQ(o.date, "2028-02-29");
    EXPECT_EQ(o.prefInts.at(0).second, 2147483647);
    EXPECT_EQ(o.prefInts.at(1).second, -2147483648LL);
    EXPECT_EQ(o.prefStrings.at(0), (std::pair<std::string, std::string>{"name", ""}));
    EXPECT_EQ(o.prefStrings.at(1), (std::pair<std::string, std::string>{"formula", "a=b"}));
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.screenWidth, 16);
    EXPECT_EQ(o.screenHeight, 16384);
    // A value may start with one dash: only "--" marks the next option.
    EXPECT_EQ(o.sourceImage, "-7.png");
}

TEST(CommandLineRefusal, HelpIsNotAnError) {
    for (const char* flag : {"--help", "-h"}) {
        const auto result = parse({flag});
        ASSERT_TRUE(result.options) << flag;
        EXPECT_TRUE(result.options->help);
    }
    EXPECT_NE(engine::commandLineHelp("tessera").find("--date YYYY-MM-DD"), std::string::npos);
}
