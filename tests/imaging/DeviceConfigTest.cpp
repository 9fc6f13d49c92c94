// Configuration files that must not open the device, each with its own number, and recovery once
// the file is fixed.
#include <unistd.h>

#include "ImagingTestSupport.h"
#include "imaging/CaptureDevice.h"
#include "imaging/DeviceErrors.h"

namespace imaging::testing {
namespace {

// Minimal valid board that most cases extend; OpensOnceTheFileIsFixed shows it opens on its own.
constexpr const char* kGoodBoard = "[board]\nwidth = 64\nheight = 48\ninputs = 8\n";

struct BadConfig {
    const char* name;
    std::string text;  // written to board.ini unless the case sets up something else
    DeviceError error;
};
void PrintTo(const BadConfig& c, std::ostream* out) { *out << c.name; }

class BadConfigTest : public ::testing::TestWithParam<BadConfig> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(BadConfigTest, FailsOpenWithItsNumber) {
    const BadConfig& c = GetParam();
    const QString path = m_dir.filePath("board.ini");
    std::string name = path.toStdString();
    const std::string caseName = c.name;
    // Four cases point the device at something other than a written board.ini: a path that does
    // not exist, an empty path, and the temporary folder itself.
    if (caseName == "Missing") {
        name = m_dir.filePath("absent.ini").toStdString();
    } else if (caseName == "NoPath") {
        name.clear();
    } else if (caseName == "Folder") {
        name = m_dir.path().toStdString();
    } else if (caseName == "TooLarge") {
        // A valid board followed by 70 KiB of blank lines, so only the file's size can be what
        // rejects it.
        WriteText(path, std::string(kGoodBoard) + std::string(70 * 1024, '\n'));
    } else {
        WriteText(path, c.text);
    }
    // The file is named .png but holds text, so the image source cannot decode it.
    if (caseName == "UnreadableImage") {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("pictures"));
        WriteText(m_dir.filePath("pictures/broken.png"), "this is not a picture");
    }
    // An existing but empty image folder fails with the same SourceFolderMissing as a folder that
    // was never created.
    if (caseName == "EmptyImageFolder") {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("pictures"));
    }

    auto device = Create<ICaptureDevice>(CLSID_CaptureDevice);
    // SetConfigFile accepts every name given here, even an empty one; all checking happens in
    // Open.
    ASSERT_EQ(device.Get()->SetConfigFile(Bstr(name)), S_OK);
    const HRESULT hr = device.Get()->Open();
    EXPECT_TRUE(FAILED(hr));
    std::int32_t code = 0;
    EXPECT_EQ(device.Get()->GetErrorCode(&code), S_OK);
    // The diagnostics text is printed on mismatch to show which check Open actually hit.
    EXPECT_EQ(code, static_cast<std::int32_t>(c.error)) << Query<IDeviceDiagnostics>(device).Get()->LastErrorText();
    auto buffer = Create<IImageBuffer>(CLSID_ImageBuffer);
    // A failed Open must leave the device closed, so a capture afterwards fails with 201 even on a
    // buffer never prepared.
    EXPECT_EQ(device.Get()->Capture(buffer.Get()), DeviceFailure(201)) << "a failed Open leaves the device closed";
}

// The folder pictures lies beside board.ini; only the UnreadableImage and EmptyImageFolder cases
// create it.
const std::string kImagesInput = "[input0]\nsource = images\nfolder = pictures\n";

