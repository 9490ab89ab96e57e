// In-memory ports for the GUI-free tests. Setting a value raises the change
// callback at once, as the real controls do.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/form1_controls.h"
#include "core/file_io.h"
#include "core/text.h"
#include "support/failing_files.h"

namespace tornelle::test {

// Records every message; answers questions, input boxes and save dialogs
// from queues.
class ScriptedDialogs : public Dialogs {
  public:
    std::vector<Text> messages;   // inform()
    std::vector<Text> questions;  // ask()
    std::vector<Text> prompts;    // input()
    std::deque<bool> answers;     // for ask(); No when empty
    std::deque<Text> inputs;      // for input(); cancel when empty

    void inform(const Text& m) override { messages.push_back(m); }
    using Dialogs::ask;
    bool ask(const Text& q, Answer enter) override {
        questions.push_back(q);
        (void)enter;
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    Text input(const Text& prompt, const Text& def) override {
        prompts.push_back(prompt);
        defaults.push_back(def);
        if (inputs.empty()) return Text();
        Text a = inputs.front();
        inputs.pop_front();
        return a;
    }
    std::vector<Text> defaults;

    std::vector<SaveQuestion> saveQuestions;      // askSaveFile()
    std::deque<std::optional<SaveChoice>> saves;  // for askSaveFile(); cancel when empty
    std::optional<SaveChoice> askSaveFile(const SaveQuestion& q) override {
        saveQuestions.push_back(q);
        if (saves.empty()) return std::nullopt;
        std::optional<SaveChoice> a = saves.front();
        saves.pop_front();
        return a;
    }

    // askPassphrase() and askNewPassphrase() note their text and take the
    // next passphrase (UTF-8); cancel when empty.
    std::vector<Text> passphrasePrompts;
    std::deque<std::string> passphrases;
    std::unique_ptr<SecretBytes> askPassphrase(const Text& prompt) override {
        passphrasePrompts.push_back(prompt);
        if (passphrases.empty()) return nullptr;
        auto secret = secretCopy(passphrases.front());
        passphrases.pop_front();
        return secret;
    }
    std::unique_ptr<SecretBytes> askNewPassphrase(const Text& explanation) override {
        return askPassphrase(explanation);
    }
};

// Replays a list of r values; counts draws and reseeds.
class ReplayRandom : public RandomSource {
  public:
    ReplayRandom() = default;
    explicit ReplayRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next() override {
        ++draws;
        if (pos_ >= values_.size()) {
            exhausted = true;
            return 0.0;
        }
        return values_[pos_++];
    }
    void reseed(std::uint64_t) override { ++reseeds; }
    void push(double r) { values_.push_back(r); }
    std::size_t remaining() const { return values_.size() - pos_; }
    int draws = 0;
    int reseeds = 0;
    bool exhausted = false;

  private:
    std::vector<double> values_;
    std::size_t pos_ = 0;
};

class FakeClock : public Clock {
  public:
    Date date{2026, 12, 22};
    int hour = 9, minute = 30, second = 15;
    Text shortDate = u"2026/12/22";
    std::uint64_t tick = 1;
    int pausedMs = 0;
    Date today() override { return date; }
    DateTime now() override { return {date, hour, minute, second}; }
    Text shortDateText() override { return shortDate; }
    Text dateTimeText(std::int64_t t) override {
        return u"T" + numberText(static_cast<long long>(t));
    }
    std::uint64_t reading() override { return tick++; }
    void pause(int ms) override { pausedMs += ms; }
};

class FakeTextBox : public TextBox {
  public:
    Text value;
    std::function<void()> onChange;
    Text text() const override { return value; }
    void setText(const Text& t) override {
        bool changed = t != value;
        value = t;
        if (changed && onChange) onChange();
    }
};

class FakeListBox : public ListBox {
  public:
    std::vector<Text> items;
    int sel = -1;
    int repaints = 0;
    int count() const override { return static_cast<int>(items.size()); }
    Text text(int i) const override { return items.at(static_cast<std::size_t>(i)); }
    void setText(int i, const Text& t) override { items.at(static_cast<std::size_t>(i)) = t; }
    void add(const Text& t) override { items.push_back(t); }
    void insert(int i, const Text& t) override { items.insert(items.begin() + i, t); }
    void remove(int i) override {
        items.erase(items.begin() + i);
        if (sel == i)
            sel = -1;
        else if (sel > i)
            --sel;
    }
    void clear() override {
        items.clear();
        sel = -1;
    }
    int selected() const override { return sel; }
    void select(int i) override { sel = (i >= 0 && i < count()) ? i : -1; }
    void repaint() override { ++repaints; }
};

class FakeComboList : public ComboList {
  public:
    std::vector<Text> items;
    Text value;
    int sel = -1;
    // Raised when the selection changes, as the real list does.
    std::function<void()> onSelect;
    Text text() const override { return value; }
    void setText(const Text& t) override { value = t; }
    int count() const override { return static_cast<int>(items.size()); }
    Text item(int i) const override { return items.at(static_cast<std::size_t>(i)); }
    void add(const Text& t) override { items.push_back(t); }
    void insert(int i, const Text& t) override {
        items.insert(items.begin() + i, t);
        if (sel >= i) ++sel;
    }
    void remove(int i) override {
        items.erase(items.begin() + i);
        if (sel == i)
            selectOnly(-1);
        else if (sel > i)
            --sel;
    }
    void clear() override {
        items.clear();
        selectOnly(-1);
    }
    int selected() const override { return sel; }
    void select(int i) override {
        if (i >= 0 && i < count()) {
            value = items[static_cast<std::size_t>(i)];
            selectOnly(i);
        } else {
            selectOnly(-1);
        }
    }

