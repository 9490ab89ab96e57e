// What a window does just after its first paint, with no input reaching
// the window before: the work that its first frame does not show.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tornelle {

// Watches every widget of `window`; once the first paint of the window is
// done, opens and runs `afterFirstPaint`. Until it opens, the window's
// keys, clicks and other input are dropped, so no handler runs before that
// work.
class FirstPaintGate final : public QObject {
  public:
    FirstPaintGate(QWidget& window, std::function<void()> afterFirstPaint);
    ~FirstPaintGate() override;
    // Lets input through from now on; the work is no longer run.
    void open();
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    std::function<void()> afterFirstPaint_;
    bool open_ = false;
    bool painted_ = false;
};

}  // namespace tornelle
