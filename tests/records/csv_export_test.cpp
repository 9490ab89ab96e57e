/*
 * Checks the CSV text that csvExport makes from a site table, in its Bitwarden and KeePassXC
 * layouts. Tables are built in memory with put, then the output is either compared byte for byte
 * with golden files or parsed back by csvRows and looked at cell by cell. For Bitwarden the fields
 * cell goes on through bitwardenFields, so the tests judge what an import would recover rather
 * than how the text was written. The last test calls looksLikeWebAddress directly.
 */
#include "records/csv_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "records/site_table.h"

namespace tornelle {
namespace {

// Built from the path of this source at compile time, so the golden files are read from the source
// tree and that tree must still be there when the test runs.
const std::filesystem::path Golden =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "export";

// Binary mode keeps CR LF as stored on every platform, which the byte comparison needs. A file
// that cannot be opened is reported by name, and the empty string returned then fails the
// comparison too.
std::string goldenFile(const char* name) {
    std::ifstream in(Golden / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets the nine texts only: the caller must still set DataCount, and removed for a hole. A stored
// line break is the two characters backslash and n, hence the doubled backslash in the literals.
void put(AppState& state, int row, std::array<Text, FieldCount> fields) {
    for (int i = 0; i < FieldCount; ++i)
        state.SiteData[static_cast<std::size_t>(row)].field[static_cast<std::size_t>(i)] =
            fields[static_cast<std::size_t>(i)];
}

// Japanese text, quotes, commas and stored line breaks; a hole left by a
// removal (its Num and Memo kept) and the trailing slot are not records.
AppState sampleTable() {
    AppState state;
    put(state, 0,
        {u"www.example.co.jp", u"taro", u"p\"a,ss", u"山田 太郎", u"",
         u"1990年01月02日 36歳 山羊座", u"東京都千代田区\\n1-2-3", u"090-1234-5678",
         u"登録日2026/12/22\\nメモ, \"引用\""});
    put(state, 1, {u"", u"", u"", u"", u"", u"", u"", u"080-0000-0000", u"消したサイト"});
    state.SiteData[1].removed = true;
    put(state, 2, {u"楽天", u"hanako@example.jp", u"abc", u"", u"E,tc", u"", u"", u"", u""});
    put(state, 3,
        {u"https://example.org/login", u"id,with,commas", u"\"q\"", u"Ann", u"", u"", u"", u"",
         u"line one\\nline two\\n"});
    // Counts rows 0 to 3, the hole included, so the exports must report 4 - 1 = 3 records. Row 4
    // lies past the count and its texts must not appear.
    state.DataCount = 4;
    put(state, 4, {u"", u"left", u"in", u"the", u"trailing", u"slot", u"", u"", u""});
    return state;
}

TEST(CsvExport, BitwardenLayout) {
    const CsvExport csv = csvExport(sampleTable(), CsvLayout::Bitwarden);
    EXPECT_EQ(csv.records, 3);
    EXPECT_EQ(csv.bytes, goldenFile("bitwarden.csv"));
}

TEST(CsvExport, KeePassXCLayout) {
    const CsvExport csv = csvExport(sampleTable(), CsvLayout::KeePassXC);
    EXPECT_EQ(csv.records, 3);
    EXPECT_EQ(csv.bytes, goldenFile("keepassxc.csv"));
}

TEST(CsvExport, EmptyTableGivesTheHeaderAlone) {
    const AppState state;
    EXPECT_EQ(csvExport(state, CsvLayout::Bitwarden).bytes,
              "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,"
              "login_password,login_totp\r\n");
    EXPECT_EQ(csvExport(state, CsvLayout::KeePassXC).bytes,
              "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\r\n");
    EXPECT_EQ(csvExport(state, CsvLayout::KeePassXC).records, 0);
}

// The file read back as an RFC 4180 reader does: rows of cells.
std::vector<std::vector<std::string>> csvRows(const std::string& bytes) {
    // Starts with one open row, so rows.back() is valid from the first character on.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                // A doubled quote inside a quoted cell stands for one quote: "p""a,ss" reads as
                // p"a,ss, its comma being text because the cell is still open.
                cell += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::exchange(cell, {}));
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            // Only a CR LF outside quotes ends a row; one inside a quoted cell was already taken
            // as text above, which is how notes of several lines stay whole.
            rows.back().push_back(std::exchange(cell, {}));
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    // The CR LF that ends the last record opens one more row, dropped here. Cells are stored only
    // at a comma or a line end, so the input has to end with CR LF.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// Bitwarden's reading of its fields column: the text split at every line
// break, blank lines skipped, each line cut at its last ": " into a name
// and a value; a line without one is dropped.
std::vector<std::pair<std::string, std::string>> bitwardenFields(const std::string& cell) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= cell.size()) {
        std::size_t end = cell.find_first_of("\r\n", start);
        if (end == std::string::npos) end = cell.size();
        const std::string line = cell.substr(start, end - start);
        // Steps over CR LF as one break and a lone CR or LF as one character. At the end of the
        // cell the comparison sees no text, so start becomes size + 1 and the loop stops.
        start = end + (cell.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // The last ": " decides, so a value holding one is torn: "caption: PIN: 1234" would give
        // the name "caption: PIN" and the value "1234".
        const std::size_t cut = line.rfind(": ");
        if (cut == std::string::npos) continue;
        fields.emplace_back(line.substr(0, cut), line.substr(cut + 2));
    }
    return fields;
}

// Every value comes back from a Bitwarden import: a field of its caption
// when it survives the fields column's reading, otherwise in the notes
// under its caption; no field comes back that was not a value.
TEST(CsvExport, BitwardenImportKeepsEveryValue) {
    // The values with asField false are those the fields column would spoil: one containing ": ",
    // even at its start or end, is cut in the wrong place, and one with a line break loses its
    // second line. "a:b" survives because no space follows the colon.
    const struct {
        Field field;
        const char16_t* stored;
        const char* value;  // as the user reads it
        bool asField;
    } cases[] = {
        {Name, u"山田 太郎", "山田 太郎", true},
        {Etc, u"PIN: 1234", "PIN: 1234", false},
        {Etc, u"a:b", "a:b", true},
        {Etc, u"ends: ", "ends: ", false},
        {Etc, u": starts", ": starts", false},
        {Etc, u" spaced ", " spaced ", true},
        {Birth, u"1990年01月02日 36歳 山羊座", "1990年01月02日 36歳 山羊座", true},
        {Add, u"東京都千代田区\\n1-2-3", "東京都千代田区\r\n1-2-3", false},
        {Add, u"東京都千代田区1-2-3", "東京都千代田区1-2-3", true},
        {Num, u"090-1234-5678", "090-1234-5678", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.stored));
        AppState state;
        // The memo holds both ": " and a line break on purpose: it belongs in the notes and must
        // never turn up as a field. The other optional texts are empty, so the one set below is
        // the only candidate.
        put(state, 0, {u"site", u"id", u"pw", u"", u"", u"", u"", u"", u"memo: a\\nb"});
        state.SiteData[0].field[c.field] = c.stored;
        state.DataCount = 1;
        const auto rows = csvRows(csvExport(state, CsvLayout::Bitwarden).bytes);
        ASSERT_EQ(rows.size(), 2u);
        // Eleven cells, as many as the Bitwarden header has names; index 4 is notes and index 5 is
        // fields.
        ASSERT_EQ(rows[1].size(), 11u);
        const std::string& notes = rows[1][4];
        const auto fields = bitwardenFields(rows[1][5]);
        const std::string caption = toUtf8(FieldCaptions[c.field]);
        EXPECT_EQ(notes.rfind("memo: a\r\nb", 0), 0u) << notes;  // the Memo first
        if (c.asField) {
            // The whole list is compared, so an extra field made from an empty text or from the
            // memo fails as well.
            EXPECT_EQ(fields,
                      (std::vector<std::pair<std::string, std::string>>{{caption, c.value}}));
            EXPECT_EQ(notes, "memo: a\r\nb");
        } else {
            EXPECT_TRUE(fields.empty());
            // A blank line parts the memo from the caption, and the value starts on the line after
            // it, with its stored break written as CR LF.
            EXPECT_EQ(notes, "memo: a\r\nb\r\n\r\n" + caption + ":\r\n" + c.value);
        }
    }
}

// The address both layouts give a site: a bare host name (or address) gets
// https:// before it, a URL stays as it is, a free-text name gives none.
TEST(CsvExport, LoginAddressOfASite) {
    const struct {
        const char16_t* site;
        const char* address;
    } cases[] = {
        {u"example.com", "https://example.com"},
        {u"www.example.co.jp/login?x=1", "https://www.example.co.jp/login?x=1"},
        {u"example.com:8080", "https://example.com:8080"},
        {u"192.168.0.1", "https://192.168.0.1"},
        {u"https://example.org/login", "https://example.org/login"},
        {u"http://example.org", "http://example.org"},
        {u"ftp://files", "ftp://files"},
        {u"楽天", ""},
        {u"Amazon", ""},
        {u"v1.2", ""},
        {u"my bank.com", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.site));
        AppState state;
        put(state, 0, {c.site, u"id", u"pw", u"", u"", u"", u"", u"", u""});
        state.DataCount = 1;
        const auto bitwarden = csvRows(csvExport(state, CsvLayout::Bitwarden).bytes);
        const auto keePassXC = csvRows(csvExport(state, CsvLayout::KeePassXC).bytes);
        ASSERT_EQ(bitwarden.size(), 2u);
        ASSERT_EQ(keePassXC.size(), 2u);
        EXPECT_EQ(bitwarden[1][7], c.address);       // login_uri
        EXPECT_EQ(keePassXC[1][4], c.address);       // URL
        EXPECT_EQ(bitwarden[1][3], toUtf8(c.site));  // name, as it is
    }
}

// The refused texts mark the limits: a space, a leading hyphen, a port that is not a number, an
// address part above 255, a scheme with nothing before or after it, and letters outside ASCII.
// "a.b" and "v1.2" show that a dot between two parts does not make a host name.
TEST(CsvExport, WhatLooksLikeAWebAddress) {
    const struct {
        const char16_t* site;
        bool address;
    } cases[] = {
        {u"example.com", true},
        {u"www.example.co.jp", true},
        {u"example.com/login?x=1", true},
        {u"example.com:8080", true},
        {u"https://example.org/login", true},
        {u"ftp://files", true},
        {u"192.168.0.1", true},
        {u"my-site.shop", true},
        {u"楽天", false},
        {u"Amazon", false},
        {u"v1.2", false},
        {u"a.b", false},
        {u"example .com", false},
        {u"-bad.com", false},
        {u"example.com:port", false},
        {u"999.1.1.1", false},
        {u"://example.com", false},
        {u"https://", false},
        {u"例え.jp", false},
        {u"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(looksLikeWebAddress(c.site), c.address) << toUtf8(c.site);
}

}  // namespace
}  // namespace tornelle
