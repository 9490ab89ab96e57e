// The main window: lays out the controls, gives them to the procedures as
// ports and turns every widget event into a call of its handler.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "app/form1_controls.h"
#include "app/window_scale.h"
#include "core/instance_lock.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace tornelle {

class CaptionLabel;
class MessageDialogs;
class SystemClipboard;

class Form1 final : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and runs start-up before it is shown. The optional
    // ports replace the message boxes, the clock and the random source (the
    // tests script them); the window does not own them. When another copy
    // runs on the folder, start-up stops before any file is touched, and
    // closing the window then saves nothing. So it does when the folder's
    // lock file cannot be used (a message has said why).
    explicit Form1(const Text& programFolder, Dialogs* dialogs = nullptr, Clock* clock = nullptr,
                   RandomSource* random = nullptr);
    ~Form1() override;

    AppState& state() { return state_; }
    Context& context() { return *ctx_; }
    bool folderInUse() const { return folderInUse_; }
    bool folderRefused() const { return folderRefused_; }
    // The shut-down has run to its end.
    bool unloaded() const { return unloaded_; }
    // The display connection is gone and the process is ending: saves what
    // closing the window saves, without showing any box.
    void saveWithoutDisplay();
    // Closes as the program ends (a signal, the end of the session): the
    // closing asks nothing and cannot be refused.
    void closeForEnding();
    // What a second start asks of this copy: the window shown, raised and
    // active, unless it has closed for good.
    void bringToFront();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildFieldRows(QWidget* client);
    void buildDice(QWidget* client);
    void buildListAndMemo(QWidget* client);
    void buildDictionaryPanel(QWidget* client);
    void buildFilterRow(QWidget* client);
    void buildToolbar(QWidget* client);
    void buildTabOrder();
    void connectEvents();
    void showSetup();
    void showAddressList();
    void Form_Resize();
    // A place of the design at the window's scale, in pixels.
    QRect at(const TwipRect& design) const;

    // Declared first, so the folder is released only after everything else.
    InstanceLock folderLock_;
    // Read once, from the desktop's font, when the window is built.
    const WindowScale scale_;
    AppState state_;
    Form1Controls controls_;
    std::unique_ptr<MessageDialogs> ownDialogs_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<RandomSource> ownRandom_;
    std::unique_ptr<SystemClipboard> clipboard_;
    std::unique_ptr<Context> ctx_;
    bool unloaded_ = false;
    bool ending_ = false;
    bool folderInUse_ = false;
    bool folderRefused_ = false;

    // The widgets (owned by Qt through their parents) ...
    std::array<QWidget*, FieldCount> text1_{};
    std::array<CaptionLabel*, FieldCount> label1_{};
    std::array<QPushButton*, 8> command1_{};
    QGroupBox* frame1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPlainTextEdit* text2_ = nullptr;
    QListWidget* list1_ = nullptr;
    QFrame* frame3_ = nullptr;
    QPushButton* command3_ = nullptr;
    QListWidget* file1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLineEdit* text5_ = nullptr;
    std::array<QPushButton*, 2> command4_{};
    QToolBar* toolbar1_ = nullptr;

    // ... and the ports over them.
    std::array<std::unique_ptr<TextBox>, FieldCount> text1Ports_;
    std::array<std::unique_ptr<Caption>, FieldCount> label1Ports_;
    std::array<std::unique_ptr<Button>, 8> command1Ports_;
    std::unique_ptr<ListBox> list1Port_;
    std::unique_ptr<TextBox> text5Port_, text2Port_;
    std::unique_ptr<CheckBox> check1Port_;
    std::unique_ptr<ComboList> combo1Port_;
    std::unique_ptr<Button> command2Port_, upPort_, downPort_;
    std::unique_ptr<FileList> file1Port_;
    std::unique_ptr<ToggleButton> dirtyPort_;
};

}  // namespace tornelle
