#include "ui/form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

#include "app/export_csv.h"
#include "app/form1_events.h"
#include "app/sealing_commands.h"
#include "app/startup.h"
#include "core/os_random.h"
#include "core/sealing.h"
#include "records/record_file.h"
#include "ui/address_list_command.h"
#include "ui/address_list_dialog.h"
#include "ui/caption_label.h"
#include "ui/export_command.h"
#include "ui/first_paint_gate.h"
#include "ui/folder_watch.h"
#include "ui/form2.h"
#include "ui/platform_ports.h"
#include "ui/postal_data.h"
#include "ui/qt_text.h"
#include "ui/sealing_menu.h"

namespace tornelle {
namespace {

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

Form1::Form1(const Text& programFolder, Dialogs* dialogs, Clock* clock, RandomSource* random,
             FileFaults* faults, const Text& folderNote) {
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

    controls_.showSetup = [this] { showSetup(); };
    controls_.postalCodes = [] { return postalCodeData(); };
    ctx_ = std::make_unique<Context>(Context{state_, controls_, *dialogs, *clock, *random,
                                             clipboard_.get(), &folderLock_,
                                             faults ? *faults : noFileFaults()});
    connectEvents();

    if (const StartResult started = Form_Load(*ctx_, programFolder, folderNote); !started) {
        startEnded_ = started.stop == StartStop::Ended;
        folderRefused_ = !startEnded_ && folderLock_.failure() != FileFailure::None;
        folderInUse_ = !startEnded_ && !folderRefused_;
        unloaded_ = true;  // nothing was loaded, so nothing may be saved
        return;
    }
    sealingActions_.show(isSealed(state_));
    text1_[Site]->setFocus();
    firstPaint_ = std::make_unique<FirstPaintGate>(*this, [this] { finishStartup(); });
}

void Form1::finishStartup() {
    if (startupFinished_ || unloaded_) return;
    startupFinished_ = true;
    if (firstPaint_) firstPaint_->open();
    emit firstPainted();
    Form_Shown(*ctx_);
    if (unloaded_) return;
    folderWatch_ = std::make_unique<FolderWatch>(
        state_.AppDir, recordFilePath(state_),
        [this] {
            if (!unloaded_) Folder_Change(*ctx_);
        },
        this);
}

Form1::~Form1() = default;

void Form1::connectEvents() {
    for (QAction* action : toolbar1_->actions()) {
        if (action->objectName().isEmpty()) continue;  // a separator
        connect(action, &QAction::triggered, this, [this, key = fromQt(action->objectName())] {
            Toolbar1_ButtonClick(*ctx_, key);
            // A new entry starts in Site, wherever the user was typing.
            if (key == u"clear") text1_[Site]->setFocus();
        });
    }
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
    const SealingActions sealing = addSealingCommands(list1_);
    const auto run = [this, sealing](void (*command)(Context&)) {
        return [this, sealing, command] {
            command(*ctx_);
            sealing.show(isSealed(state_));
        };
    };
    connect(sealing.seal, &QAction::triggered, this, run(Seal_Data));
    connect(sealing.change, &QAction::triggered, this, run(Change_Passphrase));
    connect(sealing.unseal, &QAction::triggered, this, run(Unseal_Data));
    sealingActions_ = sealing;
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
    if (event->type() != QEvent::KeyPress) return Form1Window::eventFilter(watched, event);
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
