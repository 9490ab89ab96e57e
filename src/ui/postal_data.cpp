#include "ui/postal_data.h"

#include <QFile>

// Resources of a static library are linked in only when named; named here,
// they are registered only when a list is made.
static void registerPostalCodes() {
    static const bool done = [] {
        Q_INIT_RESOURCE(postal_codes);
        return true;
    }();
    (void)done;
}

namespace tornelle {

std::string postalCodeData() {
    registerPostalCodes();
    QFile file(QStringLiteral(":/postal/postal_codes.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tornelle
