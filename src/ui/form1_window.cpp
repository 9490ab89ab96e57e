#include "ui/form1_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include "app/form1_layout.h"
#include "ui/accessible_combo.h"
#include "ui/button_ports.h"
#include "ui/caption_label.h"
#include "ui/control_setup.h"
#include "ui/list_ports.h"
#include "ui/qt_text.h"
#include "ui/style_images.h"
#include "ui/text_box_ports.h"
#include "ui/toolbar_images.h"
#include "ui/twips.h"
#include "ui/uniform_rows.h"
#include "ui/window_font.h"

namespace tornelle {
namespace {

// Inner area when the window opens, in twips.
constexpr int OpenWidth = 6615;
constexpr int OpenHeight = 7005;
constexpr int ToolbarHeight = 660;

struct FieldRow {
    const char16_t* caption;
    int top;
    int width, height;
    bool multiLine;
    int buttonLeft, buttonWidth, buttonHeight;  // buttonWidth 0: no button
    const char16_t* buttonCaption;
    // The generate button's key, from anywhere in the window; Alt with the
    // button's number clashes with no other key of the window.
    const char* buttonKey;
};

// Every field shares the Memo field's left edge.
constexpr int FieldLeft = Form1Design.Text1_8.left;
constexpr TwipRect MemoField = Form1Design.Text1_8;
constexpr std::array<FieldRow, FieldCount> FieldRows{{
    {u"Site", 720, 2655, 270, false, 0, 0, 0, u"", ""},
    {u"ID", 960, 2175, 270, false, 2880, 495, 255, u"", "Alt+1"},
    {u"Pass", 1200, 2175, 270, false, 2880, 495, 255, u"", "Alt+2"},
    {u"Name", 1440, 2175, 270, false, 2880, 495, 255, u"", "Alt+3"},
    {u"Etc", 1680, 2175, 270, false, 2880, 495, 255, u"", "Alt+4"},
    {u"Birth", 1920, 3615, 270, false, 4320, 255, 255, u"<", "Alt+5"},
    {u"Add", 2160, 3615, 615, true, 4320, 255, 615, u"<", "Alt+6"},
    {u"Num", 2760, 3615, 270, false, 4320, 255, 255, u"<", "Alt+7"},
    {u"Memo", MemoField.top, MemoField.width, MemoField.height, true, 0, 0, 0, u"", ""},
}};

struct ToolbarItem {
    const char16_t* key;  // empty: a separator
    const char16_t* text;
    int image;
    // The window-wide shortcut, or the key that does the same in the site
    // list (`inList`); the toolbar has no tool tips, so the accessible
    // description and the README name it.
    const char* shortcut;
    bool inList;
    // What a screen reader calls it, when the text alone would not tell it
    // from another button of the same caption.
    const char16_t* accessibleName = nullptr;
};

constexpr std::array<ToolbarItem, 11> ToolbarItems{{
    {u"clear", u"クリア", 1, "Ctrl+N", false, u"入力欄をクリア"},
    {u"", u"", 0, "", false},
    {u"regist", u"登録", 2, "Ctrl+S", false},
    {u"remove", u"削除", 3, "Del", true},
    {u"", u"", 0, "", false},
    {u"up", u"上へ", 4, "Ctrl+Up", false},
    {u"down", u"下へ", 5, "Ctrl+Down", false},
    {u"rename", u"名前", 6, "F2", true},
    {u"", u"", 0, "", false},
    {u"setup", u"設定", 8, "Ctrl+,", false},
    {u"dirty", u"監視", MonitorOnImage, "Ctrl+M", false},
}};

constexpr char16_t Check1Tip[] = u"絞り込み時、ID、PASS、NAMEも対象に含む";

// A line edit centres the font's line in its box, but Noto's line stands
// higher above the glyphs than below them, so in these short boxes the
// descenders would reach the frame. A negative top margin only widens the
// box the line is centred in: each two pixels of it lift the text by one
// (three lift it by two), and the glyphs stay clear of the frame's rows.
// Both are taken at the window's scale, as the boxes and the font are.
constexpr int LiftOnePixel = -2;
constexpr int LiftTwoPixels = -3;
// The filter box stands a pixel lower than the fields; Noto's text needs
// the two pixels there, Windows' fonts, whose accents reach higher, none.
#ifdef Q_OS_WIN
constexpr int FilterLift = 0;
#else
constexpr int FilterLift = LiftTwoPixels;
#endif

QString indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

}  // namespace

Form1Window::Form1Window() : scale_(desktopScale()) {
    useReadyStyleImages();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tornelle"));
    setWindowIcon(tornelleIcon());
    setFont(windowFont(scale_));
    useNamedComboBoxes();

    // The controls are placed from the top-left corner of the inner area,
    // toolbar included, so they all live on one client widget.
    auto* client = new QWidget(this);
    setCentralWidget(client);
    buildToolbar(client);
    buildFieldRows(client);
    buildDice(client);
    buildListAndMemo(client);
    buildDictionaryPanel(client);
    buildFilterRow(client);
    buildTabOrder();
    resize(toPixels(scale_(OpenWidth)), toPixels(scale_(OpenHeight)));
}

Form1Window::~Form1Window() = default;

QRect Form1Window::at(const TwipRect& design) const {
    return pixelRect(scale_, design);
}

void Form1Window::buildFieldRows(QWidget* client) {
    for (int i = 0; i < FieldCount; ++i) {
        const FieldRow& row = FieldRows[static_cast<std::size_t>(i)];
        const QString caption = toQt(row.caption);
        const auto n = static_cast<std::size_t>(i);

        label1_[n] = control(new CaptionLabel(caption, client), indexed("Label1", i), caption,
                             at({120, row.top, 615, 255}));
        label1Ports_[n] = std::make_unique<LabelCaption>(label1_[n]);
        controls_.Label1[n] = label1Ports_[n].get();

        const QRect place = at({FieldLeft, row.top, row.width, row.height});
        if (row.multiLine) {
            auto* edit = control(new QPlainTextEdit(client), indexed("Text1", i), caption, place);
            text1Ports_[n] = std::make_unique<PlainTextBox>(edit);
            text1_[n] = edit;
        } else {
            auto* edit = control(new QLineEdit(client), indexed("Text1", i), caption, place);
            edit->setTextMargins(0, scale_(LiftOnePixel), 0, 0);
            text1Ports_[n] = std::make_unique<LineTextBox>(edit);
            text1_[n] = edit;
        }
        text1Ports_[n]->setText(u"Text1");
        controls_.Text1[n] = text1Ports_[n].get();

        if (row.buttonWidth == 0) continue;
        command1_[n] = control(new QPushButton(client), indexed("Command1", i),
                               caption + QStringLiteral("を生成"),
                               at({row.buttonLeft, row.top, row.buttonWidth, row.buttonHeight}));
        const QKeySequence key(QLatin1String(row.buttonKey));
        command1Ports_[n] =
            std::make_unique<PushButton>(command1_[n], key.toString(QKeySequence::NativeText));
        command1Ports_[n]->setCaption(row.buttonCaption);
        controls_.Command1[n] = command1Ports_[n].get();
        // A click without moving the focus, as a button's own shortcut
        // would; a hidden button's key does nothing.
        QPushButton* button = command1_[n];
        connect(new QShortcut(key, this), &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled()) button->click();
        });
    }
}

