// tessera-art: builds a gallery art from an image with the constructor's code (see ArtTool).
#include <iostream>
#include <string>
#include <vector>

#include "Edit/Scripts/ArtTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ArtTool::Main(args, std::cout, std::cerr);
}
