// The program's entry: reads the command line, then starts the game.
#include <iostream>
#include <string>
#include <vector>

#include "zorv/cli.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const auto options = zorv::cli::read_command_line(args, std::cout, std::cerr);
    if (!options) return options.error();
    // The pixel art loader and the two front-ends are not part of this build
    // yet; the start cannot go past the command line.
    std::cerr << "error: this build cannot start the game yet: the pixel art and the graphics front-ends are missing\n";
    return 1;
}
