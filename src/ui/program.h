// The whole program from start to exit, as main runs it.
#pragma once

namespace tornelle {

// Only argv[0] is used: the program has no command line, and Qt's own
// options (-stylesheet, -reverse, ...) are not taken either.
int runProgram(int argc, char* argv[]);

}  // namespace tornelle
