// The program's entry: reads the command line, loads the pixel style's
// player art and training level, builds the App around the settings store
// and the audio, chooses the style, prints the controls summary and runs the
// window host in the shell until the window closes.
#include <iostream>
#include <string>
#include <vector>

#include "zorv/cli.hpp"
#include "zorv/play.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const auto options = zorv::cli::read_command_line(args, std::cout, std::cerr);
    if (!options) return options.error();
    return zorv::play::run(*options);
}
