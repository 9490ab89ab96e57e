#include "records/outside_change.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "records/register.h"
#include "records/site_table.h"
#include "records_fixture.h"
#include "support/file_times.h"
#include "support/owner_only.h"
#include "support/u8.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

// What someone else does to data.dat while the program runs, and what a
// registration of "N" then leaves there: a record file is merged, anything
// else kept beside it.
struct OutsideChange {
    const char* name;
    bool fileAtStart;
    std::function<void(const TempDir&)> change;
    std::string saved;                // data.dat after the registration
    std::optional<std::string> kept;  // the conflict file's bytes, if one is made
};
void PrintTo(const OutsideChange& c, std::ostream* out) {
    *out << c.name;
}

const std::string N = "\"N\",\"i\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n";
// A torn or binary file: no record file, whatever it holds.
const std::string Torn("\"A\",\"A-id\",\0\0\0\0", 15);

const OutsideChange Changes[] = {
    {"Unchanged", true, [](const TempDir&) {}, N + recordLine("A"), std::nullopt},
    // A sync tool: a new file renamed into place, A gone and X, Y new there.
    {"ReplacedByRename", true,
     [](const TempDir& dir) {
         dir.write("data.dat.new", recordLines({"X", "Y"}));
         fs::rename(dir.file("data.dat.new"), dir.file("data.dat"));
     },
     recordLines({"X", "Y"}) + N, std::nullopt},
    // An editor writing the same number of bytes into the same file.
    {"RewrittenInPlaceSameSize", true,
     [](const TempDir& dir) {
         dir.write("data.dat", recordLine("Z"));
         setModificationTime(dir.file("data.dat"), 1000000000);
     },
     recordLine("Z") + N, std::nullopt},
    // A sync tool rewriting the file in place and putting its time back to
    // the nanosecond.
    {"RewrittenInPlaceTimePutBack", true,
     [](const TempDir& dir) {
         const std::int64_t time = modifiedAtNanoseconds(dir.file("data.dat"));
         dir.write("data.dat", recordLine("B"));
         setModificationTime(dir.file("data.dat"), time / 1000000000, time % 1000000000);
         ASSERT_EQ(modifiedAtNanoseconds(dir.file("data.dat")), time);
     },
     recordLine("B") + N, std::nullopt},
    // Nothing of it to keep: the save makes the file anew.
    {"Deleted", true, [](const TempDir& dir) { fs::remove(dir.file("data.dat")); },
     N + recordLine("A"), std::nullopt},
    {"CreatedAfterAStartWithout", false,
     [](const TempDir& dir) { dir.write("data.dat", recordLines({"X"})); }, recordLine("X") + N,
     std::nullopt},
    {"ReplacedByATornFile", true, [](const TempDir& dir) { dir.write("data.dat", Torn); },
     N + recordLine("A"), Torn},
};

class OutsideChangeTest : public RecordsTest, public testing::WithParamInterface<OutsideChange> {
  protected:
    std::vector<fs::path> conflictFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("data.dat.conflict"))
                found.push_back(entry.path());
        return found;
    }
    void registerSite(const Text& site) {
        fillBoxes({site, u"i", u"p", u"n"});
        Regist_Item(ctx());
    }
};

TEST_P(OutsideChangeTest, IsMergedOrKeptBesideTheFileBeforeTheSave) {
    const OutsideChange& c = GetParam();
    if (c.fileAtStart) {
        start({"A"});
    } else {
        Data_Load(f.state, f.list1, f.dialogs);
    }
    c.change(dir);
    f.dialogs.messages.clear();
    registerSite(u"N");

    EXPECT_EQ(data(), c.saved);
    // The list shows the table that was saved, and its trailing slot.
    std::vector<Text> sites;
    for (int row = 0; row <= f.state.DataCount; ++row) sites.push_back(siteOf(f.state, row));
    EXPECT_EQ(list(), sites);
    EXPECT_EQ(sites.back(), u"");
    const std::vector<fs::path> kept = conflictFiles();
    const Text done = u"登録しました\r\n(ID=i / PASS=p / NAME=n)";
    if (!c.kept) {
        EXPECT_TRUE(kept.empty());
        EXPECT_EQ(f.dialogs.messages, std::vector<Text>{done});
    } else {
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].filename(), "data.dat.conflict-20261222-093015") << "the clock's time";
        EXPECT_EQ(dir.read(kept[0].filename().string()), *c.kept);
        expectOwnerOnly(kept[0]);
        EXPECT_EQ(
            f.dialogs.messages,
            (std::vector<Text>{u"データファイルが他のプログラムによって変更されていました。\r\n"
                               u"その内容を次のファイルに残してから保存します。\r\n" +
                                   Text(fs::path(kept[0]).make_preferred().u16string()),
                               done}));
    }

    // The program's own saves are no outside change: nothing merged or kept.
    f.dialogs.messages.clear();
    registerSite(u"M");
    EXPECT_EQ(data(), "\"M\",\"i\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n" + c.saved);
    EXPECT_EQ(conflictFiles().size(), kept.size());
    EXPECT_EQ(f.dialogs.messages.size(), 1u) << u8(f.dialogs.messages.front());
}

INSTANTIATE_TEST_SUITE_P(Changes, OutsideChangeTest, testing::ValuesIn(Changes),
                         [](const auto& info) { return std::string(info.param.name); });

// A version that cannot be kept is not overwritten either.
TEST_F(RecordsTest, AnOutsideVersionThatCannotBeKeptStopsTheSave) {
    start({"A"});
    fs::remove(dir.file("data.dat"));
    dir.write("data.dat/inside", "x");
    fillBoxes({u"N", u"i", u"p", u"n"});
    Regist_Item(ctx());
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0],
              u"データファイルが他のプログラムによって変更されていますが、"
              u"その内容を別のファイルに残せなかったため、保存を取りやめました。\r\n" +
                  dir.shown(u"data.dat") +
                  u"\r\nファイルは他のプログラムが変更した内容のままです。\r\n" + keptIn(dir) +
                  u"\r\n(ID=i / PASS=p / NAME=n)");
    EXPECT_EQ(list().front(), u"N");
    EXPECT_TRUE(f.state.OrderChanged) << "the shut-down tries again";
    EXPECT_EQ(dir.read("data.dat/inside"), "x");
    EXPECT_EQ(dir.read(UnsavedName),
              "\"N\",\"i\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n" + recordLine("A"));
    expectOwnerOnly(dir.file(UnsavedName));
}

}  // namespace
}  // namespace tornelle::test
