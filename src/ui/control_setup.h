// Names and places a control of a window: its object name (the control's
// name, for UI automation), its accessible name and its geometry.
#pragma once

#include <QRect>
#include <QString>

namespace tornelle {

template <typename W>
W* control(W* widget, const QString& name, const QString& accessibleName, const QRect& place) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    widget->setGeometry(place);
    return widget;
}

}  // namespace tornelle
