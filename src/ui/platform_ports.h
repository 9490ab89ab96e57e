// The platform ports that need the toolkit: message boxes, the clipboard
// and the clock.
#pragma once

#include <QWidget>

#include "core/ports.h"

namespace tornelle {

// Modal boxes titled "Tornelle" with Japanese buttons; texts are shown as
// plain text, never as markup.
class MessageDialogs final : public Dialogs {
  public:
    // The boxes are centred over `owner` once it is on the screen; before
    // that (start-up) they stand alone.
    explicit MessageDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void inform(const Text& message) override;
    bool ask(const Text& question) override;
    Text input(const Text& prompt, const Text& defaultAnswer) override;
    // Opens in the user's documents folder.
    std::optional<SaveChoice> askSaveFile(const SaveQuestion& question) override;

  private:
    QWidget* parent() const;
    QWidget* owner_;
};

class SystemClipboard final : public Clipboard {
  public:
    void putSecretText(const Text& text) override;
};

class SystemClock final : public Clock {
  public:
    Date today() override;
    Text shortDateText() override;
    Text dateTimeText(std::int64_t secondsSinceEpoch) override;
    std::uint64_t reading() override;
    // Whatever must show during the wait has been repainted already.
    void pause(int milliseconds) override;
};

}  // namespace tornelle
