#include "records/csv_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tornelle {
namespace {

const std::filesystem::path Golden =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "export";

std::string goldenFile(const char* name) {
    std::ifstream in(Golden / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
