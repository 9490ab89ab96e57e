// Saves in folders that may not be written (their modes, as an
// unprivileged user in a forked child, since modes do not bind root).
#include "child_process.h"
#include "failed_saves.h"

namespace tornelle::test {
namespace {

void setReadOnly(const TempDir& dir, bool on) {
    for (const char* folder : {"", "BK", "Dic"})
        ASSERT_EQ(::chmod(dir.file(folder).c_str(), on ? 0500 : 0700), 0) << folder;
}

class ReadOnlyFolderSaveTest : public FailedSaves,
                               public testing::WithParamInterface<FailedSave> {};

TEST_P(ReadOnlyFolderSaveTest, TellsKeepsTheOldFileAndALaterSaveSucceeds) {
    const FailedSave& save = GetParam();
    earlierRun();
    handOver(dir.path());
    runInChild([&] {
        dropToUnprivilegedUser(dir.path());
        // The registration's append goes first, and a folder that may not
        // be written lets it through: the old file, then its line.
        failAndRecover(dir, save, save.readOnlyMessage, true,
                       [&](FakeForm&, const std::function<void()>& step) {
                           setReadOnly(dir, true);
                           step();
                           setReadOnly(dir, false);
                       });
    });
}

INSTANTIATE_TEST_SUITE_P(Saves, ReadOnlyFolderSaveTest, testing::ValuesIn(Saves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornelle::test
