// The platform as the procedures see it: small interfaces implemented with
// Qt widgets in ui/ and with in-memory fakes in the tests.
//
// Setting a control's value from the program raises its change handling at
// once, inside the setting call, exactly as a user's change would.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/file_io.h"
#include "core/sealed_file.h"
#include "core/text.h"

namespace tornelle {

// What a save dialog asks: its title, the file name it proposes, the file
// types it offers ("Bitwarden CSV (*.csv)") and the suffix it adds to a name
// typed without one.
struct SaveQuestion {
    Text title;
    Text suggestedName;
    std::vector<Text> types;
    Text suffix;
};

// Where the user chose to save, and the index of the file type chosen.
struct SaveChoice {
    Text path;
    int type = 0;
};

enum class Answer { Yes, No };

// Modal message boxes titled "Tornelle", and the standard save dialog.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A plain message with an OK button.
    virtual void inform(const Text& message) = 0;
    // A question with Yes, No and Cancel; true only for Yes. `enter` is the
    // button that Enter presses: No where Yes would lose something.
    virtual bool ask(const Text& question, Answer enter) = 0;
    bool ask(const Text& question) { return ask(question, Answer::Yes); }
    // An input box; the empty text when cancelled.
    virtual Text input(const Text& prompt, const Text& defaultAnswer) = 0;
    // The system's save dialog, which itself asks before replacing a file;
    // no value when cancelled.
    virtual std::optional<SaveChoice> askSaveFile(const SaveQuestion& question) = 0;
    // A masked passphrase box with OK and キャンセル. The passphrase as
    // UTF-8 in Unicode NFC, in guarded memory; none when cancelled.
    virtual std::unique_ptr<SecretBytes> askPassphrase(const Text& prompt) = 0;
    // The dialog that sets a new passphrase: the explanation, the
    // passphrase twice (masked) and how strong it is as it is typed. OK
    // only once both agree; the passphrase as askPassphrase gives it.
    virtual std::unique_ptr<SecretBytes> askNewPassphrase(const Text& explanation) = 0;
};

struct Date {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// A local date and time to the second.
struct DateTime {
    Date date;
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59 (60 for a leap second)
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual Date today() = 0;
    // The local date and time now.
    virtual DateTime now() = 0;
    // Today's date in the Japanese short date form, "2026/12/25".
    virtual Text shortDateText() = 0;
    // A file time (seconds since the epoch) as local date and time in the
    // Japanese form, "2026/12/22 3:02:07".
    virtual Text dateTimeText(std::int64_t secondsSinceEpoch) = 0;
    // A reading that changes often, to mix into the random source.
    virtual std::uint64_t reading() = 0;
    // Blocks the program for the given time.
    virtual void pause(int milliseconds) = 0;
};

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
    // Mixes a clock reading (and, in production, fresh OS entropy) in.
    virtual void reseed(std::uint64_t clockReading) = 0;
};

// random k: floor(r * k), from 0 to k - 1.
inline long long randomBelow(RandomSource& random, double k) {
    return static_cast<long long>(random.next() * k);
}

class TextBox {
  public:
    virtual ~TextBox() = default;
    // Multi-line boxes give and take CR LF line breaks.
    virtual Text text() const = 0;
    virtual void setText(const Text& text) = 0;
};

class ListBox {
  public:
    virtual ~ListBox() = default;
    virtual int count() const = 0;
    virtual Text text(int index) const = 0;
    virtual void setText(int index, const Text& text) = 0;
    virtual void add(const Text& text) = 0;
    virtual void insert(int index, const Text& text) = 0;
    virtual void remove(int index) = 0;
    virtual void clear() = 0;
    // -1 when nothing is selected.
    virtual int selected() const = 0;
    // -1 selects nothing.
    virtual void select(int index) = 0;
    virtual void repaint() = 0;
};

// An editable drop-down list (the dice) or a fixed one.
class ComboList {
  public:
    virtual ~ComboList() = default;
    virtual Text text() const = 0;
    virtual void setText(const Text& text) = 0;
    virtual int count() const = 0;
    virtual Text item(int index) const = 0;
    virtual void add(const Text& text) = 0;
    virtual void insert(int index, const Text& text) = 0;
    virtual void remove(int index) = 0;
    virtual void clear() = 0;
    virtual int selected() const = 0;
    // Selecting an entry puts its text into the box.
    virtual void select(int index) = 0;
};

// A list of the file names of one folder.
class FileList {
  public:
    virtual ~FileList() = default;
    // Points the list at a folder: Missing when the folder does not exist,
    // OpenFailed for any other failure (the list then keeps what it had).
    [[nodiscard]] virtual FileStatus setFolder(const Text& folder) = 0;
    virtual void refresh() = 0;
    virtual int count() const = 0;
    virtual Text text(int index) const = 0;
    virtual int selected() const = 0;
    virtual void select(int index) = 0;
};

class Button {
  public:
    virtual ~Button() = default;
    virtual void setCaption(const Text& caption) = 0;
    virtual Text caption() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    // Draws the button now, inside the running handler.
    virtual void repaint() = 0;
    // A short note shown as the button's tool tip, which a screen reader
    // also reads after the caption; the empty text shows none.
    virtual void setNote(const Text& note) = 0;
};

// The monitor toggle of the toolbar.
class ToggleButton {
  public:
    virtual ~ToggleButton() = default;
    virtual bool isPressed() const = 0;
    virtual void setPressed(bool pressed) = 0;
    // Image number of the toolbar's image list (1 to 10).
    virtual void setImage(int image) = 0;
    virtual int image() const = 0;
};

// The monitor toggle's images while it is on and while it is off.
inline constexpr int MonitorOnImage = 9;
inline constexpr int MonitorOffImage = 10;

inline int monitorImage(bool on) {
    return on ? MonitorOnImage : MonitorOffImage;
}

class CheckBox {
  public:
    virtual ~CheckBox() = default;
    virtual bool isChecked() const = 0;
};

// A field caption that flashes when clicked.
class Caption {
  public:
    virtual ~Caption() = default;
    // Red (255, 0, 0) when true, the system's button-text colour when false;
    // drawn at once.
    virtual void setHighlighted(bool highlighted) = 0;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Empties the clipboard and puts the text on it as plain text, marked as
    // a secret for clipboard managers and clipboard history.
    virtual void putSecretText(const Text& text) = 0;
};

}  // namespace tornelle
