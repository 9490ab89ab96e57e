// A folder whose files are sealed, for the window's tests of encryption:
// the passphrases, the records and secrets no file may hold in the clear,
// and the looks into the folder that check it.
#pragma once

#include <QPlainTextEdit>
#include <filesystem>
#include <map>

#include "core/sealed_file.h"
#include "list_menu.h"
#include "started_form.h"
#include "support/temp_dir.h"

namespace tornelle::test {

inline constexpr char Strong[] = "correct horse battery staple 2026";
inline constexpr char Other[] = "ein anderer Satz zum Entsperren 77";
inline const std::string WrongMessage = "パスフレーズが違うか、ファイルが壊れています。";

inline const Text Records =
    u"\"example.com\",\"taro\",\"p@ss-Secret1\",\"山田\",\"\",\"\",\"\",\"\",\"\"\r\n"
    u"\"銀行\",\"hanako\",\"パス秘密2\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
// Every text no file may hold in the clear once the files are sealed.
inline const std::vector<Text> Secrets = {u"p@ss-Secret1", u"パス秘密2", u"メモ秘密3",
                                          u"new-secret-4"};

inline Text memoOf(StartedForm& s) {
    return fromQtLines(s.find<QPlainTextEdit>("Text2")->toPlainText());
}

inline void writeMemo(StartedForm& s, TextView memo) {
    s.find<QPlainTextEdit>("Text2")->setPlainText(toQtLines(memo));
}

inline std::string utf16(TextView text, bool bigEndian) {
    std::string out;
    for (char16_t c : text) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xff);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// Every file under the folder, by path relative to it, with its bytes.
inline std::map<std::string, std::string> folderFiles(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = std::filesystem::relative(entry.path(), dir.path()).string();
        files[rel] = dir.read(rel);
    }
    return files;
}

inline void expectNothingInTheClear(const TempDir& dir) {
    for (const auto& [name, bytes] : folderFiles(dir)) {
        for (const Text& secret : Secrets) {
            for (const std::string& form :
                 {cp932(secret), toUtf8(secret), utf16(secret, false), utf16(secret, true)}) {
                EXPECT_EQ(bytes.find(form), std::string::npos)
                    << name << " holds " << toUtf8(secret);
            }
        }
    }
}

// The plain bytes of a sealed file, opened with the passphrase.
inline std::string opened(const std::string& sealed, const std::string& passphrase) {
    KeyDerivation derivation;
    EXPECT_EQ(readKeyDerivation(sealed, derivation), UnsealFailure::None);
    const auto key = SealKey::derive(passphrase, derivation);
    std::string plain;
    if (key) {
        EXPECT_EQ(key->open(sealed, plain), UnsealFailure::None);
    }
    return plain;
}

inline bool said(const StartedForm& s, const std::string& part) {
    for (const Text& message : s.dialogs.messages)
        if (toUtf8(message).find(part) != std::string::npos) return true;
    return false;
}

// Closes the window and starts a new one on the folder, with these
// passphrases for its boxes.
inline void restart(StartedForm& s, std::deque<std::string> passphrases) {
    s.form->close();
    s.form.reset();
    s.dialogs = WatchingDialogs();
    s.dialogs.passphrases = std::move(passphrases);
    s.startAndShow();
}

inline const QStringList PlainMenu = {u"CSVに書き出す…"_qs, u"データを暗号化…"_qs};
inline const QStringList SealedMenu = {u"CSVに書き出す…"_qs, u"パスフレーズを変更…"_qs,
                                       u"暗号化をやめる…"_qs};

// Two sites in data.dat and a secret in the memo, then encryption turned
// on with the strong passphrase.
inline void startSealed(StartedForm& s) {
    s.dir.write("data.dat", cp932(Records));
    s.startAndShow();
    writeMemo(s, u"メモ秘密3\r\n二行目");
    s.dialogs.messages.clear();
    s.dialogs.passphrases = {Strong};
    ASSERT_EQ(clickListMenu(s, u"データを暗号化…"_qs), PlainMenu);
    ASSERT_TRUE(s.dir.exists("data.enc"));
}

}  // namespace tornelle::test