void Form1Window::buildDice(QWidget* client) {
    frame1_ = control(new QGroupBox(QStringLiteral("Dice:(0-)"), client), QStringLiteral("Frame1"),
                      QStringLiteral("Dice:(0-)"), at({3480, 840, 1095, 975}));
    combo1_ = control(new QComboBox(frame1_), QStringLiteral("Combo1"), QStringLiteral("ダイス"),
                      at({120, 240, 855, 300}));
    combo1_->setEditable(true);
    combo1_->lineEdit()->setAccessibleName(combo1_->accessibleName());
    combo1_->lineEdit()->setTextMargins(0, scale_(LiftOnePixel), 0, 0);
    combo1Port_ = std::make_unique<WidgetComboList>(combo1_);
    combo1Port_->setText(u"6");
    controls_.Combo1 = combo1Port_.get();

    command2_ = control(new QPushButton(frame1_), QStringLiteral("Command2"),
                        QStringLiteral("ダイスを振る"), at({120, 480, 855, 420}));
    command2Port_ = std::make_unique<PushButton>(command2_);
    controls_.Command2 = command2Port_.get();
}

void Form1Window::buildListAndMemo(QWidget* client) {
    text2_ = control(new QPlainTextEdit(client), QStringLiteral("Text2"),
                     QStringLiteral("汎用メモ"), at(Form1Design.Text2));
    text2Port_ = std::make_unique<PlainTextBox>(text2_);
    // The free memo grows without bound and the window may be made small:
    // a scroll bar, only while its text does not fit, keeps all of it in reach.
    text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    controls_.Text2 = text2Port_.get();

    list1_ = control(new QListWidget(client), QStringLiteral("List1"), QStringLiteral("サイト一覧"),
                     at(Form1Design.List1));
    // Rows of one height, so a full list of sites does not hold up the
    // first show of the window.
    new UniformRowDelegate(list1_);
    list1Port_ = std::make_unique<WidgetListBox>(list1_);
    controls_.List1 = list1Port_.get();
}

