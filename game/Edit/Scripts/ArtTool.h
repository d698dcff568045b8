// ArtTool: the art-building command, `tessera-art`, on the constructor's own code.
//
// What it does: `tessera-art IMAGE.png --name N [--colors 14] [--step 6]
// [--h 8] [--s 2] [--v 2] --out DIR` builds the constructor scene headless
// for the image with those settings, presses its save, and puts the three
// files into DIR/Json/N.json, DIR/ImageColor/N.png and DIR/ImageBlack/N.png
// (`--out resources/Start` makes a packaged gallery art).
// What it assumes: nothing about its arguments: a name that is not a whole
// number, an image that does not read, or a setting below 1 is refused with a
// message and a non-zero exit, and nothing is written.
// How it works: a headless App with in-memory preferences and scripted
// adverts runs the "Constukt" scene in a fresh temporary data folder, so the
// files are exactly what the scene's save writes; they are then copied into
// DIR (each through a temporary file renamed into place) and the temporary
// folder is removed.
#pragma once
#include <iosfwd>
#include <span>
#include <string>
#include <variant>

struct ArtToolOptions {
    std::string image;
    std::string name;
    std::string out;
    int colors = 14;
    int step = 6;
    int h = 8;
    int s = 2;
    int v = 2;
};

class ArtTool {
public:
    // Reads the arguments (without the program name); a message when they are wrong.
    static std::variant<ArtToolOptions, std::string> Parse(std::span<const std::string> args);
    // Builds and saves the art; 0 when the three files are in place.
    static int Run(const ArtToolOptions& options, std::ostream& out, std::ostream& err);
    // Parse, then Run; prints the usage on a bad command line.
    static int Main(std::span<const std::string> args, std::ostream& out, std::ostream& err);
    // The usage text.
    static std::string Usage();
};
