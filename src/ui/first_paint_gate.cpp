#include "ui/first_paint_gate.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tornelle {
namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

FirstPaintGate::FirstPaintGate(QWidget& window, std::function<void()> afterFirstPaint)
    : window_(window), afterFirstPaint_(std::move(afterFirstPaint)) {
    qApp->installEventFilter(this);
}

FirstPaintGate::~FirstPaintGate() {
    open();
}

void FirstPaintGate::open() {
    if (open_) return;
    open_ = true;
    qApp->removeEventFilter(this);
}

bool FirstPaintGate::eventFilter(QObject* watched, QEvent* event) {
    if (open_ || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &window_)
        return false;
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // Queued behind the rest of this paint, which covers every widget of
        // the window's backing store, and its flush to the screen.
        QTimer::singleShot(0, this, [this] {
            if (open_) return;
            open();
            afterFirstPaint_();
        });
        return false;
    }
    // A key taken here is taken from the window's shortcuts too.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return isInput(event->type());
}

}  // namespace tornelle
