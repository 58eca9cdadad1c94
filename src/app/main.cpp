// korvane: the game. See app/App.h for the command line and the exit codes.
#include "app/App.h"

int main(int argc, char** argv) { return Korvane::App::Run(argc, argv); }
