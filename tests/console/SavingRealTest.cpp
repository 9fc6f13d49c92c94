// Saving with the real writer: the four files are the four pages, pixel for pixel, and a save the
// writer refuses is reported with its own number and leaves no file behind.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "imaging/Frame.h"
#include "tests/console/RealConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The console's image buffer, reached the way a derived dialog may reach a protected member.
struct BufferOf : CQuadrellDlg {
    static IImageBuffer* Get(CQuadrellDlg& dialog) { return (dialog.*(&BufferOf::m_buffer)).Get(); }
};

// The frames of the four pages as they stand now; page 0 is current again afterwards.
std::vector<imaging::FramePtr> Pages(CQuadrellDlg& dialog) {
    IImageBuffer* buffer = BufferOf::Get(dialog);
    imaging::IFramePages* pages = nullptr;
    EXPECT_EQ(buffer->QueryInterface(imaging::IFramePages::kIid, reinterpret_cast<void**>(&pages)), S_OK);
    std::vector<imaging::FramePtr> frames;
    if (pages == nullptr) return frames;
    for (std::int32_t page = 0; page < 4; ++page) {
        buffer->SelectPage(page);
        frames.push_back(pages->CurrentFrame());
    }
    buffer->SelectPage(0);
    pages->Release();
    return frames;
}

// Root writes anywhere; without these two capabilities in its effective set the folder's
// permissions apply to it as to anybody. They stay permitted and come back at the end of the scope.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, reduced);
    }
    ~WithoutPermissionOverride() { syscall(SYS_capset, &m_header, m_saved); }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
};

// Whether a file can be made in the folder (tried, and removed again when it could).
bool CanCreateIn(const std::string& folder) {
    const std::string probe = folder + "/probe";
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (file < 0) return false;
    close(file);
    unlink(probe.c_str());
    return true;
}

// Files may not grow beyond a few kilobytes, as on a disk that fills up: writing past the limit fails
// with EFBIG instead of raising SIGXFSZ.
class WithFileSizeLimit {
public:
    explicit WithFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~WithFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_previousHandler);
    }
    WithFileSizeLimit(const WithFileSizeLimit&) = delete;
    WithFileSizeLimit& operator=(const WithFileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    sighandler_t m_previousHandler = SIG_DFL;
};

class SavingRealTest : public RealConsoleTest {
protected:
    void Run(std::function<void(CQuadrellDlg&)> actions, const std::vector<ModalScript::Step>& answers) {
        script.Then(Agree()).Then(TypePath(SamplePath("default.ini"))).Then(Drive(std::move(actions)));
        for (const ModalScript::Step& answer : answers) script.Then(answer);
        CQuadrellDlg dialog;
        theApp.m_pMainWnd = &dialog;
        dialog.DoModal();
        theApp.m_pMainWnd = nullptr;
        EXPECT_FALSE(script.AnyUnexpected());
        EXPECT_EQ(script.StepsLeft(), 0u);
    }
    std::string PathOf(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }

    QTemporaryDir folder;
};

TEST_F(SavingRealTest, FourFilesAfterAGrabAreTheFourPagesPixelForPixel) {
    std::vector<imaging::FramePtr> frames;
    Run([&](CQuadrellDlg& dialog) {
        Click(dialog, IDC_GRAB);
        frames = Pages(dialog);
        Click(dialog, IDC_SAVE_IMAGE);
    }, {ChooseFile(PathOf("0.bmp")), ChooseFile(PathOf("1")), ChooseFile(PathOf("2.bmp")), ChooseFile(PathOf("3.bmp"))});
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_THAT(script.Boxes(), IsEmpty());

    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        const imaging::Frame& frame = *frames[static_cast<std::size_t>(page)];
        ASSERT_GT(frame.number, 0u);  // captured, not a blank page
        QImageReader reader(QString::fromStdString(PathOf(std::to_string(page) + ".bmp")));
        EXPECT_EQ(reader.format(), "bmp");
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        ASSERT_EQ(image.size(), QSize(frame.width, frame.height));
        EXPECT_TRUE(image.isGrayscale());
        int wrong = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) wrong += qGray(image.pixel(x, y)) == frame.Level(x, y) ? 0 : 1;
        EXPECT_EQ(wrong, 0);
    }
    // The four pages are four different inputs, so a mixed-up page could not pass the comparison.
    for (int page = 1; page < 4; ++page) EXPECT_NE(frames[0]->bits, frames[static_cast<std::size_t>(page)]->bits);
}

TEST_F(SavingRealTest, ARefusedSaveShowsTheWritersNumberAndLeavesNothingBehind) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
    const QString locked = QString::fromStdString(PathOf("locked"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    // Root writes anywhere, so the locked folder is made to count by taking the permission override
    // out of root's effective capabilities for the time of the save.
    auto pressLocked = [this](CQuadrellDlg& dialog) {
        WithoutPermissionOverride asAnybody;
        ASSERT_FALSE(CanCreateIn(PathOf("locked"))) << "the locked folder is still writable";
        Click(dialog, IDC_SAVE_IMAGE);
    };
    auto pressNearlyFull = [](CQuadrellDlg& dialog) {
        WithFileSizeLimit nearlyFull(4096);
        Click(dialog, IDC_SAVE_IMAGE);
    };
    struct Case {
        const char* name;
        std::string target;
        std::function<void(CQuadrellDlg&)> press;
        int number;  // the writer's own
    };
    const Case cases[] = {
        {"folder without write permission", PathOf("locked/page.bmp"), pressLocked, 8},
        {"disk full halfway through the file", PathOf("full.bmp"), pressNearlyFull, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t seen = script.Seen().size();
        Run(c.press, {ChooseFile(c.target), PressOk()});
        ASSERT_EQ(script.Seen().size(), seen + 5);  // terms, configuration, main dialog, one file dialog, the box
        EXPECT_EQ(script.Seen().back().text, "保存に失敗しました。err_no = " + std::to_string(c.number));
        EXPECT_EQ(script.Seen().back().caption, "エラー");
    }
    EXPECT_THAT(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), IsEmpty());
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                ElementsAre("locked"));
}

}  // namespace
}  // namespace testing_support
