/*
 * Registers the embedded resource, then reads the postal text through its resource path; a failed
 * registration or open gives an empty string.
 */
#include "ui/postal_data.h"

#include <QFile>
#include <QResource>

namespace tornelle {

// The resource file that the build embeds (src/ui/CMakeLists.txt).
extern const unsigned char PostalCodesResource[];

namespace {

bool registerPostalCodes() {
    // The static keeps the first result, so a failed registration is not tried again.
    static const bool registered = QResource::registerResource(PostalCodesResource);
    return registered;
}

}  // namespace

std::string postalCodeData() {
    if (!registerPostalCodes()) return {};
    QFile file(QStringLiteral(":/postal/postal_codes.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tornelle
