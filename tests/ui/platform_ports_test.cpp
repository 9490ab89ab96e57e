// The message boxes, the input box and the clock's texts.
#include "ui/platform_ports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "support/u8.h"
#include "ui/qt_text.h"

namespace tornelle::test {
namespace {

// Answers the next modal box with `answer` once it is on the screen.
template <typename Box>
void answerNextBox(const std::function<void(Box&)>& answer) {
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Tornelle");
        answer(*box);
    });
}

QPushButton* buttonWithText(QWidget& box, const QString& text) {
    for (QPushButton* b : box.findChildren<QPushButton*>()) {
        if (b->text() == text) return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

TEST(MessageDialogs, AskIsTrueOnlyForYes) {
    const struct {
        const char16_t* button;  // nullptr: Escape
        bool result;
    } cases[] = {{u"はい", true}, {u"いいえ", false}, {u"キャンセル", false}, {nullptr, false}};
    for (const auto& c : cases) {
        MessageDialogs dialogs;
        answerNextBox<QMessageBox>([&c](QMessageBox& box) {
            EXPECT_EQ(box.findChildren<QPushButton*>().size(), 3);
            if (c.button) {
                QTest::mouseClick(buttonWithText(box, toQt(c.button)), Qt::LeftButton);
            } else {
                QTest::keyClick(&box, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(dialogs.ask(u"よろしいですか？"), c.result);
    }
}

// Enter presses the button the question names.
TEST(MessageDialogs, EnterAnswersAsTheQuestionSays) {
    for (const Answer enter : {Answer::Yes, Answer::No}) {
        MessageDialogs dialogs;
        answerNextBox<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        EXPECT_EQ(dialogs.ask(u"終了しますか？", enter), enter == Answer::Yes);
    }
}

TEST(MessageDialogs, InformShowsPlainTextWithItsLineBreaks) {
    MessageDialogs dialogs;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    answerNextBox<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        format = box.textFormat();
        EXPECT_EQ(box.findChildren<QPushButton*>().size(), 1);
        QTest::mouseClick(buttonWithText(box, "OK"), Qt::LeftButton);
    });
    dialogs.inform(u"<b>Site</b>\r\n(ID=a)");
    EXPECT_EQ(shown, "<b>Site</b>\n(ID=a)");
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(MessageDialogs, InputGivesTheAnswerOrEmptyWhenCancelled) {
    const struct {
        const char16_t* button;
        Text result;
    } cases[] = {{u"OK", u"新しい名前"}, {u"キャンセル", u""}};
    for (const auto& c : cases) {
        MessageDialogs dialogs;
        answerNextBox<QInputDialog>([&c](QInputDialog& box) {
            EXPECT_EQ(box.textValue(), "old");
            box.findChild<QLineEdit*>()->setText(toQt(u"新しい名前"));
            QTest::mouseClick(buttonWithText(box, toQt(c.button)), Qt::LeftButton);
        });
        EXPECT_EQ(dialogs.input(u"新しい名前を入力してください。\r\n[ID]x", u"old"), c.result);
    }
}

// The clipboard's timers, run by the test instead of waiting.
struct ScriptedTimers {
    std::vector<std::pair<int, std::function<void()>>> waiting;
    SystemClipboard::Schedule schedule() {
        return [this](int ms, std::function<void()> task) { waiting.emplace_back(ms, task); };
    }
    void runAll() {
        for (auto& [ms, task] : std::exchange(waiting, {})) task();
    }
};

TEST(SystemClipboard, ForgetsItsValueAfterTheDelayUnlessSomethingElseWasCopied) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const struct {
        const char* name;
        std::function<void(SystemClipboard&)> meanwhile;
        QString left;  // on the clipboard once every timer has run
    } cases[] = {
        {"nothing else", [](SystemClipboard&) {}, QString()},
        {"the user copied text",
         [clipboard](SystemClipboard&) { clipboard->setText(QStringLiteral("mine")); },
         QStringLiteral("mine")},
        {"the user copied the same text without the hint",
         [clipboard](SystemClipboard&) { clipboard->setText(QStringLiteral("pw1")); },
         QStringLiteral("pw1")},
        // The first copy's timer leaves the second copy its full wait.
        {"copied again", [](SystemClipboard& c) { c.putSecretText(u"pw2"); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTimers timers;
        SystemClipboard port(timers.schedule());
        port.putSecretText(u"pw1");
        ASSERT_EQ(timers.waiting.size(), 1u);
        EXPECT_EQ(timers.waiting[0].first, 30000);
        c.meanwhile(port);
        if (timers.waiting.size() == 2) {
            timers.waiting[0].second();
            EXPECT_EQ(clipboard->text(), "pw2") << "cleared before its own wait";
        }
        timers.runAll();
        EXPECT_EQ(clipboard->text(), c.left);
    }
}

TEST(SystemClock, DateTimeTextShowsTheSeconds) {
    SystemClock clock;
    // 2025-12-22 03:04:05 UTC; whole-minute time zones keep the seconds.
    const QString text = toQt(clock.dateTimeText(1766372645));
    EXPECT_TRUE(text.contains(QStringLiteral(":05"))) << text.toStdString();
    EXPECT_FALSE(clock.shortDateText().empty());
}

}  // namespace
}  // namespace tornelle::test
