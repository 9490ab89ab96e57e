// A field caption: a bordered, right-aligned label that reports clicks and
// flashes red while its field is copied.
#pragma once

#include <QLabel>

#include "core/ports.h"

namespace tornelle {

class CaptionLabel final : public QLabel {
    Q_OBJECT
  public:
    CaptionLabel(const QString& text, QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

class LabelCaption final : public Caption {
  public:
    explicit LabelCaption(QLabel* label);
    void setHighlighted(bool highlighted) override;

  private:
    QLabel* label_;
};

}  // namespace tornelle