  private:
    void selectOnly(int i) {
        const bool changed = i != sel;
        sel = i;
        if (changed && onSelect) onSelect();
    }
};

// Lists a real folder through core's file module.
class FakeFileList : public FileList {
  public:
    Text folder;
    std::vector<Text> names;
    int sel = -1;
    int refreshes = 0;
    [[nodiscard]] FileStatus setFolder(const Text& f) override {
        FileStatus st = FileStatus::Ok;
        auto list = listFiles(f, &st);
        if (st != FileStatus::Ok) return st;
        folder = f;
        names = std::move(list);
        sel = -1;
        return FileStatus::Ok;
    }
    void refresh() override {
        ++refreshes;
        names = listFiles(folder);
        if (sel >= count()) sel = -1;
    }
    int count() const override { return static_cast<int>(names.size()); }
    Text text(int i) const override { return names.at(static_cast<std::size_t>(i)); }
    int selected() const override { return sel; }
    void select(int i) override { sel = (i >= 0 && i < count()) ? i : -1; }
};

class FakeButton : public Button {
  public:
    Text cap;
    bool visible = true;
    bool enabled = true;
    std::vector<Text> painted;  // the caption at every repaint
    Text note;
    void setNote(const Text& n) override { note = n; }
    void setCaption(const Text& c) override { cap = c; }
    Text caption() const override { return cap; }
    void setVisible(bool v) override { visible = v; }
    bool isVisible() const override { return visible; }
    void setEnabled(bool e) override { enabled = e; }
    bool isEnabled() const override { return enabled; }
    void repaint() override { painted.push_back(cap); }
};

class FakeToggle : public ToggleButton {
  public:
    bool pressed = false;
    int img = 9;
    bool isPressed() const override { return pressed; }
    void setPressed(bool p) override { pressed = p; }
    void setImage(int i) override { img = i; }
    int image() const override { return img; }
};

class FakeCheckBox : public CheckBox {
  public:
    bool checked = false;
    bool isChecked() const override { return checked; }
};

class FakeCaption : public Caption {
  public:
    std::vector<bool> states;
    void setHighlighted(bool h) override { states.push_back(h); }
};

class FakeClipboard : public Clipboard {
  public:
    std::vector<Text> puts;
    void putSecretText(const Text& t) override { puts.push_back(t); }
};

// A whole main window of fakes, with a Context over a fresh AppState.
// `onFieldChange` is called with the index on every change of Text1(i).
struct FakeForm {
    AppState state;
    std::array<FakeTextBox, FieldCount> text1;
    std::array<FakeCaption, FieldCount> label1;
    std::array<FakeButton, 8> command1;
    FakeListBox list1;
    FakeTextBox text5, text2;
    FakeCheckBox check1;
    FakeComboList combo1;
    FakeButton command2, up, down;
    FakeFileList file1;
    FakeToggle dirty;
    Form1Controls controls;
    ScriptedDialogs dialogs;
    FakeClock clock;
    ReplayRandom random;
    FakeClipboard clipboard;
    FailingFiles files;
    Context ctx{state, controls, dialogs, clock, random, &clipboard, nullptr, files};
    int setupShown = 0;

    FakeForm() {
        for (int i = 0; i < FieldCount; ++i) {
            controls.Text1[i] = &text1[i];
            controls.Label1[i] = &label1[i];
        }
        for (int i = 1; i <= 7; ++i) controls.Command1[i] = &command1[i];
        controls.List1 = &list1;
        controls.Text5 = &text5;
        controls.Check1 = &check1;
        controls.Text2 = &text2;
        controls.Combo1 = &combo1;
        controls.Command2 = &command2;
        controls.File1 = &file1;
        controls.UpButton = &up;
        controls.DownButton = &down;
        controls.DirtyToggle = &dirty;
        controls.showSetup = [this] { ++setupShown; };
        combo1.value = u"6";
    }
    FakeForm(const FakeForm&) = delete;
    FakeForm& operator=(const FakeForm&) = delete;

    void onFieldChange(std::function<void(int)> f) {
        for (int i = 0; i < FieldCount; ++i) text1[i].onChange = [f, i] { f(i); };
    }
};

}  // namespace tornelle::test