void Form1Window::buildDictionaryPanel(QWidget* client) {
    frame3_ = control(new QFrame(client), QStringLiteral("Frame3"), QStringLiteral("辞書"),
                      at(Form1Design.Frame3));
    frame3_->setFrameStyle(QFrame::NoFrame);
    auto* label2 = control(new QLabel(QStringLiteral("辞書"), frame3_), QStringLiteral("Label2"),
                           QStringLiteral("辞書"), at({0, 0, 615, 255}));
    label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    command3_ =
        control(new QPushButton(QStringLiteral("セット"), frame3_), QStringLiteral("Command3"),
                QStringLiteral("セット"), at({960, 0, 615, 255}));
    file1_ = control(new QListWidget(frame3_), QStringLiteral("File1"),
                     QStringLiteral("辞書ファイル"), at({0, 240, 1575, 810}));
    new UniformRowDelegate(file1_);
    file1Port_ = std::make_unique<FolderFileList>(file1_);
    controls_.File1 = file1Port_.get();
}

void Form1Window::buildFilterRow(QWidget* client) {
    const QString tip = toQt(Check1Tip);
    check1_ = control(new QCheckBox(client), QStringLiteral("Check1"), tip, at(Form1Design.Check1));
    check1_->setToolTip(tip);
    check1Port_ = std::make_unique<TickBox>(check1_);
    controls_.Check1 = check1Port_.get();

    text5_ = control(new QLineEdit(client), QStringLiteral("Text5"), QStringLiteral("絞り込み"),
                     at(Form1Design.Text5));
    text5_->setTextMargins(0, scale_(FilterLift), 0, 0);
    text5Port_ = std::make_unique<LineTextBox>(text5_);
    text5Port_->setText(u"Text5");
    controls_.Text5 = text5Port_.get();

    const std::array<QString, 2> captions{QStringLiteral("絞込"), QStringLiteral("クリア")};
    // The toolbar and the Setup dialog have a "クリア" of their own.
    const std::array<QString, 2> names{QStringLiteral("絞込"), QStringLiteral("絞り込みをクリア")};
    const std::array<TwipRect, 2> places{Form1Design.Command4_0, Form1Design.Command4_1};
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<std::size_t>(i);
        command4_[n] = control(new QPushButton(captions[n], client), indexed("Command4", i),
                               names[n], at(places[n]));
    }
}

