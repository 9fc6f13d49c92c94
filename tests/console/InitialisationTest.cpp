// Opening and closing the console: the usage terms, the About box, component creation and wiring,
// the controls before any device is open, and closing the device when the window goes.
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include "platform/com/ClassRegistry.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Internal.h"
#include "tests/console/ConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Captions as the modal script records them; the terms dialog, the About box and the
// configuration-file chooser are told apart only by these strings in Captions() and in the About
// count further down.
constexpr const char* kTermsCaption = "Morvex Sample Program.";
constexpr const char* kAboutCaption = "Quadrellのﾊﾞｰｼﾞｮﾝ情報";
constexpr const char* kConfigCaption = "ビデオ設定ファイルの選択";

// Fixture giving two views of a recorded run: the components the console itself created, and the
// captions of every modal or main window the script saw, in the order they came up.
class InitialisationTest : public ConsoleTest {
protected:
    // Components the console made itself; the four display objects come with the window's
    // controls, before the console runs.
    std::vector<std::string> CreatedByTheConsole() const {
        // Entries the world logged under the "create." prefix, minus ImageDisplay; an empty result
        // therefore means the console created nothing of its own.
        std::vector<std::string> created;
        for (const std::string& entry : components.world.Calls("create."))
            if (entry != "create.ImageDisplay") created.push_back(entry);
        return created;
    }
    std::vector<std::string> Captions() const {
        // Kept in order, so ElementsAre checks both which windows appeared and their sequence.
        std::vector<std::string> captions;
        for (const SeenWindow& window : script.Seen()) captions.push_back(window.caption);
        return captions;
    }
};

// ---- usage terms -----------------------------------------------------------------------------------

struct Refusal {
    // Used by the name generator of the instantiation below as the suffix of each test's name.
    const char* name;
    // A factory rather than a stored step, so each instantiated test builds its own fresh step.
    ModalScript::Step (*answer)();
};

// Parameterised over the ways of refusing the terms dialog.
class DecliningTheTermsTest : public InitialisationTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DecliningTheTermsTest, EndsTheApplicationBeforeComOrAnyComponent) {
    // COM initialisation count taken before the run; equality afterwards shows that refusing the
    // terms never reached COM set-up.
    const int initialisedBefore = CoInitializeCountOnThisThread();
    script.Then(GetParam().answer());
    // RunConsole reports IDCANCEL when the terms are refused.
    EXPECT_EQ(RunConsole(), IDCANCEL);

    EXPECT_THAT(Captions(), ElementsAre(kTermsCaption));  // no configuration dialog, no main window
    EXPECT_FALSE(script.AnyUnexpected());
    EXPECT_EQ(CoInitializeCountOnThisThread(), initialisedBefore);
    // After the refusal nothing else happened: no component creation, no display view set-up, no
    // device or buffer call.
    EXPECT_THAT(CreatedByTheConsole(), IsEmpty());
    EXPECT_THAT(world().Calls("display0.InitView"), IsEmpty());
    EXPECT_THAT(world().Calls("device."), IsEmpty());
    EXPECT_THAT(world().Calls("buffer."), IsEmpty());
}

// Three refusals: the decline button, Escape, and the close box; each test is named after its
// Refusal, e.g. AnyWay/DecliningTheTermsTest.EndsTheApplicationBeforeComOrAnyComponent/Escape.
INSTANTIATE_TEST_SUITE_P(AnyWay, DecliningTheTermsTest,
                         ::testing::Values(Refusal{"DoNotAgree", [] { return Decline(); }},
                                           Refusal{"Escape", [] { return PressKey(Qt::Key_Escape); }},
                                           Refusal{"CloseBox", [] { return CloseBox(); }}),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) { return std::string(refusal.param.name); });

