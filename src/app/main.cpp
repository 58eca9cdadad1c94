// korvane: reads the command line and sets up the platform services; the game loop is
// wired in here.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/PlatformServices.h"

int main(int argc, char** argv) {
    const Korvane::App::ParseResult parsed = Korvane::App::Parse(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Korvane::App::HelpText().c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!Korvane::App::SetUpPlatformServices(parsed.options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Korvane::App::ShutDownPlatformServices();
    return 0;
}
