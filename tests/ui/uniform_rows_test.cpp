// A list with rows of one height shows its entries as a list measured row
// by row does: no row lower than the tallest such row, and the same
// horizontal scroll range once it has been painted.
#include "ui/uniform_rows.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "support/u8.h"
#include "ui/qt_text.h"

namespace tornelle::test {
namespace {

const QString Latin = QStringLiteral("plain Latin");
const QString Japanese = toQt(u"会員ページ");
const QString Long = toQt(u"とても長いサイトの名前・会員ページ Members Portal No.12345 (mixed)");

struct ShownList {
    QListWidget widget;
    explicit ShownList(bool uniform) {
        if (uniform) new UniformRowDelegate(&widget);
        widget.resize(200, 120);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    // Lets the view lay out and paint.
    void settle() {
        for (int i = 0; i < 10; ++i) QTest::qWait(3);
    }
    int scrollRange() { return widget.horizontalScrollBar()->maximum(); }
    int rowHeight(int row) { return widget.visualItemRect(widget.item(row)).height(); }
};

TEST(UniformRowDelegate, RowsAreOneHeightAndAsTallAsTheTallestMeasuredRow) {
    ShownList measured(false), uniform(true);
    for (ShownList* list : {&measured, &uniform}) {
        list->widget.addItem(Latin);
        list->widget.addItem(Japanese);
        list->widget.addItem(QStringLiteral("---Removed---"));
        list->settle();
    }
    const int tallest = std::max(measured.rowHeight(0), measured.rowHeight(1));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(uniform.rowHeight(row), tallest) << row;
    // The rows follow each other with no gap.
    EXPECT_EQ(uniform.widget.visualItemRect(uniform.widget.item(2)).top(), 2 * tallest);
}

TEST(UniformRowDelegate, ScrollsAsFarAsAListMeasuredRowByRow) {
    struct Step {
        const char* name;
        std::function<void(QListWidget&)> act;
    };
    const Step steps[] = {
        {"short entries",
         [](QListWidget& w) {
             w.addItems({Latin, Japanese});
         }},
        {"a long entry added", [](QListWidget& w) { w.addItem(Long); }},
        {"the long entry removed", [](QListWidget& w) { delete w.takeItem(2); }},
        {"an entry made long", [](QListWidget& w) { w.item(0)->setText(Long + Long); }},
        {"a long entry inserted", [](QListWidget& w) { w.insertItem(0, Long + Japanese + Long); }},
        {"cleared", [](QListWidget& w) { w.clear(); }},
        {"filled again",
         [](QListWidget& w) {
             for (int i = 0; i < 100; ++i) w.addItem(i == 70 ? Long : Japanese);
         }},
    };
    ShownList measured(false), uniform(true);
    for (const Step& step : steps) {
        step.act(measured.widget);
        step.act(uniform.widget);
        measured.settle();
        // The widths are measured a batch at a time once the list is painted.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return uniform.scrollRange() == measured.scrollRange();
        })) << step.name
            << ": " << uniform.scrollRange() << " for " << measured.scrollRange();
    }
    EXPECT_GT(uniform.scrollRange(), 0);  // the long entry is wider than the list
}

}  // namespace
}  // namespace tornelle::test
