// One whole operator's session with the real components, end to end inside the test process: open
// the default board, grab, free-run, change every parameter, zoom, AScope, save the four pages, open
// the About box and close. It is also the session the memory checker runs.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "tests/console/RealConsoleFixture.h"

namespace testing_support {
namespace {

class OperatorSessionRealTest : public RealConsoleTest {};

TEST_F(OperatorSessionRealTest, AWholeSessionWorksAndLeavesFourBitmaps) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string base = folder.path().toStdString() + "/page";
    script.Then(Agree()).Then(TypePath(SamplePath("default.ini"))).Then(Drive([&](CQuadrellDlg& dialog) {
        ASSERT_TRUE(CQuadrellDlgProbe(dialog).Opened());
        Click(dialog, IDC_GRAB);
        EXPECT_FALSE(Text(dialog, IDC_ELAPSED).empty());
        Click(dialog, IDC_FREERUN);
        Pump(300);
        Click(dialog, IDC_FREERUN);
        EXPECT_EQ(Text(dialog, IDC_FREERUN), "Freerun");
        Key(dialog, IDC_SLIDER_OFFSET, Qt::Key_PageDown);
        Key(dialog, IDC_SLIDER_EXPOSURE, Qt::Key_End);
        Key(dialog, IDC_SLIDER_BINLEVEL, Qt::Key_Home);
        Choose(dialog, IDC_TRIGGER, 1);
        Choose(dialog, IDC_CHANNEL, 1);
        Choose(dialog, IDC_BINMODE, 1);
        Click(dialog, IDC_GRAB);
        Click(dialog, IDC_ZOOM_IN);
        Click(dialog, IDC_ZOOM_FIT);
        Click(dialog, IDC_ZOOM_ONE);
        Click(dialog, IDC_ASCOPE);
        platform::WidgetOf(&dialog)->resize(1100, 800);
        Click(dialog, IDC_SAVE_IMAGE);
        Deliver(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX);
    }));
    for (int page = 0; page < 4; ++page) script.Then(ChooseFile(base + std::to_string(page)));
    script.Then(PressOk());  // the About box
    EXPECT_EQ(RunWithScript(), IDCANCEL);
    EXPECT_EQ(script.StepsLeft(), 0u);
    for (int page = 0; page < 4; ++page) {
        QImage saved(QString::fromStdString(base + std::to_string(page) + ".bmp"));
        ASSERT_FALSE(saved.isNull()) << page;
        EXPECT_EQ(saved.size(), QSize(640, 480));
        EXPECT_EQ(saved.depth(), 1) << "binarization mode 1 gives 1-bit pages";
    }
}

}  // namespace
}  // namespace testing_support
