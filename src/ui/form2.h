// The Setup dialog: edits the generator settings of ID, Pass, Name and Etc
// on a working copy that OK copies back (app/form2_events.h).
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "app/form2_events.h"
#include "app/window_scale.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tornelle {

class LabelText;
class PlainTextBox;
class WidgetComboList;

class Form2 final : public QDialog {
    Q_OBJECT
  public:
    Form2(AppState& state, Dialogs& dialogs, QWidget* parent = nullptr);
    ~Form2() override;

    const std::array<GenSetupRow, 5>& setupWork() const { return ctx_.SetupWork; }

  protected:
    // Escape does nothing; Enter presses only a button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    // Opens where the window system puts new windows, not centred over the
    // main window.
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void connectEvents();
    // The character set chosen in the list; -1 when none is.
    int chosenSet() const;
    // A place of the design at the dialog's scale, in pixels.
    QRect at(const TwipRect& design) const;

    // Read once, from the desktop's font, when the dialog is built.
    const WindowScale scale_;

    Form2Controls controls_;
    Form2Context ctx_;

    QComboBox* combo1_ = nullptr;
    std::unique_ptr<WidgetComboList> combo1Port_;
    QLabel* strength_ = nullptr;
    std::unique_ptr<LabelText> strengthPort_;
    std::array<QComboBox*, 3> combo2_{};
    std::array<std::unique_ptr<WidgetComboList>, 3> combo2Ports_;
    QPlainTextEdit* text1_ = nullptr;
    std::unique_ptr<PlainTextBox> text1Port_;
    QListWidget* list1_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace tornelle
