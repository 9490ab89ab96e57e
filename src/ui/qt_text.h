// Conversions between the program's texts and Qt's. Both are UTF-16, so
// these copy without re-encoding.
#pragma once

#include <QString>

#include "core/text.h"

namespace tornelle {

inline QString toQt(TextView text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text fromQt(const QString& text) {
    return text.toStdU16String();
}

// Qt's multi-line widgets break lines with "\n"; the procedures see CR LF.
inline QString toQtLines(TextView text) {
    QString qt = toQt(text);
    qt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return qt;
}

inline Text fromQtLines(QString text) {
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return fromQt(text);
}

}  // namespace tornelle
