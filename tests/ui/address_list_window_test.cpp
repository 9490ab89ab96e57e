// Address lists through the real window: the sample of a first start, and
// "住所リストを作る…" in the Add field's context menu with its dialog.
// A write fails by the file faults, and by a backup name taken by a folder;
// on Linux also by a full disk and a read-only folder (a file-size limit,
// modes and the immutable flag), which Windows has not.
#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

#include "address_list_script.h"
#include "core/cp932.h"
#include "core/os_random.h"
#include "generators/postal_codes.h"
#include "started_form.h"
#include "support/postal_data.h"
#include "ui/address_list_dialog.h"

namespace tornelle::test {
namespace {

const Text ReplaceQuestion =
    u"住所リスト(yubin.dat)を新しく作り直します。\r\n"
    u"今の住所リストはyubin.dat.bakとして残します。よろしいですか？";
const Text Written = u"住所リスト(yubin.dat)に301件の住所を書き込みました。";
const Text WriteFailed =
    u"住所リスト(yubin.dat)を書き込めませんでした。\r\n住所リストは前のままです。";
const std::string OldList = "\"〒100-0001 東京都千代田区千代田\"\r\n";

std::set<Text> prefecturesOf(int first, int last) {
    std::set<Text> names;
    for (int i = first; i <= last; ++i) names.emplace(Prefectures[static_cast<std::size_t>(i)]);
    return names;
}

void chooseRegion(AddressListDialog& dialog, int region) {
    dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(region);
}

void click(AddressListDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

std::vector<bool> ticks(AddressListDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("List1");
    std::vector<bool> ticked;
    for (int i = 0; i < list->count(); ++i)
        ticked.push_back(list->item(i)->checkState() == Qt::Checked);
    return ticked;
}

bool buttonsShown(StartedForm& s) {
    return s.find<QPushButton>("Command1_6")->isVisible() &&
           s.find<QPushButton>("Command1_7")->isVisible();
}

TEST(AddressListWindow, AFirstStartHasRealAddressesForAdd) {
    OsRandomSource random;
    StartedForm s;
    s.random = &random;
    s.startAndShow();
    ASSERT_TRUE(buttonsShown(s));
    const std::string bytes = s.dir.read("yubin.dat");
    expectRealList(bytes, prefecturesOf(0, 46));
    const std::vector<Text> lines = listLines(bytes);
    const std::set<Text> list(lines.begin(), lines.end());

    const QRegularExpression shape(QStringLiteral("^(〒\\d{3}-\\d{4} \\S+?)(\\d[\\d-]*)$"));
    for (int i = 0; i < 10; ++i) {
        s.click("Command1_6");
        const QRegularExpressionMatch m = shape.match(toQt(s.field(Add)));
        ASSERT_TRUE(m.hasMatch()) << toUtf8(s.field(Add));
        EXPECT_EQ(list.count(fromQt(m.captured(1))), 1u) << toUtf8(s.field(Add));
    }
    s.click("Command1_7");
    EXPECT_TRUE(QRegularExpression("^\\d{3}-\\d{4}-\\d{4}$").match(toQt(s.field(Num))).hasMatch());
}

TEST(AddressListWindow, ARegionTicksItsPrefecturesAndMakesTheirList) {
    const struct {
        int region;
        int first, last;
    } cases[] = {{0, 0, 46},  {1, 0, 0},   {2, 1, 6},   {3, 7, 13}, {4, 14, 22},
                 {5, 23, 29}, {6, 30, 34}, {7, 35, 38}, {8, 39, 46}};
    OsRandomSource random;
    for (const auto& c : cases) {
        StartedForm s;
        s.random = &random;
        s.dir.write("data.dat", "");  // used before, and without a list
        s.startAndShow();
        ASSERT_FALSE(buttonsShown(s));
        withAddressListDialog(s, [&](AddressListDialog& dialog) {
            EXPECT_EQ(ticks(dialog), std::vector<bool>(47, true)) << "the whole country first";
            chooseRegion(dialog, c.region);
            std::vector<bool> expected(47, false);
            for (int i = c.first; i <= c.last; ++i) expected[static_cast<std::size_t>(i)] = true;
            EXPECT_EQ(ticks(dialog), expected) << c.region;
            click(dialog, "Command1");
        });
        EXPECT_TRUE(s.dialogs.questions.empty()) << "nothing to replace";
        EXPECT_EQ(s.dialogs.messages, std::vector<Text>{Written});
        expectRealList(s.dir.read("yubin.dat"), prefecturesOf(c.first, c.last));
        EXPECT_FALSE(s.dir.exists("yubin.dat.bak"));
        // Read at once: Add draws from the new list.
        EXPECT_TRUE(buttonsShown(s));
        EXPECT_EQ(s.state().AddCount, 301);
        EXPECT_EQ(listLines(s.dir.read("yubin.dat")).front(), s.state().AddList[0]);
    }
}

TEST(AddressListWindow, TickedPrefecturesAloneAndNoneIsRefused) {
    StartedForm s;
    s.dir.write("data.dat", "");
    s.startAndShow();
    withAddressListDialog(s, [&](AddressListDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("List1");
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
        click(dialog, "Command1");
        EXPECT_EQ(s.dialogs.messages, std::vector<Text>{u"都道府県を選んでください。"});
        EXPECT_FALSE(s.dir.exists("yubin.dat"));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another choice";
        list->item(12)->setCheckState(Qt::Checked);  // 東京都
        list->item(46)->setCheckState(Qt::Checked);  // 沖縄県
        click(dialog, "Command1");
    });
    expectRealList(s.dir.read("yubin.dat"), {u"東京都", u"沖縄県"});
}

// The region box shows what the ticks make up: a region when they are
// exactly its prefectures, else "選んだ都道府県", which keeps the ticks.
TEST(AddressListWindow, TheRegionBoxFollowsTheTicks) {
    // clang-format off
    const struct {
        int region;                      // chosen first
        std::vector<int> ticked, cleared;  // then by hand
        const char16_t* shown;
    } cases[] = {
        {1, {2},          {},  u"選んだ都道府県"},  // 北海道, then 岩手県
        {0, {},           {12}, u"選んだ都道府県"},
        {1, {1, 2, 3, 4, 5, 6}, {0}, u"東北"},
        {2, {0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
             28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46}, {},
         u"全国"},
        {8, {},           {39, 40, 41, 42, 43, 44, 45, 46}, u"選んだ都道府県"},
    };
    // clang-format on
    for (const auto& c : cases) {
        StartedForm s;
        s.dir.write("data.dat", "");
        s.startAndShow();
        withAddressListDialog(s, [&](AddressListDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("List1");
            auto* regions = dialog.findChild<QComboBox*>("Combo1");
            EXPECT_EQ(regions->currentText(), u"全国"_qs);
            chooseRegion(dialog, c.region);
            for (int i : c.ticked) list->item(i)->setCheckState(Qt::Checked);
            for (int i : c.cleared) list->item(i)->setCheckState(Qt::Unchecked);
            const std::vector<bool> byHand = ticks(dialog);
            EXPECT_EQ(regions->currentText(), QString::fromStdU16String(c.shown)) << c.region;
            EXPECT_EQ(ticks(dialog), byHand) << "showing the region changes no tick";
            // Choosing it again keeps the ticks; a region ticks its own.
            regions->setCurrentIndex(regions->count() - 1);
            EXPECT_EQ(ticks(dialog), byHand);
            chooseRegion(dialog, 1);
            EXPECT_EQ(ticks(dialog)[0], true);
            EXPECT_EQ(ticks(dialog)[1], false);
            EXPECT_EQ(regions->currentText(), u"北海道"_qs);
            click(dialog, "Command2");
        });
    }
}

TEST(AddressListWindow, ReplacingAsksFirstAndKeepsTheOldList) {
    const struct {
        const char* name;
        bool yes;
    } cases[] = {{"yes", true}, {"no", false}};
    for (const auto& c : cases) {
        StartedForm s;
        s.dir.write("data.dat", "");
        s.dir.write("yubin.dat", OldList);
        s.startAndShow();
        ASSERT_EQ(s.state().AddCount, 1);
        s.dialogs.answers = {c.yes};
        withAddressListDialog(s, [&](AddressListDialog& dialog) {
            click(dialog, "Command1");
            if (!c.yes) {
                EXPECT_TRUE(dialog.isVisible()) << "No goes back to the dialog";
                click(dialog, "Command2");
            }
        });
        EXPECT_EQ(s.dialogs.questions, std::vector<Text>{ReplaceQuestion}) << c.name;
        if (c.yes) {
            EXPECT_EQ(s.dir.read("yubin.dat.bak"), OldList);
            expectRealList(s.dir.read("yubin.dat"), prefecturesOf(0, 46));
            EXPECT_EQ(s.state().AddCount, 301);
            EXPECT_EQ(s.dialogs.messages, std::vector<Text>{Written});
        } else {
            EXPECT_EQ(s.dir.read("yubin.dat"), OldList);
            EXPECT_FALSE(s.dir.exists("yubin.dat.bak"));
            EXPECT_EQ(s.state().AddCount, 1);
            EXPECT_TRUE(s.dialogs.messages.empty());
        }
    }
}

TEST(AddressListWindow, CancelTouchesNothing) {
    StartedForm s;
    s.dir.write("data.dat", "");
    s.startAndShow();
    withAddressListDialog(s, [&](AddressListDialog& dialog) {
        chooseRegion(dialog, 3);
        click(dialog, "Command2");
    });
    EXPECT_FALSE(s.dir.exists("yubin.dat"));
    EXPECT_FALSE(buttonsShown(s));
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.dialogs.questions.empty());
}

enum class Fault { FullDisk, BackupNameTaken, ReadOnlyFolder, FailingBackup, FailingListWrite };

#ifndef _WIN32
bool canCreateIn(const TempDir& dir) {
    const std::filesystem::path probe = dir.file("probe");
    const bool created = static_cast<bool>(std::ofstream(probe));
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return created;
}

// The immutable flag, which stops root as well: root passes every file mode.
bool setImmutable(const TempDir& dir, bool on) {
    const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

#endif

// While it lives, writing the list fails as the fault says.
class FaultOn {
  public:
    FaultOn(Fault fault, const TempDir& dir, FailingFiles& files)
        : fault_(fault), dir_(dir), files_(files) {
        switch (fault) {
#ifdef _WIN32
            case Fault::FullDisk:
            case Fault::ReadOnlyFolder:
                break;
#else
            case Fault::FullDisk: {
                handler_ = std::signal(SIGXFSZ, SIG_IGN);
                ::getrlimit(RLIMIT_FSIZE, &limit_);
                rlimit small = limit_;
                small.rlim_cur = 1000;  // the list needs far more
                active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
                break;
            }
            case Fault::ReadOnlyFolder:
                ::chmod(dir.path().c_str(), 0500);
                if (::geteuid() == 0) immutable_ = setImmutable(dir, true);
                active_ = !canCreateIn(dir);
                break;
#endif
            case Fault::BackupNameTaken:
                dir.write("yubin.dat.bak/keep", "x");
                active_ = true;
                break;
            case Fault::FailingBackup:
                files.fail(FileStep::Write);
                active_ = true;
                break;
            case Fault::FailingListWrite:  // after the backup went through
                files.fail(FileStep::Write, 1);
                active_ = true;
                break;
        }
    }
    ~FaultOn() {
        files_.stop();
#ifndef _WIN32
        if (fault_ == Fault::FullDisk) {
            ::setrlimit(RLIMIT_FSIZE, &limit_);
            std::signal(SIGXFSZ, handler_);
        } else if (fault_ == Fault::ReadOnlyFolder) {
            if (immutable_) setImmutable(dir_, false);
            ::chmod(dir_.path().c_str(), 0700);
        }
#endif
    }
    FaultOn(const FaultOn&) = delete;
    FaultOn& operator=(const FaultOn&) = delete;
    bool active() const {
        return active_;
    }

  private:
    Fault fault_;
    const TempDir& dir_;
    FailingFiles& files_;
#ifndef _WIN32
    rlimit limit_{};
    void (*handler_)(int) = SIG_DFL;
    bool immutable_ = false;
#endif
    bool active_ = false;
};

TEST(AddressListWindow, AFailedWriteKeepsTheOldList) {
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {
#ifndef _WIN32
        {"full disk", Fault::FullDisk},
        {"read-only folder", Fault::ReadOnlyFolder},
#endif
        {"yubin.dat.bak is a folder", Fault::BackupNameTaken},
        {"the backup's write fails", Fault::FailingBackup},
        {"the list's write fails", Fault::FailingListWrite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForm s;
        s.dir.write("data.dat", "");
        s.dir.write("yubin.dat", OldList);
        s.startAndShow();
        s.dialogs.answers = {true};
        {
            FaultOn fault(c.fault, s.dir, s.files);
            if (!fault.active()) GTEST_SKIP() << "no way to make " << c.name << " here";
            withAddressListDialog(s, [&](AddressListDialog& dialog) {
                click(dialog, "Command1");
                EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
                click(dialog, "Command2");
            });
        }
        EXPECT_EQ(s.dialogs.messages, std::vector<Text>{WriteFailed});
        EXPECT_EQ(s.dir.read("yubin.dat"), OldList);
        EXPECT_EQ(s.state().AddCount, 1);
        EXPECT_TRUE(buttonsShown(s));
    }
}

}  // namespace
}  // namespace tornelle::test
