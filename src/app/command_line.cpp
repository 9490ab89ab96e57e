#include "app/command_line.h"

namespace tornelle {
namespace {

constexpr std::string_view Help =
    "Usage: tornelle [--help | --version]\n"
    "Opens a window that makes up sign-up data (an ID, a password, a name, a\n"
    "birthday, an address line and a phone number) and keeps one record per site.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "An installed copy (the package's, or one put down by cmake --install) keeps\n"
    "its files in $XDG_DATA_HOME/Tornelle (by default ~/.local/share/Tornelle).\n"
    "A portable copy keeps them beside the program file, or in that same user\n"
    "folder when it may not write beside itself.\n"
    "The keys and the files are described in tornelle(1).\n";

}  // namespace

std::optional<std::string> commandLineAnswer(int argc, const char* const argv[],
                                             std::string_view version) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        if (argument == "--help") return std::string(Help);
        if (argument == "--version") return "tornelle " + std::string(version) + "\n";
    }
    return std::nullopt;
}

}  // namespace tornelle
