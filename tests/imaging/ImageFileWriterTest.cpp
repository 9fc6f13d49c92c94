// Bitmaps that any reader takes pixel for pixel, and saves that fail without leaving a partial
// file or touching an existing one.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QImageReader>

#include "ImagingTestSupport.h"
#include "imaging/WriterErrors.h"

namespace imaging::testing {
namespace {

// A buffer whose current page holds a frame with a recognisable pattern.
ComRef<IImageBuffer> BufferWith(int width, int height, int bitsPerPixel) {
    auto buffer = Create<IImageBuffer>(CLSID_ImageBuffer);
    auto pages = Query<IFramePages>(buffer);
    // PreparePages sizes the buffer's page before StorePages puts the frame in; the tests read
    // that frame back later through CurrentFrame.
    EXPECT_EQ(pages.Get()->PreparePages({width, height, bitsPerPixel}), S_OK);
    auto frame = std::make_shared<Frame>();
    frame->Reshape(width, height, bitsPerPixel);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Grey level for 8-bit frames: at x=3, y=2 it is (111 + 22) % 256 = 133, so
            // neighbouring pixels differ and a shifted or flipped row shows up.
            const int level = (x * 37 + y * 11) % 256;
            // For 1-bit frames, pixels with x + 2y divisible by 3 are set, most significant bit
            // first: x=10 lands in byte 1 under mask 0x80 >> 2 = 0x20. Bits are only ORed in, so
            // unset pixels keep what Reshape left.
            if (bitsPerPixel == 8) frame->Row(y)[x] = static_cast<std::uint8_t>(level);
            else if ((x + 2 * y) % 3 == 0) frame->Row(y)[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
        }
    }
    EXPECT_EQ(pages.Get()->StorePages({frame}), S_OK);
    return buffer;
}

std::int32_t ErrorOf(IImageFileWriter* writer) {
    // Starts at -1, so a GetErrorCode that leaves the value untouched matches none of the numbers
    // the tests expect.
    std::int32_t code = -1;
    EXPECT_EQ(writer->GetErrorCode(&code), S_OK);
    return code;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder) {
    // Hidden and system entries are listed too, so a dot-named temporary file left by a save still
    // shows up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own fixture, so every test starts with a fresh writer and an empty
        // scratch folder.
        ASSERT_TRUE(m_dir.isValid());
        m_writer = Create<IImageFileWriter>(CLSID_ImageFileWriter);
    }
    HRESULT SaveTo(const std::string& path, IImageBuffer* buffer) {
        // Only the name is checked here; the save's own result goes back to the caller, which
        // compares it with S_OK or a WriterFailure number.
        EXPECT_EQ(m_writer.Get()->SetFileName(Bstr(path)), S_OK);
        return m_writer.Get()->Save(buffer);
    }
    QTemporaryDir m_dir;
    ComRef<IImageFileWriter> m_writer;
};

TEST_F(WriterTest, BitmapsAtOddWidthsReadBackPixelExact) {
    for (const int bits : {8, 1}) {
        // None of these widths fills whole 4-byte rows at 8 bits or whole 32-bit rows at 1 bit, so
        // every case needs row padding, and at 1 bit a partly filled last byte.
        for (const int width : {1, 3, 5, 13, 33, 641}) {
            SCOPED_TRACE(::testing::Message() << bits << " bits, width " << width);
            const int height = 7;
            auto buffer = BufferWith(width, height, bits);
            const QString path = m_dir.filePath(QStringLiteral("page%1_%2.bmp").arg(bits).arg(width));
            ASSERT_EQ(SaveTo(path.toStdString(), buffer.Get()), S_OK);
            EXPECT_EQ(ErrorOf(m_writer.Get()), 0);

            QImageReader reader(path);
            EXPECT_EQ(reader.format(), "bmp");
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(image.depth(), bits);
            ASSERT_EQ(image.size(), QSize(width, height));
            const FramePtr frame = CurrentFrame(buffer.Get());
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(qGray(image.pixel(x, y)), frame->Level(x, y)) << x << "," << y;
            // Rows are padded to 32 bits: width 13 gives (104 + 31) / 32 * 4 = 16 bytes at 8 bits
            // and (13 + 31) / 32 * 4 = 4 bytes at 1 bit.
            const int stride = (width * bits + 31) / 32 * 4;
            // The palette has 256 four-byte entries at 8 bits and 2 at 1 bit.
            const int palette = bits == 8 ? 256 * 4 : 2 * 4;
            // 54 is the file header plus the info header; width 13 at 8 bits makes 54 + 1024 + 16
            // * 7 = 1190 bytes.
            EXPECT_EQ(QFileInfo(path).size(), 54 + palette + stride * height) << "uncompressed, rows padded to 4";
        }
    }
}