TEST_F(InitialisationTest, EnterRightAfterTheTermsOpenAgreesAndTheQuestionComesAgainNextTime) {
    // First start: the focus is on "同意します", so Enter agrees.
    script.Then(Inspect(
                    [](platform::ModalWindow& window) {
                        // The IDOK item holds the focus when the terms open, which is why the
                        // Return pressed next agrees rather than declines.
                        EXPECT_EQ(window.Window()->focusWidget(), Item(*window.Dialog(), IDOK));
                    },
                    PressKey(Qt::Key_Return)))
        .Then(PressKey(Qt::Key_Escape))  // the configuration dialog
        .Then(Drive([](CQuadrellDlg& dialog) { EXPECT_TRUE(dialog.IsRunning()); }));
    // Escape at the chooser skips configuration, yet the Drive step still finds the main dialog
    // running.
    EXPECT_EQ(RunConsole(), IDCANCEL);  // closed by its close box
    EXPECT_THAT(Captions(), ElementsAre(kTermsCaption, kConfigCaption, "MorvexSample - ビデオ同時取込"));
    // The device component is created once even though no configuration was chosen.
    EXPECT_EQ(world().Count("create.CaptureDevice"), 1);

    // Second start: asked again; declining now ends it.
    world().ClearLog();
    // Agreement is not remembered between runs: the terms appear again and Decline ends this run
    // at once.
    script.Then(Decline());
    RunConsole();
    EXPECT_THAT(Captions(), ElementsAre(kTermsCaption, kConfigCaption, "MorvexSample - ビデオ同時取込", kTermsCaption));
    EXPECT_THAT(CreatedByTheConsole(), IsEmpty());
    EXPECT_FALSE(script.AnyUnexpected());
}

// Full-width: everything but the line breaks lies outside ASCII and outside the half-width forms.
bool FullWidth(char32_t c) { return c > 0x7F && !(c >= 0xFF61 && c <= 0xFF9F); }

// Converts to code points so each character, including any above U+FFFF, is checked singly by
// FullWidth.
std::u32string Utf32(const QString& text) {
    std::u32string out;
    for (const uint c : text.toUcs4()) out.push_back(static_cast<char32_t>(c));
    return out;
}

TEST_F(InitialisationTest, TheNoticeIsFullWidthInTwoSectionsWithCrLfBetweenLines) {
    script.Then(Inspect(
        [](platform::ModalWindow& window) {
            CDialog& terms = *window.Dialog();
            auto* edit = qobject_cast<QPlainTextEdit*>(Item(terms, IDC_TERMS_TEXT));
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(edit->isReadOnly());
            // What the edit shows, as the control reports it.
            const std::string text = Text(terms, IDC_TERMS_TEXT);
            // The control reports CR LF breaks while the widget's plain text uses LF; replacing
            // each LF ties the two views of the same text together.
            EXPECT_EQ(QString::fromStdString(text), edit->toPlainText().replace("\n", "\r\n"));

            std::vector<std::string> lines;
            std::size_t start = 0;
            // Splits on CR LF; e.g. "a\r\n\r\nb" yields "a", "", "b", the empty middle line being
            // the gap between the two sections, and the last piece is added after the loop.
            for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
                lines.push_back(text.substr(start, end - start));
            lines.push_back(text.substr(start));
            // Five lines: heading, paragraph, blank line, heading, paragraph.
            ASSERT_EQ(lines.size(), 5u) << text;
            EXPECT_EQ(lines[0], "【使用許諾事項】");
            EXPECT_EQ(lines[2], "");
            EXPECT_EQ(lines[3], "【責任の限度】");
            // Each paragraph is one non-empty line with no stray CR or LF left inside it.
            for (int paragraph : {1, 4}) {
                EXPECT_FALSE(lines[static_cast<std::size_t>(paragraph)].empty());
                EXPECT_EQ(lines[static_cast<std::size_t>(paragraph)].find_first_of("\r\n"), std::string::npos);
            }
            EXPECT_NE(lines[1].find("Ｍｏｒｖｅｘ"), std::string::npos);
            EXPECT_NE(lines[4].find("Ｄｕｎｍｅｒｅ"), std::string::npos);

            // Length in code points with each line break counted as two; for five lines the breaks
            // add 2 × 4 = 8.
            std::size_t characters = 0;
            for (const std::string& line : lines) {
                // Every character of every line, headings included, must be full width; a failure
                // prints the offending code point in hex.
                for (const char32_t c : Utf32(QString::fromStdString(line))) EXPECT_TRUE(FullWidth(c)) << std::hex << static_cast<std::uint32_t>(c);
                characters += Utf32(QString::fromStdString(line)).size();
            }
            characters += 2 * (lines.size() - 1);
            EXPECT_GE(characters, 200u);
            EXPECT_LE(characters, 280u);
        },
        Decline()));
    // Decline follows the inspection, so the run ends at the terms.
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
}

// ---- system menu and About box ---------------------------------------------------------------------

