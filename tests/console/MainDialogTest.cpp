// The main dialog as a window: its template, data exchange, key filter, minimised picture, the
// dispatcher's report of failures that leave a handler, and the application's start and end.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "platform/ui/DialogLayout.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Internal.h"
#include "res/Templates.h"
#include "tests/console/ConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::ElementsAre;

// Plain fixture; each test drives the opened main dialog or the application object itself.
class MainDialogTest : public ConsoleTest {};

// Base units worked out here from the template font, the way the platform defines them.
QSize ExpectedBaseUnits(const QFont& font) {
    // Average letter width over the 52 letters, halved with rounding: a total of 312 px gives 312
    // / 26 = 12, then (12 + 1) / 2 = 6; height is ascent plus descent.
    const QFontMetrics metrics(font);
    const int total = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(total / 26 + 1) / 2, metrics.ascent() + metrics.descent()};
}

TEST_F(MainDialogTest, EveryControlStandsWhereTheTemplatePutsIt) {
    RunOpened([](CQuadrellDlg& dialog) {
        QWidget* window = platform::WidgetOf(&dialog);
        EXPECT_EQ(window->windowTitle().toStdString(), "MorvexSample - ビデオ同時取込");
        const QSize base = ExpectedBaseUnits(window->font());
        // Dialog units to pixels: x in quarters of the base width, y in eighths of the base
        // height, rounded with lround; 483 units at width 6 gives 724.5, rounded to 725.
        auto across = [&](int units) { return static_cast<int>(std::lround(units * base.width() / 4.0)); };
        auto down = [&](int units) { return static_cast<int>(std::lround(units * base.height() / 8.0)); };
        int checked = 0;
        for (const platform::ControlTemplate& item : res::kQuadrellDialog.controls) {
            // IDC_STATIC controls share one id and cannot be looked up singly.
            if (item.id == IDC_STATIC) continue;
            QWidget* control = Item(dialog, item.id);
            ASSERT_NE(control, nullptr) << item.id;
            // Before the first resize the displays keep their template places too; a list's
            // template height is its open height, so only its top, left and width are compared.
            EXPECT_EQ(control->x(), across(item.x)) << item.id;
            EXPECT_EQ(control->y(), down(item.y)) << item.id;
            EXPECT_EQ(control->width(), across(item.cx)) << item.id;
            if (item.kind != platform::ControlKind::ComboBox) {
                EXPECT_EQ(control->height(), down(item.cy)) << item.id;
            }
            if (item.kind == platform::ControlKind::Static || item.kind == platform::ControlKind::PushButton ||
                item.kind == platform::ControlKind::CheckBox) {
                // Only these kinds show their template text as the control's text.
                EXPECT_EQ(Text(dialog, item.id), item.text) << item.id;
            }
            ++checked;
        }
        // Exactly 29 controls with their own ids, and the window itself matches the template's 483
        // × 355 units.
        EXPECT_EQ(checked, 29);
        EXPECT_EQ(window->size(), QSize(across(483), down(355)));
        EXPECT_TRUE(QFontInfo(window->font()).family().contains("IPA")) << QFontInfo(window->font()).family().toStdString();
    });
}

