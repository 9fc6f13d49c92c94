// Every component call the console makes, made to fail in the handler that makes it: a guarded call
// shows the console's own box, any other is reported once by the dispatcher, and afterwards the
// operator carries on with Grab, Freerun, a parameter, the zoom and saving.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "tests/console/ConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::Matcher;

using Action = std::function<void(CQuadrellDlg&, fakes::FakeWorld&)>;

// Path typed on a re-select, in place of kConfigPath.
constexpr const char* kOtherPath = "/opt/board/other.ini";

// Decides where Run arms the fault relative to the scripted session.
enum class When {
    AtStart,    // armed before the console starts: its initialisation and first set-up
    InHandler,  // armed while the console runs, around one operator action
    AtClose,    // armed just before the window is closed
};

// One fault scenario: which call fails and how, when it fails, what the operator does, the windows
// answered, and the boxes expected.
struct Row {
    const char* name;
    const char* operation;  // the failing call, as the fakes name it
    HRESULT result;
    std::int32_t number;  // the component's own error number for it
    When when;
    Action action;                           // InHandler only
    std::vector<ModalScript::Step> answers;  // the windows that open while the fault is on
    // Matched in order against every message box shown during the row; an empty list means no box
    // at all.
    std::vector<Matcher<std::string>> boxes;
    bool reselect;                // set-up left the device closed: the configuration is chosen again
    int times = -1;               // calls that fail; -1: every call until the action ends
    const char* cause = nullptr;  // a call failing first so that a catch asks for the error number
};

