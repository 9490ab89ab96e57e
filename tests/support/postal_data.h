// The postal code data that the program carries, as the build copies it
// beside the test programs, read on its own here so that the tests check
// the program's lines against the data and not against its own reading.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/program_folder.h"
#include "core/text.h"

namespace tornelle::test {

inline std::string postalCodesText() {
    const std::filesystem::path path =
        std::filesystem::path(programFolder()) / "data" / "postal_codes.txt";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every address line the data allows, "〒NNN-NNNN <prefecture><city><town>",
// with its prefecture.
inline std::map<Text, Text> postalAddressLines() {
    std::map<Text, Text> lines;
    std::istringstream in(postalCodesText());
    std::string line, prefecture, city;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] == '*') {
            prefecture = line.substr(1);
        } else if (line[0] == '+') {
            city = line.substr(1);
        } else {
            const std::string address = "〒" + line.substr(0, 3) + "-" + line.substr(3, 4) + " " +
                                        prefecture + city + line.substr(8);
            lines.emplace(fromUtf8(address), fromUtf8(prefecture));
        }
    }
    return lines;
}

}  // namespace tornelle::test