TEST_F(InitialisationTest, TheSystemMenuGainsOneSeparatorAndTheAboutEntry) {
    RunOpened([](CQuadrellDlg& dialog) {
        const std::vector<CMenu::Item> items = dialog.GetSystemMenu(FALSE)->Items();
        // GetSystemMenu(TRUE) restores the window's default system menu, so the next call returns
        // only the entries present before the console added its own.
        dialog.GetSystemMenu(TRUE);  // back to the window's own entries, for comparison
        const std::vector<CMenu::Item> own = dialog.GetSystemMenu(FALSE)->Items();
        // Exactly two entries follow the unchanged default ones: a separator, then the About item
        // with command 0x0010.
        ASSERT_EQ(items.size(), own.size() + 2);
        for (std::size_t i = 0; i < own.size(); ++i) {
            EXPECT_EQ(items[i].id, own[i].id);
            EXPECT_EQ(items[i].text, own[i].text);
        }
        EXPECT_NE(items[own.size()].flags & MF_SEPARATOR, 0u);
        EXPECT_EQ(items.back().flags & MF_SEPARATOR, 0u);
        EXPECT_EQ(items.back().id, 0x0010u);
        EXPECT_EQ(items.back().text, "Quadrell のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    });
}

TEST_F(InitialisationTest, SystemCommands0x10To0x1FOpenTheAboutBoxAndClosingItChangesNothing) {
    // Three ways of closing the About box, cycled over the sixteen boxes by i % 3.
    const ModalScript::Step closings[] = {PressOk(), PressKey(Qt::Key_Escape), CloseBox()};
    // Inside the opened dialog each of the sixteen commands opens a modal About box, answered by
    // the Inspect steps queued after this Drive step.
    script.Then(Agree()).Then(TypePath(kConfigPath)).Then(Drive([&](CQuadrellDlg& dialog) {
        // Log cleared here, so the empty-log check later covers only what the system commands
        // caused.
        world().ClearLog();
        const std::string offset = Text(dialog, IDC_OFFSET_EDIT);
        const std::vector<std::string> channels = Entries(dialog, IDC_CHANNEL);
        // All sixteen commands from 0x0010 to 0x001F open the About box, and the dialog keeps
        // running after each.
        for (UINT command = 0x0010; command <= 0x001F; ++command) {
            Deliver(dialog, WM_SYSCOMMAND, command, 0);
            EXPECT_TRUE(dialog.IsRunning()) << command;
        }
        // Neighbours of the About command, and an ordinary one, get the window's own handling.
        Deliver(dialog, WM_SYSCOMMAND, 0x000F, 0);
        Deliver(dialog, WM_SYSCOMMAND, 0x0020, 0);
        // Still not minimised after 0x0020, so only SC_MINIMIZE below minimises.
        EXPECT_FALSE(dialog.IsIconic());
        Deliver(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(dialog.IsIconic());
        // Restored so the rest of the run sees a normal window.
        platform::WidgetOf(&dialog)->showNormal();

        // None of the system commands reached a component, and the offset text, channel list,
        // opened flag and Grab state are as before.
        EXPECT_THAT(world().log, IsEmpty());
        EXPECT_TRUE(CQuadrellDlgProbe(dialog).Opened());
        EXPECT_EQ(Text(dialog, IDC_OFFSET_EDIT), offset);
        EXPECT_EQ(Entries(dialog, IDC_CHANNEL), channels);
        EXPECT_TRUE(Enabled(dialog, IDC_GRAB));
    }));
    // One Inspect step per About box, each checking caption and version label before closing it
    // one of the three ways.
    for (int i = 0; i < 16; ++i) {
        script.Then(Inspect(
            [](platform::ModalWindow& window) {
                EXPECT_EQ(window.Caption(), kAboutCaption);
                QStringList texts;
                for (const QLabel* label : window.Window()->findChildren<QLabel*>()) texts << label->text();
                EXPECT_TRUE(texts.contains("Quadrell Version 1.0")) << texts.join('|').toStdString();
            },
            closings[i % 3]));
    }
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    // No steps left means all sixteen About boxes actually appeared.
    EXPECT_EQ(script.StepsLeft(), 0u);
    int abouts = 0;
    for (const SeenWindow& window : script.Seen()) abouts += window.caption == kAboutCaption ? 1 : 0;
    EXPECT_EQ(abouts, 16);
}

// ---- creation and wiring ---------------------------------------------------------------------------

TEST_F(InitialisationTest, TermsComeBeforeComThenTheComponentsAndDisplaysInOrder) {
    const int initialisedBefore = CoInitializeCountOnThisThread();
    script.Then(Inspect(
        [&](platform::ModalWindow&) {
            EXPECT_EQ(CoInitializeCountOnThisThread(), initialisedBefore);
            EXPECT_THAT(CreatedByTheConsole(), IsEmpty());
            world().ClearLog();
        },
        Agree()));
    script.Then(TypePath(kConfigPath)).Then(Drive([&](CQuadrellDlg& dialog) {
        // Exactly one CoInitialize made once the terms were accepted.
        EXPECT_EQ(CoInitializeCountOnThisThread(), initialisedBefore + 1);
        CQuadrellDlgProbe probe(dialog);
        for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(probe.HasDisplay(slot)) << slot;
    }));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    // Nine leading entries: four creations, four display view set-ups, then the buffer's page
    // count.
    ASSERT_GE(world().log.size(), 9u);
    // Slot k prepares first the control of slot k: 1023, 1022, 1024, 1021.
    const std::vector<std::string> start(world().log.begin(), world().log.begin() + 9);
    EXPECT_THAT(start, ElementsAre("create.ImageFileWriter", "create.ImageBuffer", "create.CaptureDevice",
                                   "create.Stopwatch", "display0.InitView(1,0)", "display1.InitView(1,0)",
                                   "display2.InitView(1,0)", "display3.InitView(1,0)", "buffer.SetPageCount(4)"));
}

TEST_F(InitialisationTest, AnUnregisteredDeviceLeavesItsReferenceEmptyWhileTheRestIsPrepared) {
    // The device class is unregistered, so its creation never happens while the other components
    // are still made.
    components.Unregister(CLSID_CaptureDevice);
    script.Then(Agree()).Then(TypePath(kConfigPath)).Then(PressOk()).Then(Drive([](CQuadrellDlg& dialog) {
        CQuadrellDlgProbe probe(dialog);
        // The device reference stays empty while writer, buffer and stopwatch exist; nothing is
        // opened, so Grab and Freerun stay disabled and the exposure slider stays at its start of
        // 1.
        EXPECT_FALSE(probe.HasDevice());
        EXPECT_TRUE(probe.HasWriter());
        EXPECT_TRUE(probe.HasBuffer());
        EXPECT_TRUE(probe.HasStopwatch());
        EXPECT_FALSE(probe.Opened());
        EXPECT_FALSE(Enabled(dialog, IDC_GRAB));
        EXPECT_FALSE(Enabled(dialog, IDC_FREERUN));
        EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_EXPOSURE), 1);
    }));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    EXPECT_EQ(world().Count("create.CaptureDevice"), 0);
    EXPECT_THAT(world().Calls("display"), ::testing::IsSupersetOf({"display0.InitView(1,0)", "display1.InitView(1,0)",
                                                                   "display2.InitView(1,0)", "display3.InitView(1,0)"}));
    // The first device call of set-up goes through the empty reference; the dispatcher reports it.
    ASSERT_EQ(script.Boxes().size(), 1u);
    // The single report names the interface and 0x80004003, the E_POINTER code.
    EXPECT_NE(script.Boxes()[0].find("ICaptureDevice"), std::string::npos) << script.Boxes()[0];
    EXPECT_NE(script.Boxes()[0].find("0x80004003"), std::string::npos) << script.Boxes()[0];
    // The buffer's page count is still set once despite the failed device call.
    EXPECT_EQ(world().Count("buffer.SetPageCount(4)"), 1);
}

TEST_F(InitialisationTest, AnEmptyDisplayReferenceStopsPreparingTheDisplaysWithEPointer) {
    // Display slot 1 refuses its interface, so its reference stays empty.
    world().refuseDisplayInterface[1] = true;
    // No path is typed: this PressOk closes the error box, and the configuration chooser never
    // appears.
    script.Then(Agree()).Then(PressOk()).Then(Drive([](CQuadrellDlg& dialog) {
        CQuadrellDlgProbe probe(dialog);
        EXPECT_TRUE(probe.HasDisplay(0));
        EXPECT_FALSE(probe.HasDisplay(1));
        // Slot 2 holds its reference but is never prepared, so preparation stops at the first
        // empty display.
        EXPECT_TRUE(probe.HasDisplay(2));
        EXPECT_FALSE(Enabled(dialog, IDC_GRAB));
    }));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    EXPECT_THAT(world().Calls("display0.InitView"), ElementsAre("display0.InitView(1,0)"));
    EXPECT_THAT(world().Calls("display2.InitView"), IsEmpty());
    EXPECT_THAT(world().Calls("display3.InitView"), IsEmpty());
    EXPECT_THAT(world().Calls("buffer.SetPageCount"), IsEmpty());  // no set-up, no configuration dialog
    // Terms, the error box, then the main window, with no configuration chooser between.
    EXPECT_THAT(Captions(), ElementsAre(kTermsCaption, "エラー", "MorvexSample - ビデオ同時取込"));
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_NE(script.Boxes()[0].find("IImageDisplay"), std::string::npos) << script.Boxes()[0];
    EXPECT_NE(script.Boxes()[0].find("0x80004003"), std::string::npos) << script.Boxes()[0];
}

TEST_F(InitialisationTest, BeforeSetUpTheSlidersStandAtTheirStartAndGrabAndFreerunAreOff) {
    // Expected range, tick interval and start position for each slider.
    struct Slider {
        int id, minimum, maximum, ticks, position;
    };
    script.Then(Agree()).Then(Inspect(
        [](platform::ModalWindow&) {
            // Inspect gets no dialog argument, so the main window is reached through AfxGetMainWnd
            // while the next modal window is up.
            CWnd& dialog = *AfxGetMainWnd();
            for (const Slider& slider : {Slider{IDC_SLIDER_OFFSET, -128, 127, 32, 0},
                                         Slider{IDC_SLIDER_EXPOSURE, 1, 250, 10, 1},
                                         Slider{IDC_SLIDER_BINLEVEL, 0, 255, 32, 0}}) {
                auto* widget = qobject_cast<QSlider*>(Item(dialog, slider.id));
                ASSERT_NE(widget, nullptr);
                EXPECT_EQ(widget->minimum(), slider.minimum) << slider.id;
                EXPECT_EQ(widget->maximum(), slider.maximum) << slider.id;
                EXPECT_EQ(widget->tickInterval(), slider.ticks) << slider.id;
                EXPECT_EQ(widget->value(), slider.position) << slider.id;
            }
            // The exposure edit reads "0" while its slider stands at 1.
            EXPECT_EQ(Text(dialog, IDC_EXPOSURE_EDIT), "0");
            EXPECT_FALSE(Enabled(dialog, IDC_GRAB));
            EXPECT_FALSE(Enabled(dialog, IDC_FREERUN));
            EXPECT_FALSE(dialog.IsWindowVisible());  // the console shows only once it is set up
        },
        PressKey(Qt::Key_Escape)));
    // An empty Drive step lets the main dialog run and end.
    script.Then(Drive([](CQuadrellDlg&) {}));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
}

// ---- closing ---------------------------------------------------------------------------------------

TEST_F(InitialisationTest, ClosingAnOpenConsoleClosesTheDisplaysFirstThenTheDeviceOnce) {
    // Log cleared inside the opened dialog, so only what closing does remains.
    RunOpened([&](CQuadrellDlg&) { world().ClearLog(); });
    std::vector<std::string> order;
    for (const std::string& entry : world().log)
        if (entry.find("CloseControl") != std::string::npos || entry == "device.Close") order.push_back(entry);
    // Four display CloseControl calls in any order, then one device.Close last.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(order.begin(), order.begin() + 4),
                ::testing::UnorderedElementsAre("display0.CloseControl", "display1.CloseControl",
                                                "display2.CloseControl", "display3.CloseControl"));
    EXPECT_EQ(order.back(), "device.Close");
}

TEST_F(InitialisationTest, ClosingWithoutAnOpenDeviceCallsNoClose) {
    // No configuration chosen.
    script.Then(Agree()).Then(PressKey(Qt::Key_Escape)).Then(Drive([](CQuadrellDlg&) {}));
    RunConsole();
    EXPECT_EQ(world().Count("device.Close"), 0);
    EXPECT_EQ(world().Count("display0.CloseControl"), 1);

    // A set-up that opened the device but failed to capture leaves it open, unflagged: no Close.
    world().ClearLog();
    // device.Capture is made to fail with E_FAIL during set-up.
    world().Fail("device.Capture", E_FAIL, 7);
    script.Then(Agree()).Then(TypePath(kConfigPath)).Then(PressOk()).Then(Drive([](CQuadrellDlg& dialog) {
        EXPECT_FALSE(CQuadrellDlgProbe(dialog).Opened());
    }));
    RunConsole();
    // Open ran once yet no Close followed: the console's opened flag, not the Open call, decides
    // whether Close is called.
    EXPECT_EQ(world().Count("device.Open"), 1);
    EXPECT_EQ(world().Count("device.Close"), 0);
    EXPECT_FALSE(script.AnyUnexpected());
}

}  // namespace
}  // namespace testing_support
