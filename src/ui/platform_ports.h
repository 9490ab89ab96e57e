// The platform ports that need the toolkit: message boxes, the clipboard
// and the clock.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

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
    using Dialogs::ask;
    bool ask(const Text& question, Answer enter) override;
    Text input(const Text& prompt, const Text& defaultAnswer) override;
    // Opens in the user's documents folder.
    std::optional<SaveChoice> askSaveFile(const SaveQuestion& question) override;
    std::unique_ptr<SecretBytes> askPassphrase(const Text& prompt) override;
    std::unique_ptr<SecretBytes> askNewPassphrase(const Text& explanation) override;
    // With the display gone no box can be shown: messages then go to the
    // standard error, questions are answered No, input and file boxes
    // cancelled.
    void showNoMoreBoxes() { noBoxes_ = true; }

  private:
    QWidget* parent() const;
    QWidget* owner_;
    bool noBoxes_ = false;
};

// A copied value does not stay on the clipboard: it is taken back after
// ForgetMilliseconds and at exit, but only while the clipboard still holds
// exactly what the program put there.
class SystemClipboard final : public Clipboard {
  public:
    static constexpr int ForgetMilliseconds = 30000;
    // Runs `task` once after the delay; by default a Qt timer that ends with
    // this object.
    using Schedule = std::function<void(int milliseconds, std::function<void()> task)>;

    explicit SystemClipboard(Schedule schedule = {});
    void putSecretText(const Text& text) override;
    // Empties the clipboard if it still holds the value last put there.
    void forget();

  private:
    bool holdsOwnValue() const;

    Schedule schedule_;
    QObject timerOwner_;
    QString value_;
    bool put_ = false;
    unsigned generation_ = 0;
};

class SystemClock final : public Clock {
  public:
    Date today() override;
    DateTime now() override;
    Text shortDateText() override;
    Text dateTimeText(std::int64_t secondsSinceEpoch) override;
    std::uint64_t reading() override;
    // Whatever must show during the wait has been repainted already.
    void pause(int milliseconds) override;
};

}  // namespace tornelle