// Formats as 0x followed by eight upper-case hex digits; E_FAIL becomes 0x80004005, as the
// dispatcher's text is expected to contain it.
std::string Hex(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

// The dispatcher's one box for a failure that left a handler.
Matcher<std::string> Reported(const char* interfaceName, HRESULT result) {
    // Matches anywhere in the text, since only the interface name and the code are fixed parts of
    // the report.
    return AllOf(HasSubstr(interfaceName), HasSubstr(Hex(result)));
}

// Exact text, for the boxes the console shows itself.
Matcher<std::string> Box(const std::string& text) {
    return Eq(text);
}

// Each action builder ignores the world and performs a single operator input.
Action Clicking(int id) {
    return [id](CQuadrellDlg& dialog, fakes::FakeWorld&) { Click(dialog, id); };
}

Action Choosing(int id, int index) {
    return [id, index](CQuadrellDlg& dialog, fakes::FakeWorld&) { Choose(dialog, id, index); };
}

// A Right arrow key on the slider, which moves it by one step.
Action Sliding(int id) {
    return [id](CQuadrellDlg& dialog, fakes::FakeWorld&) { Key(dialog, id, Qt::Key_Right); };
}

// Free-run until the one failing call has been made. A failed tick stops free-run, also when the
// device cannot say why (then before the dispatcher reports it).
Action Ticking(const char* operation, bool stopsItself) {
    return [operation, stopsItself](CQuadrellDlg& dialog, fakes::FakeWorld& world) {
        Click(dialog, IDC_FREERUN);
        // Waits until the failure armed for this call is used up; tick rows arm it for one call,
        // so this is the moment the single failing tick happens.
        ASSERT_TRUE(PumpUntil([&] { return world.failures.at(operation).remaining == 0; }))
            << "no tick failed";
        CQuadrellDlgProbe probe(dialog);
        // When the tick stops itself, free-run is already off here; otherwise the test stops it.
        EXPECT_EQ(probe.Freerun(), !stopsItself);
        // Stops free-run if it is still on, so CarryOn starts from an idle console.
        if (probe.Freerun()) Click(dialog, IDC_FREERUN);
        EXPECT_EQ(Text(dialog, IDC_FREERUN), "Freerun");
    };
}

// The optional hook changes the fake world just before the click; simultaneousOne uses it to set
// the simultaneous count to 1.
Action Reselecting(std::function<void(fakes::FakeWorld&)> before = {}) {
    return [before](CQuadrellDlg& dialog, fakes::FakeWorld& world) {
        if (before) before(world);
        Click(dialog, IDC_RESELECT_CONFIG);
    };
}

// Runs one fault row per fresh fake world and checks that the console recovers fully afterwards.
class FaultInjectionTest : public ConsoleTest {
protected:
    // Inside the fixture's temporary folder, so each saved page goes to a new location.
    std::string SavePath() const { return folder.filePath("page.bmp").toStdString(); }

    // What the operator does once the fault is gone; every step must reach the components again.
    void CarryOn(CQuadrellDlg& dialog, bool reselect) {
        CQuadrellDlgProbe probe(dialog);
        // When set-up has left the device closed, the operator re-selects the configuration;
        // QueueCarryOn supplies the path typed for it.
        if (reselect) {
            EXPECT_FALSE(probe.Opened());
            Click(dialog, IDC_RESELECT_CONFIG);
        }
        // Every later step needs an open device, so the row stops here if it is not open.
        ASSERT_TRUE(probe.Opened());
        ASSERT_TRUE(Enabled(dialog, IDC_GRAB));

        world().ClearLog();
        Click(dialog, IDC_GRAB);
        // A healthy Grab: the stopwatch brackets the capture, each page 0 to 3 is selected and
        // shown on its matching display, and page 0 is selected again at the end.
        EXPECT_THAT(world().log,
                    ElementsAreArray({"stopwatch.Start", "device.Capture", "stopwatch.GetElapsed",
                                      "buffer.SelectPage(0)", "display0.ShowImage", "buffer.SelectPage(1)",
                                      "display1.ShowImage", "buffer.SelectPage(2)", "display2.ShowImage",
                                      "buffer.SelectPage(3)", "display3.ShowImage", "buffer.SelectPage(0)"}));
        // Every slot shows the newest capture, so no display kept an image from before the fault.
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(world().shownCapture[slot], world().captures) << slot;

        const int captures = world().captures;
        Click(dialog, IDC_FREERUN);
        // Two more captures show that the free-run timer is really ticking.
        EXPECT_TRUE(PumpUntil([&] { return world().captures >= captures + 2; }))
            << "free-run does not capture";
        Click(dialog, IDC_FREERUN);
        EXPECT_FALSE(probe.Freerun());
        EXPECT_TRUE(Enabled(dialog, IDC_GRAB));

        world().ClearLog();
        Key(dialog, IDC_SLIDER_OFFSET, Qt::Key_Right);
        // The offset sent to the device equals the slider's new position.
        EXPECT_THAT(world().log, Contains("device.SetOffset(" +
                                          std::to_string(SliderPosition(dialog, IDC_SLIDER_OFFSET)) + ")"));

        // x1 then plus must give 1.5 on all four, whatever zoom the fault left behind.
        Click(dialog, IDC_ZOOM_ONE);
        Click(dialog, IDC_ZOOM_IN);
        for (int slot = 0; slot < 4; ++slot) EXPECT_DOUBLE_EQ(world().zoom[slot], 1.5) << slot;

        // The first file dialog chooses SavePath and the next three are cancelled, so exactly one
        // page, page 0, is written and page 0 is selected at the end.
        const std::size_t saved = world().saved.size();
        Click(dialog, IDC_SAVE_IMAGE);
        ASSERT_EQ(world().saved.size(), saved + 1);
        EXPECT_EQ(world().saved.back(), std::make_pair(SavePath(), 0));
        EXPECT_EQ(world().currentPage, 0);
    }

    // The windows CarryOn opens, in order.
    void QueueCarryOn(ModalScript& steps, bool reselect) const {
        // Must queue the windows in the same order that CarryOn opens them: the config path only
        // on a re-select, then one chosen file and three cancelled ones.
        if (reselect) steps.Then(TypePath(kConfigPath));
        steps.Then(ChooseFile(SavePath())).Then(CancelFile()).Then(CancelFile()).Then(CancelFile());
    }

    // A cause call fails first with the same number and count, so the console's catch asks the
    // component for its error number, and that request is the row's failing operation.
    void Arm(const Row& row) {
        if (row.cause != nullptr) world().Fail(row.cause, E_FAIL, row.number, row.times);
        world().Fail(row.operation, row.result, row.number, row.times);
    }
    // Lifts both faults after checking that the failing call really happened; a row whose call was
    // never made would otherwise pass unnoticed.
    void Lift(const Row& row) {
        EXPECT_TRUE(Made(row.operation)) << "the failing call was never made";
        if (row.cause != nullptr) world().Lift(row.cause);
        world().Lift(row.operation);
    }
    // Whether the log holds the call; "display.X" stands for the call on any display slot.
    bool Made(const std::string& operation) const {
        // Splits at the first dot; "display.ShowImage" gives the component "display" and the call
        // ".ShowImage", dot included.
        const std::size_t dot = operation.find('.');
        const std::string component = operation.substr(0, dot);
        const std::string call = operation.substr(dot);
        for (const std::string& entry : components.world.log) {
            // Only log entries that start with the component are considered.
            if (entry.rfind(component, 0) != 0) continue;
            std::size_t at = component.size();
            // Skips one slot digit after "display", so "display2.SetZoom(1.25)" is compared from
            // ".SetZoom".
            if (component == "display" && at < entry.size() && entry[at] >= '0' && entry[at] <= '3') ++at;
            // A prefix comparison, so arguments in the log, as in "buffer.SelectPage(3)", do not
            // matter.
            if (entry.compare(at, call.size(), call) == 0) return true;
        }
        return false;
    }

    void Run(const Row& row) {
        // Each row starts from a fresh fake world, with no faults or log left over from the
        // previous row.
        components.world = fakes::FakeWorld{};
        ModalScript rowScript;
        rowScript.Then(Agree());
        // An AtStart fault is armed before the console runs, so start-up meets it. The row's
        // answers cover the windows of start-up, and the Drive step then lifts the fault and
        // carries on.
        if (row.when == When::AtStart) {
            Arm(row);
            for (const ModalScript::Step& answer : row.answers) rowScript.Then(answer);
            rowScript.Then(Drive([&](CQuadrellDlg& dialog) {
                Lift(row);
                EXPECT_EQ(Enabled(dialog, IDC_GRAB), CQuadrellDlgProbe(dialog).Opened());
                CarryOn(dialog, row.reselect);
            }));
            QueueCarryOn(rowScript, row.reselect);
        } else if (row.when == When::InHandler) {
            // An InHandler fault is armed inside the Drive step, after the console has opened with
            // kConfigPath. The row's answers follow for the windows the action opens, and
            // CarryOn's windows come last.
            rowScript.Then(TypePath(kConfigPath)).Then(Drive([&](CQuadrellDlg& dialog) {
                Arm(row);
                row.action(dialog, world());
                Lift(row);
                EXPECT_TRUE(dialog.IsRunning());
                // Whatever failed, Grab is offered exactly while the device counts as open.
                EXPECT_EQ(Enabled(dialog, IDC_GRAB), CQuadrellDlgProbe(dialog).Opened());
                CarryOn(dialog, row.reselect);
            }));
            for (const ModalScript::Step& answer : row.answers) rowScript.Then(answer);
            QueueCarryOn(rowScript, row.reselect);
        } else {
            // An AtClose row first checks a healthy session and then arms the fault. The fault is
            // met when the window closes after the script ends, so the answers are queued after
            // CarryOn's windows.
            rowScript.Then(TypePath(kConfigPath)).Then(Drive([&](CQuadrellDlg& dialog) {
                CarryOn(dialog, false);
                Arm(row);
            }));
            QueueCarryOn(rowScript, false);
            for (const ModalScript::Step& answer : row.answers) rowScript.Then(answer);
        }
        RunConsole();
        // The closing call can only be checked after RunConsole has returned.
        if (row.when == When::AtClose) {
            EXPECT_TRUE(Made(row.operation));
        }

        EXPECT_FALSE(rowScript.AnyUnexpected());
        // Every queued step was used, so no expected window failed to appear.
        EXPECT_EQ(rowScript.StepsLeft(), 0u);
        EXPECT_THAT(rowScript.Boxes(), ElementsAreArray(row.boxes));
        // Every message box the row produced, whether from the console or the dispatcher, must use
        // the expected caption and exclamation-with-OK style.
        for (const SeenWindow& window : rowScript.Seen()) {
            if (window.kind != platform::ModalKind::MessageBox) continue;
            EXPECT_EQ(window.caption, "エラー");
            EXPECT_EQ(window.style, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
        }
    }

    // Removed together with the fixture, along with any saved pages.
    QTemporaryDir folder;
};

TEST_F(FaultInjectionTest, EveryFailingCallIsReportedOnceAndTheOperatorCarriesOn) {
    // A non-standard failure code, used to check that the exact code reaches the report and is not
    // replaced with a generic one.
    const HRESULT kCustom = MakeHResult(0x80041234u);
    const ModalScript::Step ok = PressOk();
    const ModalScript::Step config = TypePath(kConfigPath);
    const ModalScript::Step other = TypePath(kOtherPath);
    const ModalScript::Step save = ChooseFile(SavePath());
    const ModalScript::Step cancel = CancelFile();
    // The console's own box texts, compared exactly with Box.
    const char* const kOpenFailed = "ビデオデバイスのオープンに失敗しました｡";
    const char* const kCountFailed = "同時取り込みの設定に失敗しました｡";
    const char* const kCaptureFailed = "ビデオの取込に失敗しました｡";
    // Used only by the re-select SetSimultaneousCount row, through Reselecting's hook.
    const auto simultaneousOne = [](fakes::FakeWorld& world) { world.simultaneousCount = 1; };

    // clang-format off
    const std::vector<Row> rows = {
        // Initialisation and the first set-up.
        {"InitView", "display.InitView", E_FAIL, 11, When::AtStart, {}, {ok},
         {Reported("IImageDisplay", E_FAIL)}, true},
        {"start SetPageCount", "buffer.SetPageCount", E_UNEXPECTED, 12, When::AtStart, {}, {ok},
         {Reported("IImageBuffer", E_UNEXPECTED)}, true},
        {"start SetConfigFile", "device.SetConfigFile", E_INVALIDARG, 13, When::AtStart, {}, {config, ok},
         {Reported("ICaptureDevice", E_INVALIDARG)}, true},
        {"start Open", "device.Open", kCustom, 14, When::AtStart, {}, {config, ok}, {Box(kOpenFailed)}, true},
        {"start GetSimultaneousCount", "device.GetSimultaneousCount", E_FAIL, 15, When::AtStart, {}, {config, ok},
         {Box(kCountFailed)}, true},
        {"start SetSimultaneousCount", "device.SetSimultaneousCount", E_FAIL, 16, When::AtStart, {}, {config, ok},
         {Box(kCountFailed)}, true},
        {"start PrepareBuffer", "device.PrepareBuffer", E_OUTOFMEMORY, 17, When::AtStart, {}, {config, ok},
         {Reported("ICaptureDevice", E_OUTOFMEMORY)}, true},
        {"start Capture", "device.Capture", kCustom, 18, When::AtStart, {}, {config, ok}, {Box(kCaptureFailed)}, true},
        {"start GetChannelCount", "device.GetChannelCount", E_FAIL, 19, When::AtStart, {}, {config, ok},
         {Reported("ICaptureDevice", E_FAIL)}, false},
        {"start GetBinarizeLevel", "device.GetBinarizeLevel", E_UNEXPECTED, 20, When::AtStart, {}, {config, ok},
         {Reported("ICaptureDevice", E_UNEXPECTED)}, false},
        {"start GetExposure", "device.GetExposure", E_FAIL, 21, When::AtStart, {}, {config, ok},
         {Reported("ICaptureDevice", E_FAIL)}, false},
        {"start GetOffset", "device.GetOffset", E_ACCESSDENIED, 22, When::AtStart, {}, {config, ok},
         {Reported("ICaptureDevice", E_ACCESSDENIED)}, false},
        {"start SelectPage", "buffer.SelectPage", E_INVALIDARG, 23, When::AtStart, {}, {config, ok},
         {Reported("IImageBuffer", E_INVALIDARG)}, false},
        {"start ShowImage", "display.ShowImage", E_FAIL, 24, When::AtStart, {}, {config, ok},
         {Reported("IImageDisplay", E_FAIL)}, false},

        // Set-up again on re-select, with the device open.
        {"re-select SetPageCount", "buffer.SetPageCount", E_FAIL, 31, When::InHandler, Reselecting(), {ok},
         {Reported("IImageBuffer", E_FAIL)}, false},
        {"re-select Close", "device.Close", kCustom, 32, When::InHandler, Reselecting(), {ok},
         {Reported("ICaptureDevice", kCustom)}, false},
        {"re-select SetConfigFile", "device.SetConfigFile", E_FAIL, 33, When::InHandler, Reselecting(), {other, ok},
         {Reported("ICaptureDevice", E_FAIL)}, true},
        {"re-select Open", "device.Open", E_FAIL, 34, When::InHandler, Reselecting(), {other, ok},
         {Box(kOpenFailed)}, true},
        {"re-select GetSimultaneousCount", "device.GetSimultaneousCount", E_FAIL, 35, When::InHandler, Reselecting(),
         {other, ok}, {Box(kCountFailed)}, true},
        {"re-select SetSimultaneousCount", "device.SetSimultaneousCount", E_FAIL, 36, When::InHandler,
         Reselecting(simultaneousOne), {other, ok}, {Box(kCountFailed)}, true},
        {"re-select PrepareBuffer", "device.PrepareBuffer", E_FAIL, 37, When::InHandler, Reselecting(), {other, ok},
         {Reported("ICaptureDevice", E_FAIL)}, true},
        {"re-select Capture", "device.Capture", E_FAIL, 38, When::InHandler, Reselecting(), {other, ok},
         {Box(kCaptureFailed)}, true},
        {"re-select GetChannelCount", "device.GetChannelCount", E_UNEXPECTED, 39, When::InHandler, Reselecting(),
         {other, ok}, {Reported("ICaptureDevice", E_UNEXPECTED)}, false},
        {"re-select GetBinarizeLevel", "device.GetBinarizeLevel", E_FAIL, 40, When::InHandler, Reselecting(),
         {other, ok}, {Reported("ICaptureDevice", E_FAIL)}, false},
        {"re-select GetExposure", "device.GetExposure", E_FAIL, 41, When::InHandler, Reselecting(), {other, ok},
         {Reported("ICaptureDevice", E_FAIL)}, false},
        {"re-select GetOffset", "device.GetOffset", E_FAIL, 42, When::InHandler, Reselecting(), {other, ok},
         {Reported("ICaptureDevice", E_FAIL)}, false},
        {"re-select SelectPage", "buffer.SelectPage", kCustom, 43, When::InHandler, Reselecting(), {other, ok},
         {Reported("IImageBuffer", kCustom)}, false},
        {"re-select ShowImage", "display.ShowImage", E_FAIL, 44, When::InHandler, Reselecting(), {other, ok},
         {Reported("IImageDisplay", E_FAIL)}, false},

        // Closing the window.
        {"OnDestroy Close", "device.Close", E_FAIL, 51, When::AtClose, {}, {ok}, {Reported("ICaptureDevice", E_FAIL)},
         false},

        // Grab: only the capture is caught, and reported only with a number.
        {"Grab Start", "stopwatch.Start", E_FAIL, 61, When::InHandler, Clicking(IDC_GRAB), {ok},
         {Reported("IStopwatch", E_FAIL)}, false},
        {"Grab Capture", "device.Capture", kCustom, 62, When::InHandler, Clicking(IDC_GRAB), {ok},
         {Box("取込エラー発生 ( 62,)")}, false},
        {"Grab Capture without a number", "device.Capture", kCustom, 0, When::InHandler, Clicking(IDC_GRAB), {}, {},
         false},
        {"Grab GetElapsed", "stopwatch.GetElapsed", E_UNEXPECTED, 63, When::InHandler, Clicking(IDC_GRAB), {ok},
         {Reported("IStopwatch", E_UNEXPECTED)}, false},
        {"Grab SelectPage", "buffer.SelectPage", E_FAIL, 64, When::InHandler, Clicking(IDC_GRAB), {ok},
         {Reported("IImageBuffer", E_FAIL)}, false},
        {"Grab ShowImage", "display.ShowImage", E_FAIL, 65, When::InHandler, Clicking(IDC_GRAB), {ok},
         {Reported("IImageDisplay", E_FAIL)}, false},
        {"Grab GetErrorCode", "device.GetErrorCode", E_UNEXPECTED, 66, When::InHandler, Clicking(IDC_GRAB), {ok},
         {Reported("ICaptureDevice", E_UNEXPECTED)}, false, -1, "device.Capture"},

        // The free-run tick: one catch around the whole sequence, which also stops free-run. The
        // number shown is always the device's, 0 when another component failed.
        {"tick Start", "stopwatch.Start", E_FAIL, 71, When::InHandler, Ticking("stopwatch.Start", true), {ok},
         {Box("取込エラー発生( 0 )")}, false, 1},
        {"tick Capture", "device.Capture", E_FAIL, 72, When::InHandler, Ticking("device.Capture", true), {ok},
         {Box("取込エラー発生( 72 )")}, false, 1},
        {"tick GetElapsed", "stopwatch.GetElapsed", E_FAIL, 73, When::InHandler, Ticking("stopwatch.GetElapsed", true),
         {ok}, {Box("取込エラー発生( 0 )")}, false, 1},
        {"tick SelectPage", "buffer.SelectPage", E_FAIL, 74, When::InHandler, Ticking("buffer.SelectPage", true), {ok},
         {Box("取込エラー発生( 0 )")}, false, 1},
        {"tick ShowImage", "display.ShowImage", E_FAIL, 75, When::InHandler, Ticking("display.ShowImage", true), {ok},
         {Box("取込エラー発生( 0 )")}, false, 1},
        {"tick GetErrorCode", "device.GetErrorCode", kCustom, 76, When::InHandler,
         Ticking("device.GetErrorCode", true), {ok}, {Reported("ICaptureDevice", kCustom)}, false, 1,
         "device.Capture"},

        // The sliders: nothing caught. One failing call, so one report although a key sends two
        // messages.
        {"SetOffset", "device.SetOffset", E_INVALIDARG, 81, When::InHandler, Sliding(IDC_SLIDER_OFFSET), {ok},
         {Reported("ICaptureDevice", E_INVALIDARG)}, false, 1},
        {"SetExposure", "device.SetExposure", E_FAIL, 82, When::InHandler, Sliding(IDC_SLIDER_EXPOSURE), {ok},
         {Reported("ICaptureDevice", E_FAIL)}, false, 1},
        {"SetBinarizeLevel", "device.SetBinarizeLevel", E_FAIL, 83, When::InHandler, Sliding(IDC_SLIDER_BINLEVEL),
         {ok}, {Reported("ICaptureDevice", E_FAIL)}, false, 1},

        // The lists: only the trigger mode is caught, and always reported.
        {"SetTriggerMode", "device.SetTriggerMode", kCustom, 91, When::InHandler, Choosing(IDC_TRIGGER, 2), {ok},
         {Box("トリガーモードの変更はできませんでした 91")}, false},
        {"SetTriggerMode without a number", "device.SetTriggerMode", E_FAIL, 0, When::InHandler,
         Choosing(IDC_TRIGGER, 1), {ok}, {Box("トリガーモードの変更はできませんでした 0")}, false},
        {"trigger GetErrorCode", "device.GetErrorCode", E_FAIL, 92, When::InHandler, Choosing(IDC_TRIGGER, 1), {ok},
         {Reported("ICaptureDevice", E_FAIL)}, false, -1, "device.SetTriggerMode"},
        {"SetChannel", "device.SetChannel", E_INVALIDARG, 93, When::InHandler, Choosing(IDC_CHANNEL, 1), {ok},
         {Reported("ICaptureDevice", E_INVALIDARG)}, false},
        {"SetBinarizeMode", "device.SetBinarizeMode", E_FAIL, 94, When::InHandler, Choosing(IDC_BINMODE, 1), {ok},
         {Reported("ICaptureDevice", E_FAIL)}, false},
        {"binarization PrepareBuffer", "device.PrepareBuffer", E_OUTOFMEMORY, 95, When::InHandler,
         Choosing(IDC_BINMODE, 2), {ok}, {Reported("ICaptureDevice", E_OUTOFMEMORY)}, false},

        // The displays: nothing caught.
        {"zoom GetZoom", "display.GetZoom", E_FAIL, 101, When::InHandler, Clicking(IDC_ZOOM_IN), {ok},
         {Reported("IImageDisplay", E_FAIL)}, false},
        {"zoom SetZoom", "display.SetZoom", E_INVALIDARG, 102, When::InHandler, Clicking(IDC_ZOOM_OUT), {ok},
         {Reported("IImageDisplay", E_INVALIDARG)}, false},
        {"x1 SetZoom", "display.SetZoom", E_FAIL, 103, When::InHandler, Clicking(IDC_ZOOM_ONE), {ok},
         {Reported("IImageDisplay", E_FAIL)}, false},
        {"fit GetWidth", "buffer.GetWidth", E_FAIL, 104, When::InHandler, Clicking(IDC_ZOOM_FIT), {ok},
         {Reported("IImageBuffer", E_FAIL)}, false},
        {"fit GetHeight", "buffer.GetHeight", E_UNEXPECTED, 105, When::InHandler, Clicking(IDC_ZOOM_FIT), {ok},
         {Reported("IImageBuffer", E_UNEXPECTED)}, false},
        {"fit SetZoom", "display.SetZoom", E_INVALIDARG, 106, When::InHandler, Clicking(IDC_ZOOM_FIT), {ok},
         {Reported("IImageDisplay", E_INVALIDARG)}, false},
        {"SetAScope", "display.SetAScope", E_FAIL, 107, When::InHandler, Clicking(IDC_ASCOPE), {ok},
         {Reported("IImageDisplay", E_FAIL)}, false},

        // Saving: only Save is caught; it ends the press. Four cancelled dialogs reach only the
        // final page selection.
        {"save SelectPage", "buffer.SelectPage", E_FAIL, 111, When::InHandler, Clicking(IDC_SAVE_IMAGE), {save, ok},
         {Reported("IImageBuffer", E_FAIL)}, false},
        {"save final SelectPage", "buffer.SelectPage", E_FAIL, 112, When::InHandler, Clicking(IDC_SAVE_IMAGE),
         {cancel, cancel, cancel, cancel, ok}, {Reported("IImageBuffer", E_FAIL)}, false},
        {"save SetFileName", "writer.SetFileName", E_INVALIDARG, 113, When::InHandler, Clicking(IDC_SAVE_IMAGE),
         {save, ok}, {Reported("IImageFileWriter", E_INVALIDARG)}, false},
        {"Save", "writer.Save", kCustom, 114, When::InHandler, Clicking(IDC_SAVE_IMAGE), {save, ok},
         {Box("保存に失敗しました。err_no = 114")}, false},
        {"save GetErrorCode", "writer.GetErrorCode", E_UNEXPECTED, 115, When::InHandler, Clicking(IDC_SAVE_IMAGE),
         {save, ok}, {Reported("IImageFileWriter", E_UNEXPECTED)}, false, -1, "writer.Save"},
    };
    // clang-format on

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row runs a complete console session of its own.
        Run(row);
    }
}

TEST_F(FaultInjectionTest, ADeviceThatKeepsFailingAndCannotSayWhyGivesOneReportAndStopsFreeRun) {
    RunOpened([&](CQuadrellDlg& dialog) {
        // Capture fails on every call with number 7, and the number cannot be obtained because
        // GetErrorCode fails as well.
        world().Fail("device.Capture", E_FAIL, 7);
        world().Fail("device.GetErrorCode", E_FAIL, 0);
        Click(dialog, IDC_FREERUN);
        // Waits until the failed tick has switched free-run off.
        PumpUntil([&] { return !CQuadrellDlgProbe(dialog).Freerun(); });
        Pump(300);  // ticks that were due must not bring further reports
        EXPECT_FALSE(CQuadrellDlgProbe(dialog).Freerun());
        EXPECT_EQ(Text(dialog, IDC_FREERUN), "Freerun");
        EXPECT_TRUE(Enabled(dialog, IDC_GRAB));
    }, 1);
    // The single box is the report for GetErrorCode's failure, even though capture kept failing on
    // every tick that was already due.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_THAT(script.Boxes()[0], Reported("ICaptureDevice", E_FAIL));
}

}  // namespace
}  // namespace testing_support