TEST_F(WriterTest, ReplacesAnExistingFileAndClearsTheLastError) {
    const QString path = m_dir.filePath("page.bmp");
    WriteText(path, "an older file");
    auto empty = Create<IImageBuffer>(CLSID_ImageBuffer);
    // The bare buffer makes the save fail with number 5, and the file's old text must survive that
    // failure.
    EXPECT_EQ(SaveTo(path.toStdString(), empty.Get()), WriterFailure(5));
    EXPECT_EQ(ReadAll(path), QByteArray("an older file"));
    auto buffer = BufferWith(10, 4, 8);
    ASSERT_EQ(SaveTo(path.toStdString(), buffer.Get()), S_OK);
    // A later good save must both replace the file and bring the error code back to 0.
    EXPECT_EQ(ErrorOf(m_writer.Get()), 0);
    EXPECT_TRUE(ReadAll(path).startsWith("BM"));
    // Only the target remains, so the replacement left no temporary file beside it.
    EXPECT_EQ(Entries(m_dir.path()), QStringList{"page.bmp"});
}

struct FailedSave {
    const char* name;
    std::string path;  // "@" stands for the scratch folder
    // False gives a buffer with no prepared or stored page.
    bool preparedBuffer;
    WriterError error;
};
// Names each case in gtest's output instead of a byte dump.
void PrintTo(const FailedSave& c, std::ostream* out) { *out << c.name; }

class FailedSaveTest : public WriterTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, HasItsNumberAndLeavesNothingBehind) {
    const FailedSave& c = GetParam();
    // Both are made before the snapshot: TargetIsFolder points at sub, FileAsFolder uses keep.bmp
    // as a folder, and EmptyPage targets keep.bmp, whose text must survive.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("sub"));
    WriteText(m_dir.filePath("keep.bmp"), "keep me");
    const QStringList before = Entries(m_dir.path());
    std::string path = c.path;
    // "@/absent/page.bmp" becomes the scratch path followed by "/absent/page.bmp"; "/dev/full" and
    // the empty name pass unchanged.
    if (path.starts_with('@')) path = m_dir.path().toStdString() + path.substr(1);
    auto buffer = c.preparedBuffer ? BufferWith(16, 8, 8) : Create<IImageBuffer>(CLSID_ImageBuffer);

    // The save's result and the recorded error code must carry the same number.
    EXPECT_EQ(SaveTo(path, buffer.Get()), WriterFailure(static_cast<std::int32_t>(c.error)));
    EXPECT_EQ(ErrorOf(m_writer.Get()), static_cast<std::int32_t>(c.error));
    EXPECT_EQ(Entries(m_dir.path()), before) << "no partial or temporary file";
    // A refused save onto sub must not write inside it either.
    EXPECT_TRUE(Entries(m_dir.filePath("sub")).isEmpty());
    EXPECT_EQ(ReadAll(m_dir.filePath("keep.bmp")), QByteArray("keep me"));
}

// The lambda makes each case's name the test-name suffix, such as DiskFull; that case uses
// /dev/full, the Linux device whose writes fail for lack of space.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSaveTest,
    ::testing::Values(FailedSave{"NoFileName", "", true, WriterError::NoFileName},
                      FailedSave{"MissingFolder", "@/absent/page.bmp", true, WriterError::FolderMissing},
                      FailedSave{"FileAsFolder", "@/keep.bmp/page.bmp", true, WriterError::FolderMissing},
                      FailedSave{"TargetIsFolder", "@/sub", true, WriterError::TargetIsFolder},
                      FailedSave{"DiskFull", "/dev/full", true, WriterError::DiskFull},
                      FailedSave{"EmptyPage", "@/keep.bmp", false, WriterError::EmptyPage}),
    [](const ::testing::TestParamInfo<FailedSave>& p) { return std::string(p.param.name); });

