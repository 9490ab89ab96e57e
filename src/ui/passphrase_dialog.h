// The passphrase boxes: the one the start-up asks with, and the one that
// sets a new passphrase (asked twice, its strength shown as it is typed).
// Both are masked and hand the passphrase over as UTF-8 in Unicode NFC in
// guarded memory, wiping Qt's copies of it as far as they can be reached.
#pragma once

#include <QDialog>
#include <memory>

#include "core/sealed_file.h"
#include "core/text.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tornelle {

class PassphraseDialog final : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Ask, SetNew };
    PassphraseDialog(Kind kind, const Text& text, QWidget* parent);
    ~PassphraseDialog() override;

    // The passphrase once the dialog was accepted; none before or when
    // cancelled. Taking it clears the boxes.
    std::unique_ptr<SecretBytes> takePassphrase();

  private:
    void update();

    Kind kind_;
    QLineEdit* first_;
    QLineEdit* second_ = nullptr;
    QLabel* strength_ = nullptr;
    QPushButton* ok_;
};

}  // namespace tornelle
