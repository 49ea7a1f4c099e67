/*
 * Parses the command line and exits with 2 on a parse error, 0 after printing the help, or the
 * result of the run.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/cli/CommandLine.h"
#include "game/cli/Run.h"

int main(int argc, char** argv)
{
    // Starts at argv + 1 to leave out the program name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Nimbo::ParseResult parsed = Nimbo::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "shardfall: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.command == Nimbo::Options::Command::Help) {
        std::fputs(Nimbo::UsageText(), stdout);
        return 0;
    }
    return Nimbo::Run(parsed.options);
}
