// The whole program from start to exit, as main runs it.
#pragma once

namespace tornelle {

// Prints the help or the version and returns when the arguments ask for
// one (app/command_line.h); otherwise only argv[0] is used, and Qt's own
// options (-stylesheet, -reverse, ...) are not taken either.
int runProgram(int argc, char* argv[]);

}  // namespace tornelle