void Form1Window::buildToolbar(QWidget* client) {
    toolbar1_ = control(new QToolBar(client), QStringLiteral("Toolbar1"), QString(),
                        at({0, 0, OpenWidth, ToolbarHeight}));
    toolbar1_->setFixedHeight(toPixels(scale_(ToolbarHeight)));
    toolbar1_->setMovable(false);
    toolbar1_->setFloatable(false);
    toolbar1_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const int image = toolbarImageSize(scale_);
    toolbar1_->setIconSize(QSize(image, image));

    for (const ToolbarItem& item : ToolbarItems) {
        if (item.image == 0) {
            toolbar1_->addSeparator();
            continue;
        }
        const QString key = toQt(item.key);
        const QString text = toQt(item.text);
        QAction* action = toolbar1_->addAction(toolbarImage(item.image), text);
        action->setObjectName(key);
        const QKeySequence keys(QLatin1String(item.shortcut));
        if (!item.inList) action->setShortcut(keys);
        const QString keyName = keys.toString(QKeySequence::NativeText);
        if (QWidget* button = toolbar1_->widgetForAction(action)) {
            button->setObjectName(key);
            button->setAccessibleName(item.accessibleName ? toQt(item.accessibleName) : text);
            button->setAccessibleDescription(
                item.inList ? QStringLiteral("%1（サイト一覧で）").arg(keyName) : keyName);
            button->installEventFilter(this);  // to keep its tool tip from showing
        }
        const Text keyText(item.key);
        if (keyText == u"up") {
            upPort_ = std::make_unique<ToolbarButton>(toolbar1_, action);
            controls_.UpButton = upPort_.get();
        } else if (keyText == u"down") {
            downPort_ = std::make_unique<ToolbarButton>(toolbar1_, action);
            controls_.DownButton = downPort_.get();
        } else if (keyText == u"dirty") {
            action->setCheckable(true);
            dirtyPort_ = std::make_unique<ToolbarToggle>(action);
            dirtyPort_->setImage(item.image);
            controls_.DirtyToggle = dirtyPort_.get();
        }
    }
}

void Form1Window::buildTabOrder() {
    std::vector<QWidget*> order(text1_.begin(), text1_.end());
    order.insert(order.end(), {combo1_, command2_, list1_});
    for (int i = 1; i <= 7; ++i) order.push_back(command1_[static_cast<std::size_t>(i)]);
    order.insert(order.end(),
                 {text2_, command3_, file1_, text5_, command4_[0], command4_[1], check1_});
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && qobject_cast<QToolButton*>(watched)) return true;
    return QMainWindow::eventFilter(watched, event);
}

void Form1Window::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Form1Window::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Restoring from the task bar may keep the size and send no resize.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void Form1Window::Form_Resize() {
    if (isMinimized()) return;
    const QSize outer = frameGeometry().size();
    const OuterSizeFix fix = outerSizeFix(toTwips(outer.width()), toTwips(outer.height()), scale_);
    QSize inner = size();
    if (fix.width || fix.height) {
        if (fix.width) inner.rwidth() += toPixels(*fix.width) - outer.width();
        if (fix.height) inner.rheight() += toPixels(*fix.height) - outer.height();
        resize(inner);
    }
    const Form1Layout layout = form1Layout(toTwips(inner.width()), toTwips(inner.height()),
                                           toTwips(toolbar1_->height()), scale_);
    toolbar1_->setGeometry(0, 0, inner.width(), toolbar1_->height());
    frame3_->setGeometry(pixelRect(layout.Frame3));
    text5_->setGeometry(pixelRect(layout.Text5));
    check1_->setGeometry(pixelRect(layout.Check1));
    command4_[0]->setGeometry(pixelRect(layout.Command4_0));
    command4_[1]->setGeometry(pixelRect(layout.Command4_1));
    text2_->setGeometry(pixelRect(layout.Text2));
    list1_->setGeometry(pixelRect(layout.List1));
    text1_[Memo]->setGeometry(pixelRect(layout.Text1_8));
}

}  // namespace tornelle
