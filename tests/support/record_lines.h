// data.dat lines as the program writes them, for the tests that start from a
// file of records.
#pragma once

#include <string>
#include <vector>

namespace tornelle::test {

// One record: the site, its login fields derived from its name ("A" ->
// "A-id", "A-pw", "A-nm") and five empty fields.
inline std::string recordLine(const std::string& site) {
    return "\"" + site + "\",\"" + site + "-id\",\"" + site + "-pw\",\"" + site +
           "-nm\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

inline std::string recordLines(const std::vector<std::string>& sites) {
    std::string out;
    for (const std::string& site : sites) out += recordLine(site);
    return out;
}

// "s1", "s2", ... "s<count>".
inline std::vector<std::string> numberedSites(int count) {
    std::vector<std::string> sites;
    for (int i = 1; i <= count; ++i) sites.push_back("s" + std::to_string(i));
    return sites;
}

}  // namespace tornelle::test
