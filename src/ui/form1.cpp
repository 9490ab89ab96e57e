#include "ui/form1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include "app/export_csv.h"
#include "app/form1_events.h"
#include "app/form1_layout.h"
#include "app/startup.h"
#include "core/os_random.h"
#include "ui/accessible_combo.h"
#include "ui/address_list_command.h"
#include "ui/address_list_dialog.h"
#include "ui/button_ports.h"
#include "ui/caption_label.h"
#include "ui/control_setup.h"
#include "ui/export_command.h"
#include "ui/form2.h"
#include "ui/list_ports.h"
#include "ui/platform_ports.h"
#include "ui/postal_data.h"
#include "ui/qt_text.h"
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
};

constexpr std::array<ToolbarItem, 11> ToolbarItems{{
    {u"clear", u"クリア", 1, "Ctrl+N", false},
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

QString indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

KeyPress keyPressOf(const QKeyEvent& event) {
    KeyPress press;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press.key = Key::Enter;
            break;
        case Qt::Key_Delete:
            press.key = Key::Delete;
            break;
        case Qt::Key_F2:
            press.key = Key::F2;
            break;
        case Qt::Key_Up:
            press.key = Key::Up;
            break;
        case Qt::Key_Down:
            press.key = Key::Down;
            break;
        default:
            break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    press.shift = mods.testFlag(Qt::ShiftModifier);
    press.ctrl = mods.testFlag(Qt::ControlModifier);
    press.alt = mods.testFlag(Qt::AltModifier);
    return press;
}

}  // namespace

Form1::Form1(const Text& programFolder, Dialogs* dialogs, Clock* clock, RandomSource* random)
    : scale_(desktopScale()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tornelle"));
    setWindowIcon(tornelleIcon());
    setFont(windowFont(scale_));
    useNamedComboBoxes();

    if (!dialogs) {
        ownDialogs_ = std::make_unique<MessageDialogs>(this);
        dialogs = ownDialogs_.get();
    }
    if (!clock) {
        ownClock_ = std::make_unique<SystemClock>();
        clock = ownClock_.get();
    }
    if (!random) {
        ownRandom_ = std::make_unique<OsRandomSource>();
        random = ownRandom_.get();
    }
    clipboard_ = std::make_unique<SystemClipboard>();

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

    controls_.showSetup = [this] { showSetup(); };
    controls_.postalCodes = [] { return postalCodeData(); };
    ctx_ = std::make_unique<Context>(
        Context{state_, controls_, *dialogs, *clock, *random, clipboard_.get(), &folderLock_});
    connectEvents();

    if (!Form_Load(*ctx_, programFolder)) {
        folderRefused_ = folderLock_.failure() != LockFailure::None;
        folderInUse_ = !folderRefused_;
        unloaded_ = true;  // nothing was loaded, so nothing may be saved
        return;
    }
    text1_[Site]->setFocus();
}

Form1::~Form1() = default;

QRect Form1::at(const TwipRect& design) const {
    return pixelRect(scale_, design);
}

void Form1::buildFieldRows(QWidget* client) {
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

void Form1::buildDice(QWidget* client) {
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

void Form1::buildListAndMemo(QWidget* client) {
    text2_ = control(new QPlainTextEdit(client), QStringLiteral("Text2"),
                     QStringLiteral("汎用メモ"), at(Form1Design.Text2));
    text2Port_ = std::make_unique<PlainTextBox>(text2_);
    controls_.Text2 = text2Port_.get();

    list1_ = control(new QListWidget(client), QStringLiteral("List1"), QStringLiteral("サイト一覧"),
                     at(Form1Design.List1));
    // Rows of one height, so a full list of sites does not hold up the
    // first show of the window.
    new UniformRowDelegate(list1_);
    list1Port_ = std::make_unique<WidgetListBox>(list1_);
    controls_.List1 = list1Port_.get();
}

void Form1::buildDictionaryPanel(QWidget* client) {
    frame3_ =
        control(new QFrame(client), QStringLiteral("Frame3"), QString(), at(Form1Design.Frame3));
    frame3_->setFrameStyle(QFrame::NoFrame);
    auto* label2 = control(new QLabel(QStringLiteral("辞書"), frame3_), QStringLiteral("Label2"),
                           QStringLiteral("辞書"), at({0, 0, 615, 255}));
    label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    command3_ =
        control(new QPushButton(QStringLiteral("セット"), frame3_), QStringLiteral("Command3"),
                QStringLiteral("セット"), at({960, 0, 615, 255}));
    file1_ = control(new QListWidget(frame3_), QStringLiteral("File1"),
                     QStringLiteral("辞書ファイル"), at({0, 240, 1575, 810}));
    file1Port_ = std::make_unique<FolderFileList>(file1_);
    controls_.File1 = file1Port_.get();
}

void Form1::buildFilterRow(QWidget* client) {
    const QString tip = toQt(Check1Tip);
    check1_ = control(new QCheckBox(client), QStringLiteral("Check1"), tip, at(Form1Design.Check1));
    check1_->setToolTip(tip);
    check1Port_ = std::make_unique<TickBox>(check1_);
    controls_.Check1 = check1Port_.get();

    text5_ = control(new QLineEdit(client), QStringLiteral("Text5"), QStringLiteral("絞り込み"),
                     at(Form1Design.Text5));
    text5_->setTextMargins(0, scale_(LiftTwoPixels), 0, 0);  // a pixel lower than the fields
    text5Port_ = std::make_unique<LineTextBox>(text5_);
    text5Port_->setText(u"Text5");
    controls_.Text5 = text5Port_.get();

    const std::array<QString, 2> captions{QStringLiteral("絞込"), QStringLiteral("クリア")};
    const std::array<TwipRect, 2> places{Form1Design.Command4_0, Form1Design.Command4_1};
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<std::size_t>(i);
        command4_[n] = control(new QPushButton(captions[n], client), indexed("Command4", i),
                               captions[n], at(places[n]));
    }
}

void Form1::buildToolbar(QWidget* client) {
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
            button->setAccessibleName(text);
            button->setAccessibleDescription(
                item.inList ? QStringLiteral("%1（サイト一覧で）").arg(keyName) : keyName);
            button->installEventFilter(this);  // to keep its tool tip from showing
        }
        const Text keyText(item.key);
        connect(action, &QAction::triggered, this,
                [this, keyText] { Toolbar1_ButtonClick(*ctx_, keyText); });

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

void Form1::buildTabOrder() {
    std::vector<QWidget*> order(text1_.begin(), text1_.end());
    order.insert(order.end(), {combo1_, command2_, list1_});
    for (int i = 1; i <= 7; ++i) order.push_back(command1_[static_cast<std::size_t>(i)]);
    order.insert(order.end(),
                 {text2_, command3_, file1_, text5_, command4_[0], command4_[1], check1_});
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form1::connectEvents() {
    for (int i = 0; i < FieldCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const auto changed = [this, i] { Text1_Change(*ctx_, i); };
        if (auto* line = qobject_cast<QLineEdit*>(text1_[n])) {
            connect(line, &QLineEdit::textChanged, this, changed);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(text1_[n])) {
            connect(plain, &QPlainTextEdit::textChanged, this, changed);
        }
        connect(label1_[n], &CaptionLabel::clicked, this, [this, i] { Label1_Click(*ctx_, i); });
        if (command1_[n]) {
            connect(command1_[n], &QPushButton::clicked, this,
                    [this, i] { Command1_Click(*ctx_, i); });
        }
    }
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(*ctx_); });
    connect(file1_, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(*ctx_); });
    for (int i = 0; i < 2; ++i) {
        connect(command4_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { Command4_Click(*ctx_, i); });
    }
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(*ctx_); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(*ctx_); });
    connect(addExportCommand(list1_), &QAction::triggered, this, [this] { Export_Csv(*ctx_); });
    if (auto* add = qobject_cast<QPlainTextEdit*>(text1_[Add])) {
        connect(addAddressListCommand(add), &QAction::triggered, this,
                [this] { showAddressList(); });
    }
    // Key handlers run before the control's own handling of the key.
    list1_->installEventFilter(this);
    text5_->installEventFilter(this);
    file1_->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && qobject_cast<QToolButton*>(watched)) return true;
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    const KeyPress press = keyPressOf(*static_cast<QKeyEvent*>(event));
    if (watched == list1_) {
        List1_KeyDown(*ctx_, press);
    } else if (watched == text5_) {
        Text5_KeyDown(*ctx_, press);
    } else if (watched == file1_) {
        File1_KeyDown(*ctx_, press);
    }
    return false;  // the control then handles the key as usual
}

void Form1::showSetup() {
    Form2 setup(state_, ctx_->dialogs, this);
    setup.exec();
}

void Form1::showAddressList() {
    AddressListDialog dialog(*ctx_, this);
    dialog.exec();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Restoring from the task bar may keep the size and send no resize.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void Form1::Form_Resize() {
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

void Form1::closeEvent(QCloseEvent* event) {
    if (!unloaded_) {
        // Only the user's own close may be refused, by the user's answer.
        if (!Form_Unload(*ctx_, !ending_)) {
            event->ignore();
            return;
        }
        unloaded_ = true;
        clipboard_->forget();
    }
    event->accept();
}

void Form1::closeForEnding() {
    ending_ = true;
    close();
}

void Form1::bringToFront() {
    // A window whose closing has saved for the last time stays closed.
    if (unloaded_) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Form1::saveWithoutDisplay() {
    if (unloaded_) return;
    unloaded_ = true;
    if (ownDialogs_) ownDialogs_->showNoMoreBoxes();
    // The clipboard went with the display.
    Form_Unload(*ctx_, false);
}

}  // namespace tornelle
