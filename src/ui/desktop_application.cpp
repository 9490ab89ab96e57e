#include "ui/desktop_application.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tornelle {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

// What Qt says while the application is being made.
std::vector<HeldMessage>* heldMessages = nullptr;

// The window system's own words (its category is qt.qpa...), such as
// "could not connect to display :1", rather than the closing advice to
// reinstall the program.
QString windowSystemReason() {
    for (const HeldMessage& held : *heldMessages) {
        if (held.category.startsWith("qt.qpa")) return held.text.simplified();
    }
    return QString();
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages->push_back({type, QByteArray(context.category), QByteArray(context.file),
                                 QByteArray(context.function), context.line, text});
        return;
    }
    const QString reason = windowSystemReason();
    const QString line = QStringLiteral(
                             "tornelle: needs a graphical desktop, and none could be "
                             "opened") +
                         (reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason)) +
                         u'\n';
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> makeDesktopApplication(int& argc, char** argv) {
    std::vector<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(holdOrEnd);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return app;
}

}  // namespace tornelle
