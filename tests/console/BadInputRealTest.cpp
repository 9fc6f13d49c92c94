// What an operator or a file can bring that the console cannot use, with the real components: every
// bad configuration and every refused save gives a clear box, and the console goes on working.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <fstream>

#include "console/ConfigFileDlg.h"
#include "imaging/DeviceErrors.h"
#include "imaging/WriterErrors.h"
#include "tests/console/RealConsoleFixture.h"

namespace testing_support {
namespace {

using imaging::DeviceError;
using imaging::WriterError;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Matcher;

constexpr const char* kOpenFailed = "ビデオデバイスのオープンに失敗しました｡";

// A board section that opens; each malformed file spoils it by one line.
constexpr const char* kBoard = "[board]\nwidth = 64\nheight = 48\ninputs = 8\n";

// Bytes read by this process so far, from the kernel's own count.
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// The configuration dialog: the path put into its edit as a whole, then OK.
ModalScript::Step PutPath(const std::string& path) {
    return [path](platform::ModalWindow& window) {
        auto* edit = window.Window()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromStdString(path));
        window.Press(IDOK);
    };
}

// The configuration dialog left with its close box after Browse had confirmed `bytes`: set-up goes
// on with that path. Bytes that are no text in the locale cannot be typed, only chosen.
ModalScript::Step BrowsedThenClosed(const std::string& bytes) {
    return [bytes](platform::ModalWindow& window) {
        auto* dialog = dynamic_cast<CConfigFileDlg*>(window.Dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->m_strPath = CString(bytes);
        window.Close();
    };
}

// A save dialog: a full path typed into its name field, then Save. `accepted` false: the dialog is
// expected to stay open.
ModalScript::Step TypeFileName(const std::string& path, bool accepted = true) {
    return [path, accepted](platform::ModalWindow& window) {
        auto* dialog = qobject_cast<QFileDialog*>(window.Window());
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        EXPECT_EQ(window.HasEnded(), accepted) << path;
    };
}

class BadInputRealTest : public RealConsoleTest {
protected:
    void SetUp() override {
        RealConsoleTest::SetUp();
        // The simulated board needs no settling time after opening.
        m_previousSleep = platform::SetSleepHook([](DWORD) {});
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { platform::SetSleepHook(std::move(m_previousSleep)); }

    std::string PathOf(const std::string& name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The console afterwards: a good configuration opens and Grab captures without a box.
    void ExpectUsable(CQuadrellDlg& dialog, std::size_t boxes) {
        CQuadrellDlgProbe probe(dialog);
        ASSERT_TRUE(probe.Opened());
        dialog.SetDlgItemText(IDC_ELAPSED, "");
        Click(dialog, IDC_GRAB);
        EXPECT_THAT(Text(dialog, IDC_ELAPSED), ::testing::EndsWith("ms"));
        EXPECT_EQ(script.Boxes().size(), boxes);
    }

    QTemporaryDir folder;

private:
    platform::SleepHook m_previousSleep;
};

TEST_F(BadInputRealTest, AConfigurationTheBoardCannotUseIsRefusedWithABoxAndAGoodOneOpensAfter) {
    struct Case {
        const char* name;
        ModalScript::Step choose;
        Matcher<std::string> box;
        int deviceError;  // -1: the device is never asked
    };
    const std::string longLine = "; " + std::string(200, 'x') + "\n";
    std::string longPath = folder.path().toStdString();
    while (longPath.size() <= 4096) longPath += "/" + std::string(200, 'd');
    longPath += "/board.ini";

    const std::string huge = PathOf("huge.ini");
    {
        QFile file(QString::fromStdString(huge));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(::ftruncate(file.handle(), 200LL * 1024 * 1024), 0);  // sparse: no disk used
    }
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);

    const Case cases[] = {
        {"a folder", PutPath(folder.path().toStdString()), Matcher<std::string>(kOpenFailed),
         static_cast<int>(DeviceError::ConfigUnreadable)},
        {"a missing file", PutPath(PathOf("none.ini")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigNotFound)},
        {"an empty file", PutPath(Write("empty.ini", "")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigEmpty)},
        {"only comments", PutPath(Write("comments.ini", "; nothing\n# here\n\n")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigEmpty)},
        {"a binary file", PutPath(Write("binary.ini", binary)), kOpenFailed,
         static_cast<int>(DeviceError::ConfigSyntax)},
        {"200 MB", PutPath(huge), kOpenFailed, static_cast<int>(DeviceError::ConfigTooLarge)},
        {"an endless device", PutPath("/dev/zero"), kOpenFailed,
         static_cast<int>(DeviceError::ConfigTooLarge)},
        {"a path beyond the system's limit", PutPath(longPath), kOpenFailed,
         static_cast<int>(DeviceError::ConfigUnreadable)},
        {"bytes that are no text", BrowsedThenClosed(folder.path().toStdString() + "/\xff.ini"),
         AllOf(HasSubstr("ComponentString"), HasSubstr("0x80070459")), -1},

        // One malformed line of each kind.
        {"words", PutPath(Write("words.ini", std::string(kBoard) + "just some words\n")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigSyntax)},
        {"an unclosed section", PutPath(Write("unclosed.ini", std::string(kBoard) + "[initial\n")),
         kOpenFailed, static_cast<int>(DeviceError::ConfigSyntax)},
        {"a line too long", PutPath(Write("long.ini", std::string(kBoard) + longLine)), kOpenFailed,
         static_cast<int>(DeviceError::ConfigSyntax)},
        {"an unknown section", PutPath(Write("section.ini", std::string(kBoard) + "[camera]\nlens = 1\n")),
         kOpenFailed, static_cast<int>(DeviceError::ConfigUnknownSection)},
        {"an input the board lacks",
         PutPath(Write("input.ini", std::string(kBoard) + "[input8]\nsource = pattern\n")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigUnknownSection)},
        {"an unknown key", PutPath(Write("key.ini", std::string(kBoard) + "colour = red\n")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigUnknownKey)},
        {"a key twice", PutPath(Write("twice.ini", std::string(kBoard) + "width = 64\n")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigUnknownKey)},
        {"not a number", PutPath(Write("nan.ini", std::string(kBoard) + "frame_rate = fast\n")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigBadValue)},
        {"out of range", PutPath(Write("range.ini", std::string(kBoard) + "[initial]\noffset = 300\n")),
         kOpenFailed, static_cast<int>(DeviceError::ConfigBadValue)},
        {"a width of zero", PutPath(Write("zero.ini", "[board]\nwidth = 0\nheight = 48\ninputs = 8\n")),
         kOpenFailed, static_cast<int>(DeviceError::ConfigBadSize)},
        {"an absurd height",
         PutPath(Write("tall.ini", "[board]\nwidth = 64\nheight = 99999999\ninputs = 8\n")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigBadSize)},
        {"a missing key", PutPath(Write("missing.ini", "[board]\nwidth = 64\ninputs = 8\n")), kOpenFailed,
         static_cast<int>(DeviceError::ConfigMissingKey)},
        {"a missing image folder",
         PutPath(Write("images.ini", std::string(kBoard) + "[input0]\nsource = images\nfolder = nowhere\n")),
         kOpenFailed, static_cast<int>(DeviceError::SourceFolderMissing)},
    };

    // Started with a good configuration; each bad one is chosen again over it, then the good one.
    script.Then(Agree()).Then(TypePath(SamplePath("default.ini")));
    long long readBeforeHuge = 0;
    long long readAfterHuge = 0;
    script.Then(Drive([&](CQuadrellDlg& dialog) {
        CQuadrellDlgProbe probe(dialog);
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            const std::size_t boxes = script.Boxes().size();
            const bool isHuge = std::string(test.name) == "200 MB";
            if (isHuge) readBeforeHuge = BytesRead();
            Click(dialog, IDC_RESELECT_CONFIG);
            if (isHuge) readAfterHuge = BytesRead();
            ASSERT_EQ(script.Boxes().size(), boxes + 1);
            EXPECT_THAT(script.Boxes().back(), test.box);
            EXPECT_EQ(script.Seen().back().caption, "エラー");
            EXPECT_FALSE(probe.Opened());
            EXPECT_FALSE(Enabled(dialog, IDC_GRAB));
            EXPECT_FALSE(Enabled(dialog, IDC_FREERUN));
            if (test.deviceError >= 0) {
                EXPECT_EQ(probe.DeviceError(), test.deviceError);
            }

            Click(dialog, IDC_RESELECT_CONFIG);
            ExpectUsable(dialog, boxes + 1);
        }
    }));
    for (const Case& test : cases)
        script.Then(test.choose).Then(PressOk()).Then(TypePath(SamplePath("default.ini")));
    RunWithScript();
    EXPECT_EQ(script.StepsLeft(), 0u);
    // Refused by its size: far less than the file was read.
    ASSERT_GE(readBeforeHuge, 0);
    EXPECT_LT(readAfterHuge - readBeforeHuge, 8LL * 1024 * 1024);
}

TEST_F(BadInputRealTest, ASaveTheWriterRefusesGivesItsNumberAndTheNextSaveWritesTheFile) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("shots"));
    // The operator's save dialog always adds ".bmp" to a name without one, so a full disk is
    // reached through a name that ends in it.
    ASSERT_EQ(::symlink("/dev/full", PathOf("full.bmp").c_str()), 0);
    struct Case {
        const char* name;
        std::string path;
        WriterError error;
    };
    const Case cases[] = {
        {"a missing folder", PathOf("missing/page.bmp"), WriterError::FolderMissing},
        // sysfs lets nobody create files, root included.
        {"a folder nobody may write in", "/sys/page.bmp", WriterError::PermissionDenied},
        {"a full disk", PathOf("full.bmp"), WriterError::DiskFull},
    };
    const std::string good = PathOf("good.bmp");
    const std::string inside = PathOf("shots/inside.bmp");

