#include "ui/platform_ports.h"

#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "ui/passphrase_dialog.h"
#include "ui/qt_text.h"

namespace tornelle {
namespace {

const QString Title = QStringLiteral("Tornelle");
const QString SecretHintFormat = QStringLiteral("x-kde-passwordManagerHint");

void writeToStandardError(const Text& message) {
    std::fprintf(stderr, "Tornelle: %s\n", toQtLines(message).toLocal8Bit().constData());
}

}  // namespace

QWidget* MessageDialogs::parent() const {
    return owner_ && owner_->isVisible() ? owner_ : nullptr;
}

void MessageDialogs::inform(const Text& message) {
    if (noBoxes_) return writeToStandardError(message);
    QMessageBox box(QMessageBox::NoIcon, Title, toQtLines(message), QMessageBox::NoButton,
                    parent());
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool MessageDialogs::ask(const Text& question, Answer enter) {
    if (noBoxes_) {
        writeToStandardError(question);
        return false;
    }
    QMessageBox box(QMessageBox::NoIcon, Title, toQtLines(question), QMessageBox::NoButton,
                    parent());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(u"はい"_qs, QMessageBox::YesRole);
    QPushButton* no = box.addButton(u"いいえ"_qs, QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(u"キャンセル"_qs, QMessageBox::RejectRole);
    box.setDefaultButton(enter == Answer::Yes ? yes : no);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes;
}

Text MessageDialogs::input(const Text& prompt, const Text& defaultAnswer) {
    if (noBoxes_) return Text();
    QInputDialog box(parent());
    box.setWindowTitle(Title);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(toQtLines(prompt));
    box.setTextValue(toQt(defaultAnswer));
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(u"キャンセル"_qs);
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (box.exec() != QDialog::Accepted) return Text();
    return fromQt(box.textValue());
}

std::optional<SaveChoice> MessageDialogs::askSaveFile(const SaveQuestion& question) {
    if (noBoxes_) return std::nullopt;
    QStringList types;
    for (const Text& type : question.types) types << toQt(type);
    QFileDialog box(parent(), toQt(question.title));
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setNameFilters(types);
    box.setDefaultSuffix(toQt(question.suffix));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    box.setDirectory(folder);
    box.selectFile(toQt(question.suggestedName));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    // Qt hands '/' on every system; the messages name the file as the
    // system writes its paths.
    return SaveChoice{fromQt(QDir::toNativeSeparators(box.selectedFiles().first())),
                      std::max(0, static_cast<int>(types.indexOf(box.selectedNameFilter())))};
}

namespace {

std::unique_ptr<SecretBytes> askIn(PassphraseDialog::Kind kind, const Text& text, QWidget* parent) {
    PassphraseDialog box(kind, text, parent);
    box.exec();
    return box.takePassphrase();
}

}  // namespace

std::unique_ptr<SecretBytes> MessageDialogs::askPassphrase(const Text& prompt) {
    if (noBoxes_) return nullptr;
    return askIn(PassphraseDialog::Kind::Ask, prompt, parent());
}

std::unique_ptr<SecretBytes> MessageDialogs::askNewPassphrase(const Text& explanation) {
    if (noBoxes_) return nullptr;
    return askIn(PassphraseDialog::Kind::SetNew, explanation, parent());
}

SystemClipboard::SystemClipboard(Schedule schedule) : schedule_(std::move(schedule)) {
    if (!schedule_) {
        schedule_ = [this](int milliseconds, std::function<void()> task) {
            QTimer::singleShot(milliseconds, &timerOwner_, std::move(task));
        };
    }
}

void SystemClipboard::putSecretText(const Text& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    value_ = toQt(text);
    put_ = true;
    data->setText(value_);
    // Clipboard managers and histories leave such an entry out; the plain
    // text stays exactly what every program pastes.
    data->setData(SecretHintFormat, QByteArrayLiteral("secret"));
#ifdef Q_OS_WIN
    const QByteArray dwordZero(4, '\0');
    const auto windowsFormat = [](const char* name) {
        return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
            .arg(QLatin1String(name));
    };
    data->setData(windowsFormat("ExcludeClipboardContentFromMonitorProcessing"), dwordZero);
    data->setData(windowsFormat("CanIncludeInClipboardHistory"), dwordZero);
    data->setData(windowsFormat("CanUploadToCloudClipboard"), dwordZero);
#endif
    clipboard->setMimeData(data);
    // A later copy starts its own wait; this one then has nothing to do.
    const unsigned copy = ++generation_;
    schedule_(ForgetMilliseconds, [this, copy] {
        if (copy == generation_) forget();
    });
}

bool SystemClipboard::holdsOwnValue() const {
    if (!put_) return false;
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    return now && now->hasText() && now->text() == value_ &&
           now->data(SecretHintFormat) == QByteArrayLiteral("secret");
}

void SystemClipboard::forget() {
    // Whatever the user has copied since stays where it is.
    if (holdsOwnValue()) QGuiApplication::clipboard()->clear();
    put_ = false;
    value_.clear();
}

Date SystemClock::today() {
    const QDate date = QDate::currentDate();
    return Date{date.year(), date.month(), date.day()};
}

DateTime SystemClock::now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return DateTime{
        {date.year(), date.month(), date.day()}, time.hour(), time.minute(), time.second()};
}

// The Japanese system's forms whatever the locale: the stamp is stored in
// data.dat, which other copies of the program read, and the window speaks
// Japanese anyway. QDate's and QTime's format strings use no locale.
Text SystemClock::shortDateText() {
    return fromQt(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

// The date and the time to the second ("2026/12/22 3:02:07"): the backup
// question says the times match to the second.
Text SystemClock::dateTimeText(std::int64_t secondsSinceEpoch) {
    return fromQt(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch)
                      .toString(QStringLiteral("yyyy/MM/dd H:mm:ss")));
}

std::uint64_t SystemClock::reading() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

void SystemClock::pause(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

}  // namespace tornelle
