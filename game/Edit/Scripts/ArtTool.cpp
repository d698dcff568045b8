/*
 * Turns a command line into the three files of one art by driving the constructor scene headless.
 * Main hands the arguments to Parse and the resulting options to Run, which loads the image,
 * builds the scene in a scratch folder, triggers its save and copies the results out. The settings
 * reach the scene through the shared Data fields, so they must be set before it loads. The exit
 * code is 0 for success or help, 1 for a failed build or copy, and 2 for a bad command line.
 */
#include "Edit/Scripts/ArtTool.h"

#include <array>
#include <filesystem>
#include <ostream>
#include <random>

#include "Edit/Scripts/SettingsArt.h"
#include "Edit/Scripts/SourceImage.h"
#include "Scenes/ConstuktScene.h"
#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed when this goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device rd;
        // Two random numbers in the name make it very unlikely that two runs share a folder.
        path_ = fs::temp_directory_path() / ("tessera-art-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor; the
        // result is ignored.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The three files of one art, relative to a constructor folder.
std::array<std::string, 3> artFiles(const std::string& name) {
    // Run uses these relative paths twice, below the scratch save folder and below the target, so
    // both sides keep the same layout.
    return {"Json/" + name + ".json", "ImageColor/" + name + ".png", "ImageBlack/" + name + ".png"};
}

// Copies `from` to `to` through a temporary file beside it, so `to` is never half written.
bool copyInto(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec) return why = "cannot create " + to.parent_path().string() + ": " + ec.message(), false;
    // The temporary file sits in the target's own folder so that the rename stays on one file
    // system; Json/12.json goes through Json/.12.json.part.
    const fs::path temp = to.parent_path() / ("." + to.filename().string() + ".part");
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    // The rename runs only after a complete copy, and it replaces an older file of the same name.
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
        fs::remove(temp, ec);
        return why = "cannot write " + to.string(), false;
    }
    return true;
}

// Returns the first settings panel met, or null when there is none; the visit cannot stop early,
// so the test on found keeps later panels from replacing it.
SettingsArt* findSettings(const engine::Scene& scene) {
    SettingsArt* found = nullptr;
    scene.forEachObject([&](engine::SceneObject& o) {
        if (!found) found = o.getComponent<SettingsArt>();
    });
    return found;
}

// Reads a setting's value; a message when it is not a whole number of at least 1.
std::string readSetting(const std::string& flag, const std::string& text, int& value) {
    const auto parsed = SettingsArt::ParseWholeNumber(text);
    if (!parsed) return flag + " needs a whole number, not \"" + text + "\"";
    if (*parsed < 1) return flag + " must be at least 1";
    // Written only after both checks, so a refused text leaves the default in place.
    value = *parsed;
    return {};
}

}  // namespace

std::string ArtTool::Usage() {
    return "usage: tessera-art IMAGE.png --name N [--colors 14] [--step 6] [--h 8] [--s 2] [--v 2] --out DIR\n"
           "  builds the art N from IMAGE.png as the constructor does and writes\n"
           "  DIR/Json/N.json, DIR/ImageColor/N.png and DIR/ImageBlack/N.png\n";
}

std::variant<ArtToolOptions, std::string> ArtTool::Parse(std::span<const std::string> args) {
    ArtToolOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        std::string problem;
        if (a == "--name" || a == "--out" || a == "--colors" || a == "--step" || a == "--h" || a == "--s" ||
            a == "--v") {
            if (!hasValue) return a + " needs a value";
            // Moves past the value so the loop does not read it as an argument of its own. The
            // next argument is taken whatever it looks like: in "--h -3" the -3 goes to
            // readSetting, not to the option check. A repeated option keeps its last value.
            const std::string& value = args[++i];
            if (a == "--name") o.name = value;
            else if (a == "--out") o.out = value;
            else if (a == "--colors") problem = readSetting(a, value, o.colors);
            else if (a == "--step") problem = readSetting(a, value, o.step);
            else if (a == "--h") problem = readSetting(a, value, o.h);
            else if (a == "--s") problem = readSetting(a, value, o.s);
            else problem = readSetting(a, value, o.v);
        } else if (!a.empty() && a.front() == '-') {
            return "unknown option " + a;
        } else if (o.image.empty()) {
            o.image = a;
        } else {
            return "only one image, please (got \"" + o.image + "\" and \"" + a + "\")";
        }
        if (!problem.empty()) return problem;
    }
    // Required arguments are checked after the loop, so the image and the options may come in any
    // order.
    if (o.image.empty()) return std::string("no image given");
    if (o.name.empty()) return std::string("--name N is required");
    if (!ArtName::valid(o.name)) return "the art name \"" + o.name + "\" is not a whole number";
    if (o.out.empty()) return std::string("--out DIR is required");
    return o;
}

int ArtTool::Run(const ArtToolOptions& options, std::ostream& out, std::ostream& err) {
    // Loaded before the scratch folder and the App exist, so an unreadable image ends the run with
    // nothing to undo.
    const SourceImage source = SourceImage::load(options.image, options.name);
    if (!source.usable()) {
        err << "tessera-art: " << source.error << "\n";
        return 1;
    }
    // Declared outside the inner block: the App is destroyed at the end of that block, before the
    // files are copied, and the folder goes only when Run returns, on the error paths too.
    ScratchFolder scratch;
    {
        engine::AppOptions appOptions;
        appOptions.headless = true;
        appOptions.dataDir = scratch.path().string();
        appOptions.inMemoryPrefs = true;
        appOptions.scriptedAds = true;
        engine::App app(appOptions);
        if (!app.error().empty()) {
            err << "tessera-art: " << app.error() << "\n";
            return 1;
        }
        // ConvertPixel copies its levels and palette limit from these fields, so a value set after
        // the grid is built would have no effect on its colours.
        Data::maxNumbers = options.colors;
        Data::maxStepPixels = options.step;
        Data::h = options.h;
        Data::s = options.s;
        Data::v = options.v;
        // The builder holds source by reference, which works because source is declared before the
        // App and outlives it.
        app.scenes().registerScene("Constukt", [&source](engine::Scene& s) { buildConstuktSceneFrom(s, source); });
        engine::Scene& scene = app.scenes().loadSceneNow("Constukt");
        app.runFrame();  // the builder lays out the grid at its first frame
        SettingsArt* settings = findSettings(scene);
        if (!settings) {
            err << "tessera-art: the constructor scene has no settings panel\n";
            return 1;
        }
        if (!settings->Save()) {
            // The save reports its reason through the panel's message text; the fixed words stand
            // in when the panel has no message.
            err << "tessera-art: " << (settings->message ? settings->message->text() : "the save failed") << "\n";
            return 1;
        }
    }
    const fs::path saved = scratch.path() / "MySave";
    const fs::path target = options.out;
    for (const std::string& file : artFiles(options.name)) {
        std::string why;
        // Files are replaced one at a time, each as a whole; the first failure stops the loop.
        if (!copyInto(saved / file, target / file, why)) {
            err << "tessera-art: " << why << "\n";
            return 1;
        }
    }
    // A second loop prints the paths, so the list appears only once all three files are in place.
    for (const std::string& file : artFiles(options.name)) out << (target / file).string() << "\n";
    return 0;
}

int ArtTool::Main(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Help is recognised only as the first argument; later on, Parse treats it as an unknown
    // option.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage();
        return 0;
    }
    auto parsed = Parse(args);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        err << "tessera-art: " << *problem << "\n" << Usage();
        return 2;
    }
    return Run(std::get<ArtToolOptions>(parsed), out, err);
}
