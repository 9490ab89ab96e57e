// The main window's widgets as the design places them, with their captions,
// fonts and images, and the ports over them; nothing of the program runs
// here. Form1 adds the procedures, and a benchmark shows this alone.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "app/form1_controls.h"
#include "app/window_scale.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace tornelle {

class CaptionLabel;

class Form1Window : public QMainWindow {
    Q_OBJECT
  public:
    Form1Window();
    ~Form1Window() override;

    Form1Controls& controls() { return controls_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Read once, from the desktop's font, when the window is built.
    const WindowScale scale_;
    Form1Controls controls_;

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

  private:
    void buildFieldRows(QWidget* client);
    void buildDice(QWidget* client);
    void buildListAndMemo(QWidget* client);
    void buildDictionaryPanel(QWidget* client);
    void buildFilterRow(QWidget* client);
    void buildToolbar(QWidget* client);
    void buildTabOrder();
    void Form_Resize();
    // A place of the design at the window's scale, in pixels.
    QRect at(const TwipRect& design) const;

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
