// The postal code data that the program carries, as the build copies it
// beside the test programs, read on its own here so that the tests check
// the program's lines against the data and not against its own reading.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp932.h"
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

// The addresses of a yubin.dat as the program writes it: one quoted item a
// line, CR LF.
inline std::vector<Text> listLines(const std::string& bytes) {
    std::vector<Text> lines;
    const Text text = cp932Decode(bytes);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(u"\r\n", at);
        EXPECT_NE(end, Text::npos);
        if (end == Text::npos) break;
        const Text line = text.substr(at, end - at);
        EXPECT_TRUE(line.size() >= 2 && line.front() == u'"' && line.back() == u'"')
            << toUtf8(line);
        lines.push_back(line.substr(1, line.size() - 2));
        at = end + 2;
    }
    return lines;
}

// Every line a real address of the data, of a prefecture in `allowed`, and
// no line twice.
inline void expectRealList(const std::string& bytes, const std::set<Text>& allowed) {
    static const std::map<Text, Text> real = postalAddressLines();
    const std::vector<Text> lines = listLines(bytes);
    EXPECT_EQ(lines.size(), 301u);
    EXPECT_EQ(std::set<Text>(lines.begin(), lines.end()).size(), lines.size());
    for (const Text& line : lines) {
        const auto found = real.find(line);
        ASSERT_NE(found, real.end()) << toUtf8(line);
        EXPECT_EQ(allowed.count(found->second), 1u) << toUtf8(line);
    }
}

}  // namespace tornelle::test
