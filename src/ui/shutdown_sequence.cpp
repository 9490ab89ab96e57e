/*
 * Ends the program in 10 ms timer steps after request(): each step cancels the active modal box
 * or, with none open, closes the window, until it reports itself unloaded.
 */
#include "ui/shutdown_sequence.h"

#include <QApplication>
#include <QDialog>

namespace tornelle {

ShutdownSequence::ShutdownSequence() {
    connect(&timer_, &QTimer::timeout, this, &ShutdownSequence::step);
    timer_.setInterval(10);
}

void ShutdownSequence::request() {
    requested_ = true;
    timer_.start();
}

void ShutdownSequence::step() {
    if (QWidget* box = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(box)) {
            dialog->reject();
        } else {
            box->close();
        }
        // The next step looks again, after this box's handler has had time to return.
        return;
    }
    if (!window_) return;
    if (window_->unloaded()) {
        timer_.stop();
        return;
    }
    window_->closeForEnding();
}

}  // namespace tornelle
