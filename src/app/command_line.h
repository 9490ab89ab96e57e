// The two options the program answers before it opens any window or file:
// --help and --version. Every other argument is ignored, Qt's own
// options included.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tornelle {

// What to print to standard output before exiting with 0, when the
// arguments (argv[1] on) ask for the help or the version; the first of
// the two wins. No value: the program starts as usual.
std::optional<std::string> commandLineAnswer(int argc, const char* const argv[],
                                             std::string_view version);

}  // namespace tornelle