TEST_F(MainDialogTest, ReadingTheControlsStoresEachValueAndStopsAtTheFirstOutOfRange) {
    RunOpened([&](CQuadrellDlg& dialog) {
        // Members set directly so the test can see which ones the read reached before stopping.
        dialog.m_nBinMode = 2, dialog.m_nTrigger = 1, dialog.m_nChannel = 1;
        dialog.SetDlgItemText(IDC_EXPOSURE_EDIT, "251");
        // 251 is one above the range, so the read fails; exposure already holds 251 while the
        // later members keep their values, and the focus moves to the failing edit.
        EXPECT_FALSE(dialog.UpdateData(TRUE));
        EXPECT_EQ(dialog.m_nExposure, 251);
        EXPECT_EQ(dialog.m_nBinMode, 2);
        EXPECT_EQ(dialog.m_nTrigger, 1);
        EXPECT_EQ(dialog.m_nChannel, 1);
        EXPECT_EQ(platform::WidgetOf(&dialog)->focusWidget(), Item(dialog, IDC_EXPOSURE_EDIT));

        dialog.SetDlgItemText(IDC_EXPOSURE_EDIT, "0");  // 0 is in range although the slider starts at 1
        dialog.SetDlgItemText(IDC_OFFSET_EDIT, " 12x");
        // " 12x" is not a whole number, so the read fails with the second message.
        EXPECT_FALSE(dialog.UpdateData(TRUE));

        dialog.SetDlgItemText(IDC_OFFSET_EDIT, "\t-128 ");
        // Surrounding tab and space are accepted, and exposure's 0 is stored.
        EXPECT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(dialog.m_nOffset, -128);
        EXPECT_EQ(dialog.m_nExposure, 0);
    }, 2);
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[0], "0 から 250 までの整数を入力してください。");
    EXPECT_EQ(script.Boxes()[1], "整数を入力してください。");
    // The first box comes after the three windows of start-up, so it is at index 3; its caption is
    // the application name, with the exclamation icon.
    EXPECT_EQ(script.Seen()[3].caption, AfxGetAppName());
    EXPECT_EQ(script.Seen()[3].style & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST_F(MainDialogTest, WritingShowsTheMembersAndAnEmptyListReadsMinusOne) {
    script.Then(Agree()).Then(PressKey(Qt::Key_Escape)).Then(Drive([](CQuadrellDlg& dialog) {
        // No configuration chosen: the members' first values are shown.
        EXPECT_EQ(Text(dialog, IDC_OFFSET_EDIT), "0");
        EXPECT_EQ(Text(dialog, IDC_EXPOSURE_EDIT), "0");
        EXPECT_EQ(Text(dialog, IDC_BINLEVEL_EDIT), "0");
        // An empty channel list reads as -1.
        EXPECT_EQ(Selected(dialog, IDC_CHANNEL), -1);
        dialog.m_nChannel = 3;
        // Reading overwrites m_nChannel's 3 with -1 from the empty list.
        EXPECT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(dialog.m_nChannel, -1);
        dialog.m_nOffset = -7, dialog.m_bAScope = TRUE;
        dialog.UpdateData(FALSE);
        EXPECT_EQ(Text(dialog, IDC_OFFSET_EDIT), "-7");
        EXPECT_EQ(dialog.SendDlgItemMessage(IDC_ASCOPE, BM_GETCHECK), BST_CHECKED);
    }));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
}

TEST_F(MainDialogTest, EnterAndEscapeNeverCloseTheConsole) {
    RunOpened([&](CQuadrellDlg& dialog) {
        world().ClearLog();
        QWidget* window = platform::WidgetOf(&dialog);
        int tried = 0;
        // Each focusable, enabled child gets Return then Escape, and the dialog must still be
        // running after each.
        for (QObject* child : window->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control == nullptr || control->focusPolicy() == Qt::NoFocus || !control->isEnabled()) continue;
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClick(control, Qt::Key_Escape);
            ASSERT_TRUE(dialog.IsRunning());
            ++tried;
        }
        // At least 15 controls tried, and none of the keys reached a component.
        EXPECT_GE(tried, 15);
        EXPECT_TRUE(world().log.empty()) << world().log.front();
    });
    EXPECT_FALSE(script.AnyUnexpected());
}

TEST_F(MainDialogTest, MinimisedWindowShowsTheIconCentred) {
    RunOpened([](CQuadrellDlg& dialog) {
        QWidget* window = platform::WidgetOf(&dialog);
        // Minimum size cleared so the 36 × 36 resize takes effect.
        window->setMinimumSize(0, 0);
        window->resize(36, 36);
        window->showMinimized();
        ASSERT_TRUE(dialog.IsIconic());
        // The window's own picture; a minimised window shows no controls.
        QPixmap picture(window->size());
        window->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QImage shown = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage icon = platform::IconPixmap(CQuadrellDlgProbe(dialog).Icon(), 32).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(32, 32));
        // (36 - 32 + 1) / 2 = 2 on both axes.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(icon.pixel(x, y)) == 255) {
                    // Only fully opaque icon pixels are compared, since others blend with the
                    // background.
                    ASSERT_EQ(shown.pixel(x + 2, y + 2), icon.pixel(x, y)) << x << "," << y;
                }
        // WM_QUERYDRAGICON returns the same icon handle.
        EXPECT_EQ(reinterpret_cast<HICON>(Deliver(dialog, WM_QUERYDRAGICON)), CQuadrellDlgProbe(dialog).Icon());
        window->showNormal();
    });
}

