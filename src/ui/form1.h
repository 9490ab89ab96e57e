// The main window: gives its controls to the procedures as ports, runs
// start-up and shut-down, and turns every widget event into a call of its
// handler.
#pragma once

#include <memory>

#include "core/instance_lock.h"
#include "ui/form1_window.h"
#include "ui/sealing_menu.h"

namespace tornelle {

class FirstPaintGate;
class FolderWatch;
class MessageDialogs;
class SystemClipboard;

class Form1 final : public Form1Window {
    Q_OBJECT
  public:
    // Builds the window and runs the start-up that its first frame shows;
    // the rest follows the first paint (finishStartup). The optional
    // ports replace the message boxes, the clock, the random source and the
    // file faults (the tests script them); the window does not own them. When another copy
    // runs on the folder, start-up stops before any file is touched, and
    // closing the window then saves nothing. So it does when the folder's
    // lock file cannot be used (a message has said why). `folderNote`, when
    // not empty, is told once the folder is this copy's (app/startup.h).
    explicit Form1(const Text& programFolder, Dialogs* dialogs = nullptr, Clock* clock = nullptr,
                   RandomSource* random = nullptr, FileFaults* faults = nullptr,
                   const Text& folderNote = {});
    ~Form1() override;

    AppState& state() { return state_; }
    Context& context() { return *ctx_; }
    bool folderInUse() const { return folderInUse_; }
    bool folderRefused() const { return folderRefused_; }
    // The start ended before the window showed (the passphrase was not
    // given): nothing was written, and closing saves nothing.
    bool startEnded() const { return startEnded_; }
    // The start-up steps that the first frame does not show (Form_Shown):
    // the window runs them just after its first paint, and drops any input
    // that comes before. Runs once; not after closing, nor when the start
    // stopped.
    void finishStartup();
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

  signals:
    // Just after the first paint, before the rest of start-up runs.
    void firstPainted();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void connectEvents();
    void showSetup();
    void showAddressList();

    // Declared first, so the folder is released only after everything else
    // of the program's own (the widgets go last, with the window).
    InstanceLock folderLock_;
    AppState state_;
    std::unique_ptr<MessageDialogs> ownDialogs_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<RandomSource> ownRandom_;
    std::unique_ptr<SystemClipboard> clipboard_;
    std::unique_ptr<Context> ctx_;
    std::unique_ptr<FirstPaintGate> firstPaint_;
    std::unique_ptr<FolderWatch> folderWatch_;
    bool startupFinished_ = false;
    bool unloaded_ = false;
    bool ending_ = false;
    bool folderInUse_ = false;
    bool folderRefused_ = false;
    bool startEnded_ = false;
    SealingActions sealingActions_{};
};

}  // namespace tornelle
