/*
 * Turns the program's arguments into an AppOptions or a one-line error. parseCommandLine walks the
 * arguments once from left to right; an option that carries a value consumes the next argument
 * too, and the first bad one ends the walk with no options at all, so a caller never gets a
 * half-filled set. The small parsers in the unnamed namespace only answer true or false and leave
 * the wording of the error to the option that called them. The help text is written out
 * separately, so a new option needs a change in both functions.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <limits>
#include <sstream>

#include "engine/platform/SystemServices.h"

namespace engine {

namespace {

// Takes the whole text as a decimal number or refuses it. from_chars stops at the first character
// that does not fit, so the end check is what turns away "12abc". It skips no leading blanks,
// accepts no "+", and reports a number too large for long long through ec.
bool parseLong(const std::string& text, long long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x': "1080x2340" gives 1080 and 2340, while "1080x2340x1" fails because
// "2340x1" is not a number. w and h are written only after both halves pass, and the range of 16
// to 16384 means the casts to int lose nothing.
bool parseScreen(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long lw = 0, lh = 0;
    if (!parseLong(text.substr(0, x), lw) || !parseLong(text.substr(x + 1), lh)) return false;
    if (lw < 16 || lh < 16 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// Only the first '=' divides, so "a=b=c" gives the key "a" and the value "b=c". An empty key is
// refused, an empty value is not: "KEY=" stores an empty text.
bool splitPair(const std::string& text, std::string& key, std::string& value) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    auto fail = [](std::string message) { return CommandLineResult{std::nullopt, std::move(message)}; };
    // Index 0 is the program's own name.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The option's value: the next argument, unless there is none, it is empty
        // (an empty --data-dir would quietly mean the player's own saves) or it
        // is the next option (the value was forgotten).
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Only sets a flag. Parsing goes on, so a bad option after --help still gives an
            // error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mobile") {
            o.mobile = true;
        } else if (a == "--frames") {
            long long n = 0;
            // value() has to run first, as it fills v and moves i past the argument. It lets "-5"
            // through, since that does not start with two dashes; the test for n < 0 stops it.
            if (!value(v) || !parseLong(v, n) || n < 0) return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = static_cast<long>(n);
        } else if (a == "--screen") {
            if (!value(v) || !parseScreen(v, o.screenWidth, o.screenHeight))
                return fail("--screen needs a size such as 1080x2340");
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return fail("--screenshot needs a PNG file name");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--resources") {
            if (!value(o.resourcesDir)) return fail("--resources needs a folder");
        } else if (a == "--date") {
            // The date stays a text in the options; Date::parse is called here only to check it.
            if (!value(o.date) || !Date::parse(o.date)) return fail("--date needs a real date such as 2026-12-23");
        } else if (a == "--lang") {
            if (!value(o.language)) return fail("--lang needs a language name such as Russian");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name: Menu, Level or Constukt");
        } else if (a == "--dump-scene") {
            if (!value(o.dumpFile)) return fail("--dump-scene needs a JSON file name");
        } else if (a == "--source") {
            if (!value(o.sourceImage)) return fail("--source needs a PNG file");
        } else if (a == "--pref") {
            std::string key, text;
            if (!value(v) || !splitPair(v, key, text)) return fail("--pref needs KEY=TEXT");
            // Repeated --pref options add up in the order given, while a repeated single-value
            // option such as --lang keeps its last value.
            o.prefStrings.emplace_back(key, text);
        } else if (a == "--pref-int") {
            std::string key, text;
            // Parsed as long long first, so that a number just outside the int range is still read
            // and can be compared with the limits.
            long long n = 0;
            // Whole-number preferences are stored as 32-bit integers.
            if (!value(v) || !splitPair(v, key, text) || !parseLong(text, n) || n < std::numeric_limits<int>::min() ||
                n > std::numeric_limits<int>::max())
                return fail("--pref-int needs KEY=N with N a 32-bit whole number");
            o.prefInts.emplace_back(key, n);
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    return {o, {}};
}

std::string commandLineHelp(const std::string& program) {
    std::ostringstream s;
    s << "Usage: " << program << " [options]\n"
      << "Tessera, a colour-by-number game. With no options it opens the gallery in a window.\n\n"
      << "  --headless            run without a window, drawing into memory (1/60 s frames)\n"
      << "  --frames N            stop after N frames\n"
      << "  --script FILE         play input steps from FILE (see README)\n"
      << "  --screenshot PNG      write the last frame as PNG\n"
      << "  --screen WxH          screen size in pixels (headless default 1080x2340)\n"
      << "  --mobile              behave as on a phone (touch input; the mouse is one finger)\n"
      << "  --data-dir DIR        keep saved data in DIR instead of ~/.local/share/tessera\n"
      << "  --resources DIR       read the packaged arts and images from DIR\n"
      << "  --date YYYY-MM-DD     take this as today's date\n"
      << "  --lang NAME           take this as the system language (English name, e.g. Russian)\n"
      << "  --scene NAME          open this scene first: Menu, Level or Constukt\n"
      << "  --source FILE.png     the constructor's source image (its name a decimal number)\n"
      << "  --dump-scene JSON     write the scene's objects as JSON after the last frame\n"
      << "  --pref KEY=TEXT       store a text preference before the first scene loads\n"
      << "  --pref-int KEY=N      store a whole-number preference before the first scene loads\n"
      << "  --help                show this text\n";
    return s.str();
}

}  // namespace engine