TEST_F(MainDialogTest, AnErrorLeavingAHandlerIsReportedOnceAndTheConsoleCarriesOn) {
    // display0.GetZoom is made to fail with E_FAIL.
    world().Fail("display0.GetZoom", E_FAIL, 0, 1);
    RunOpened([&](CQuadrellDlg& dialog) {
        Click(dialog, IDC_ZOOM_IN);
        EXPECT_TRUE(dialog.IsRunning());
        Click(dialog, IDC_ZOOM_IN);  // the fault is gone: the zoom works again
        EXPECT_DOUBLE_EQ(world().zoom[3], 1.5);
    }, 1);
    // One report, captioned "エラー", naming IImageDisplay and 0x80004005, the E_FAIL code.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Seen().back().caption, "エラー");
    EXPECT_NE(script.Boxes()[0].find("IImageDisplay"), std::string::npos) << script.Boxes()[0];
    EXPECT_NE(script.Boxes()[0].find("0x80004005"), std::string::npos) << script.Boxes()[0];
}

TEST_F(MainDialogTest, ClosingReleasesTheReferencesInReverseOrderAfterClosingTheDevice) {
    RunOpened([](CQuadrellDlg&) {});
    EXPECT_THAT(world().Calls("device.Close"), ElementsAre("device.Close"));
    std::vector<std::string> order;
    for (const std::string& entry : world().log)
        if (entry == "device.Close" || entry.find(".Release") != std::string::npos) order.push_back(entry);
    // Releases mirror creation: the order at start-up is writer, buffer, device, stopwatch,
    // displays 0 to 3, and each is released in reverse, after the single device.Close.
    EXPECT_THAT(order, ElementsAre("device.Close", "stopwatch.Release", "device.Release", "buffer.Release",
                                   "writer.Release", "display3.Release", "display2.Release", "display1.Release",
                                   "display0.Release"));
}

TEST_F(MainDialogTest, AMissingDisplayComponentEndsTheRunSilentlyWithMinusOne) {
    components.Unregister(CLSID_ImageDisplay);
    // Without the display class the run ends with -1 before any window appears or any component is
    // created.
    EXPECT_EQ(RunConsole(), -1);
    EXPECT_TRUE(script.Seen().empty());
    EXPECT_TRUE(world().Calls("create.").empty());
}

TEST_F(MainDialogTest, F1OpensTheOperatorsGuideOrSaysClearlyThatThereIsNone) {
    // Path saved here and restored after the run, so later tests see the installed guide.
    const std::string installedGuide = theApp.m_helpFilePath;
    theApp.m_helpFilePath = QUADRELL_HELP_FILE;
    RunOpened([&](CQuadrellDlg& dialog) {
        // F1 on a control opens a top-level window found by its object name and visibility.
        Key(dialog, IDC_GRAB, Qt::Key_F1);
        QWidget* guide = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "quadrell_help_window" && window->isVisible()) guide = window;
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->windowTitle().toStdString(), "Quadrell 操作ガイド");
        guide->close();

        theApp.m_helpFilePath = "/nonexistent/Quadrell.HLP";
        // A missing file gives one message box with the path after a line break.
        Key(dialog, IDC_GRAB, Qt::Key_F1);
    }, 1);
    theApp.m_helpFilePath = installedGuide;
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0], "ヘルプファイルを開けません。\n/nonexistent/Quadrell.HLP");
}

TEST_F(MainDialogTest, TheApplicationRunsTheDialogAndReturnsFalse) {
    script.Then(Decline());
    // InitInstance returns FALSE once the dialog ends and leaves no main window; declining means
    // only the terms were seen.
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].caption, "Morvex Sample Program.");
}

}  // namespace
}  // namespace testing_support