    script.Then(Agree()).Then(TypePath(SamplePath("default.ini"))).Then(Drive([&](CQuadrellDlg& dialog) {
        CQuadrellDlgProbe probe(dialog);
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            const std::size_t boxes = script.Boxes().size();
            Click(dialog, IDC_SAVE_IMAGE);
            ASSERT_EQ(script.Boxes().size(), boxes + 1);
            EXPECT_EQ(script.Boxes().back(),
                      "保存に失敗しました。err_no = " + std::to_string(static_cast<int>(test.error)));
            EXPECT_EQ(script.Seen().back().caption, "エラー");
            EXPECT_EQ(probe.WriterError(), static_cast<int>(test.error));

            QFile::remove(QString::fromStdString(good));
            Click(dialog, IDC_SAVE_IMAGE);
            const QImage saved(QString::fromStdString(good));
            EXPECT_EQ(saved.size(), QSize(640, 480));
            EXPECT_EQ(probe.WriterError(), 0);
            EXPECT_EQ(script.Boxes().size(), boxes + 1);
        }
        EXPECT_FALSE(QFileInfo::exists("/sys/page.bmp"));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(PathOf("missing"))));

        // A folder's name opens the folder in the dialog instead of being taken; a name typed
        // there is saved into it.
        const std::size_t boxes = script.Boxes().size();
        Click(dialog, IDC_SAVE_IMAGE);
        EXPECT_EQ(QImage(QString::fromStdString(inside)).size(), QSize(640, 480));
        EXPECT_EQ(script.Boxes().size(), boxes);
        EXPECT_TRUE(probe.Opened());
    }));
    for (const Case& test : cases) {
        script.Then(TypeFileName(test.path)).Then(PressOk());
        script.Then(TypeFileName(good)).Then(CancelFile()).Then(CancelFile()).Then(CancelFile());
    }
    script.Then(Inspect(
        [&](platform::ModalWindow& window) {
            TypeFileName(PathOf("shots"), false)(window);
            auto* dialog = qobject_cast<QFileDialog*>(window.Window());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->directory().absolutePath().toStdString(), PathOf("shots"));
        },
        TypeFileName("inside.bmp")));
    script.Then(CancelFile()).Then(CancelFile()).Then(CancelFile());
    RunWithScript();
    EXPECT_EQ(script.StepsLeft(), 0u);
}

}  // namespace
}  // namespace testing_support
