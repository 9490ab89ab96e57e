// The message boxes, the input box and the clock's texts.
#include "ui/platform_ports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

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

TEST(SystemClock, DateTimeTextShowsTheSeconds) {
    SystemClock clock;
    // 2025-12-22 03:04:05 UTC; whole-minute time zones keep the seconds.
    const QString text = toQt(clock.dateTimeText(1766372645));
    EXPECT_TRUE(text.contains(QStringLiteral(":05"))) << text.toStdString();
    EXPECT_FALSE(clock.shortDateText().empty());
}

}  // namespace
}  // namespace tornelle::test
