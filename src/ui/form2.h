// The Setup dialog: edits the generator settings of ID, Pass, Name and Etc
// on a working copy that OK copies back.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "core/app_state.h"
#include "core/ports.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tornelle {

class PlainTextBox;

// The character sets of the "<-- 追加" button, by list entry.
extern const std::array<TextView, 4> CharacterSetNames;
extern const std::array<TextView, 4> CharacterSets;

class Form2 final : public QDialog {
    Q_OBJECT
  public:
    Form2(AppState& state, Dialogs& dialogs, QWidget* parent = nullptr);
    ~Form2() override;

    const std::array<GenSetupRow, 5>& setupWork() const { return SetupWork; }

  protected:
    // Escape does nothing; Enter presses only a button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    // Opens where the window system puts new windows, not centred over the
    // main window.
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void connectEvents();
    void Form_Load();
    void Combo1_Click();
    void Combo2_Click(int index);
    void Text1_Change();
    void Command4_Click();
    void Command5_Click();
    void Command1_Click();
    // The row of SetupWork for the target shown; 0 when none is selected.
    int row() const;
    // The strength of the row shown, beside its target.
    void showStrength();

    AppState& state_;
    Dialogs& dialogs_;
    std::array<GenSetupRow, 5> SetupWork{};  // rows 1..4, as GenSetup

    QComboBox* combo1_ = nullptr;
    QLabel* strength_ = nullptr;
    std::array<QComboBox*, 3> combo2_{};
    QPlainTextEdit* text1_ = nullptr;
    std::unique_ptr<PlainTextBox> text1Port_;
    QListWidget* list1_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace tornelle
