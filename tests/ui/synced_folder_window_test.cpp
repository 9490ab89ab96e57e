// The window on a folder that a sync engine shares with another machine:
// what the other machine wrote meanwhile is kept.
#include <QPlainTextEdit>

#include "core/settings.h"
#include "started_form.h"

namespace tornelle::test {
namespace {

// The other machine closes while this window is open: its memo is kept
// under a line that names it, and the closing says nothing of it.
TEST(SyncedFolderWindow, TheOtherMachinesMemoIsKeptAtClosing) {
    StartedForm s;
    s.startAndShow();
    s.dialogs.messages.clear();
    s.find<QPlainTextEdit>("Text2")->setPlainText(u"ここのメモ\n二行目"_qs);

    FakeForm other;
    other.state.AppDir = s.dir.appDir();
    const WindowSettings settings = Ini_Load(other.state, other.clock);
    other.state.MemoText = u"向こうのメモ";
    ASSERT_EQ(Ini_Save(other.state, settings).status, TextWriteStatus::Ok);

    s.form->close();
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.dialogs.questions.empty());
    s.restart();
    EXPECT_EQ(s.find<QPlainTextEdit>("Text2")->toPlainText(),
              u"ここのメモ\n二行目\n\n■他の端末で書かれたメモ\n向こうのメモ"_qs);
}

}  // namespace
}  // namespace tornelle::test