// Binary passes an explicit length of 21 so the embedded NUL and the " 4\n" after it stay in the
// text; KeyTwice repeats width inside [board]; input sections are numbered from 0, so with 8
// inputs [input8] and [input15] are unknown even when empty; HugeWidth exceeds the 64-bit range
// yet counts as a size error, like 4097.
INSTANTIATE_TEST_SUITE_P(
    Files, BadConfigTest,
    ::testing::Values(
        BadConfig{"NoPath", "", DeviceError::NoConfigFile},
        BadConfig{"Missing", "", DeviceError::ConfigNotFound},
        BadConfig{"Folder", "", DeviceError::ConfigUnreadable},
        BadConfig{"TooLarge", "", DeviceError::ConfigTooLarge},
        BadConfig{"Empty", "", DeviceError::ConfigEmpty},
        BadConfig{"OnlyComments", "; nothing here\n# nor here\n\n", DeviceError::ConfigEmpty},
        BadConfig{"NotIni", "this is not a configuration\n", DeviceError::ConfigSyntax},
        BadConfig{"Binary", std::string("[board]\nwidth = 6\0 4\n", 21), DeviceError::ConfigSyntax},
        BadConfig{"LongLine", std::string(kGoodBoard) + "; " + std::string(300, 'x') + "\n", DeviceError::ConfigSyntax},
        BadConfig{"UnknownSection", std::string(kGoodBoard) + "[camera]\ngain = 1\n", DeviceError::ConfigUnknownSection},
        BadConfig{"EmptyUnknownSection", std::string(kGoodBoard) + "[camera]\n", DeviceError::ConfigUnknownSection},
        BadConfig{"EmptyInputSectionBeyondTheBoard", std::string(kGoodBoard) + "[input15]\n",
                  DeviceError::ConfigUnknownSection},
        BadConfig{"InputBeyondBoard", std::string(kGoodBoard) + "[input8]\nsource = pattern\n",
                  DeviceError::ConfigUnknownSection},
        BadConfig{"UnknownKey", std::string(kGoodBoard) + "depth = 8\n", DeviceError::ConfigUnknownKey},
        BadConfig{"KeyTwice", std::string(kGoodBoard) + "width = 32\n", DeviceError::ConfigUnknownKey},
        BadConfig{"OddInputs", "[board]\nwidth = 64\nheight = 48\ninputs = 3\n", DeviceError::ConfigBadValue},
        BadConfig{"TooManyInputs", "[board]\nwidth = 64\nheight = 48\ninputs = 18\n", DeviceError::ConfigBadValue},
        BadConfig{"RateNotNumber", std::string(kGoodBoard) + "frame_rate = fast\n", DeviceError::ConfigBadValue},
        BadConfig{"RateInfinite", std::string(kGoodBoard) + "frame_rate = inf\n", DeviceError::ConfigBadValue},
        BadConfig{"OffsetOutOfRange", std::string(kGoodBoard) + "[initial]\noffset = 200\n", DeviceError::ConfigBadValue},
        BadConfig{"WidthNotNumber", "[board]\nwidth = wide\nheight = 48\ninputs = 8\n", DeviceError::ConfigBadValue},
        BadConfig{"UnknownSource", std::string(kGoodBoard) + "[input1]\nsource = camera\n", DeviceError::ConfigBadValue},
        BadConfig{"ZeroWidth", "[board]\nwidth = 0\nheight = 48\ninputs = 8\n", DeviceError::ConfigBadSize},
        BadConfig{"NegativeHeight", "[board]\nwidth = 64\nheight = -48\ninputs = 8\n", DeviceError::ConfigBadSize},
        BadConfig{"HugeWidth", "[board]\nwidth = 99999999999999999999\nheight = 48\ninputs = 8\n",
                  DeviceError::ConfigBadSize},
        BadConfig{"BeyondLimit", "[board]\nwidth = 4097\nheight = 48\ninputs = 8\n", DeviceError::ConfigBadSize},
        BadConfig{"NoHeight", "[board]\nwidth = 64\ninputs = 8\n", DeviceError::ConfigMissingKey},
        BadConfig{"NoBoard", "[initial]\noffset = 0\n", DeviceError::ConfigMissingKey},
        BadConfig{"ImagesWithoutFolder", std::string(kGoodBoard) + "[input0]\nsource = images\n",
                  DeviceError::ConfigMissingKey},
        BadConfig{"MissingImageFolder", std::string(kGoodBoard) + kImagesInput, DeviceError::SourceFolderMissing},
        BadConfig{"EmptyImageFolder", std::string(kGoodBoard) + kImagesInput, DeviceError::SourceFolderMissing},
        BadConfig{"UnreadableImage", std::string(kGoodBoard) + kImagesInput, DeviceError::SourceImageUnreadable}),
    [](const ::testing::TestParamInfo<BadConfig>& p) { return std::string(p.param.name); });

TEST(DeviceConfigTest, NamesTheLineOfTheFirstError) {
    QTemporaryDir dir;
    const QString path = dir.filePath("board.ini");
    WriteText(path, "; a board\n[board]\nwidth = 64\nheight = 48\ncolour = yes\ninputs = 8\n");
    auto device = Create<ICaptureDevice>(CLSID_CaptureDevice);
    ASSERT_EQ(device.Get()->SetConfigFile(Bstr(path.toStdString())), S_OK);
    EXPECT_EQ(device.Get()->Open(), DeviceFailure(108));
    EXPECT_NE(Query<IDeviceDiagnostics>(device).Get()->LastErrorText().find("line 5"), std::string::npos);
}

TEST(DeviceConfigTest, OpensOnceTheFileIsFixed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("board.ini");
    WriteText(path, "[board]\nwidth = 0\nheight = 48\ninputs = 8\n");
    auto device = Create<ICaptureDevice>(CLSID_CaptureDevice);
    ASSERT_EQ(device.Get()->SetConfigFile(Bstr(path.toStdString())), S_OK);
    EXPECT_EQ(device.Get()->Open(), DeviceFailure(110));
    // Open reads the named file again on each call, so after the file is rewritten a second Open
    // succeeds without another SetConfigFile.
    WriteText(path, kGoodBoard);
    EXPECT_EQ(device.Get()->Open(), S_OK);
    std::int32_t count = 0;
    EXPECT_EQ(device.Get()->GetChannelCount(&count), S_OK);
    EXPECT_EQ(count, 4);
}

TEST(DeviceConfigTest, ReadsAFileTheProcessMayNotReadOnlyWithPermission) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root: file permissions do not stop root from reading";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("board.ini");
    WriteText(path, kGoodBoard);
    // Leaves only the owner's write permission, so opening the file for reading is refused and
    // Open fails with 103.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    auto device = Create<ICaptureDevice>(CLSID_CaptureDevice);
    ASSERT_EQ(device.Get()->SetConfigFile(Bstr(path.toStdString())), S_OK);
    EXPECT_EQ(device.Get()->Open(), DeviceFailure(103));
}

}  // namespace
}  // namespace imaging::testing