// A disk named as the target is refused before anything is opened: written straight onto, it would
// lose what it holds. The node made here has a device number nothing answers to, so a writer that
// opened it would fail with another number (WriteFailed) instead of BadFileName.
TEST_F(WriterTest, RefusesADiskOrAPipeAsTheTarget) {
    const QString pipe = m_dir.filePath("pipe.bmp");
    // Opening a FIFO for writing blocks until a reader appears, so this save only returns if the
    // writer refuses the name without opening it.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    auto buffer = BufferWith(8, 8, 8);
    EXPECT_EQ(SaveTo(pipe.toStdString(), buffer.Get()), WriterFailure(static_cast<std::int32_t>(WriterError::BadFileName)));

    const QString disk = m_dir.filePath("disk.bmp");
    // Without root, mknod fails and the rest is skipped; the pipe check above has already run.
    if (::mknod(disk.toLocal8Bit().constData(), S_IFBLK | 0600, makedev(240, 77)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    EXPECT_EQ(SaveTo(disk.toStdString(), buffer.Get()), WriterFailure(static_cast<std::int32_t>(WriterError::BadFileName)));
    EXPECT_EQ(ErrorOf(m_writer.Get()), static_cast<std::int32_t>(WriterError::BadFileName));
}

TEST_F(WriterTest, RefusesAMissingBufferAndANameWithANul) {
    // A null buffer returns E_POINTER, not a WriterFailure number, but still records NoBuffer as
    // the error code.
    EXPECT_EQ(SaveTo(m_dir.filePath("a.bmp").toStdString(), nullptr), E_POINTER);
    EXPECT_EQ(ErrorOf(m_writer.Get()), static_cast<std::int32_t>(WriterError::NoBuffer));
    // The explicit length 7 keeps the embedded NUL; built from the literal alone, the string would
    // stop after "a".
    const std::wstring withNul(L"a\0b.bmp", 7);
    EXPECT_EQ(m_writer.Get()->SetFileName(Bstr(withNul)), E_INVALIDARG);
    auto buffer = BufferWith(4, 4, 8);
    // The refused name does not fall back to the a.bmp set before: the save fails as BadFileName.
    EXPECT_EQ(m_writer.Get()->Save(buffer.Get()), WriterFailure(static_cast<std::int32_t>(WriterError::BadFileName)));
}

// Root writes into any folder, so as root the save runs in a child process that has given up its
// privileges, as an operator's session would be.
TEST_F(WriterTest, FolderWithoutWritePermissionRefusesTheSave) {
    const QString folder = m_dir.filePath("locked");
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("locked"));
    const QString existing = folder + "/page.bmp";
    WriteText(existing, "keep me");
    // The file itself is writable by everyone, so the refusal has to come from the read-only
    // folder around it.
    ASSERT_TRUE(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadOther | QFileDevice::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Others may search the scratch folder, so an unprivileged child can still reach the locked
    // folder.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                        QFileDevice::ExeOther));
    auto buffer = BufferWith(16, 8, 8);
    // Returns a bool instead of asserting, because failures recorded in a forked child never reach
    // the parent; the exit status carries the result. Both saves must fail with number 8.
    const auto attempt = [&] {
        const HRESULT overwrite = SaveTo(existing.toStdString(), buffer.Get());
        const std::int32_t overwriteError = ErrorOf(m_writer.Get());
        const HRESULT fresh = SaveTo((folder + "/new.bmp").toStdString(), buffer.Get());
        const std::int32_t freshError = ErrorOf(m_writer.Get());
        return overwrite == WriterFailure(8) && overwriteError == 8 && fresh == WriterFailure(8) && freshError == 8;
    };

    if (::geteuid() != 0) {
        EXPECT_TRUE(attempt());
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is dropped before the user, since after setuid the process may no longer
            // change its group. _exit ends the child without running atexit handlers or static
            // destructors.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            ::_exit(attempt() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Exit status 2 means privileges could not be dropped, which is treated as a skip, not a
        // failure.
        if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot give up root privileges here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save was not refused with the permission number";
    }
    // Checked in both branches: the existing file keeps its text and no new file appeared.
    EXPECT_EQ(ReadAll(existing), QByteArray("keep me"));
    EXPECT_EQ(Entries(folder), QStringList{"page.bmp"});
    // Owner write is restored so QTemporaryDir can remove the folder's contents at teardown.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace imaging::testing
