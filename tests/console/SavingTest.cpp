// Saving the four pages: one fresh save dialog per page, the page chosen only once its dialog is
// confirmed, a refused save reported with the writer's own number.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/ui/Internal.h"
#include "tests/console/ConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Saved = std::pair<std::string, int>;

// Fixture for the save button, with each test running the console once per Run; the script answers
// every modal in the order it appears.
class SavingTest : public ConsoleTest {
protected:
    // Places every file under the temporary folder, which QTemporaryDir removes together with the
    // fixture.
    std::string PathOf(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }

    // Opens the console, runs `actions` (which press the save button), and answers the file dialogs
    // and boxes that follow with `answers`, in order.
    void Run(std::function<void(CQuadrellDlg&)> actions, const std::vector<ModalScript::Step>& answers,
             bool configured = true) {
        // Agreement first, then the configuration prompt: typing kConfigPath sets the console up,
        // while Escape leaves it without a device, which the set-up test checks through Opened().
        script.Then(Agree());
        script.Then(configured ? TypePath(kConfigPath) : PressKey(Qt::Key_Escape));
        // mainWindow is captured here, before the actions run, so the dialog checks can compare
        // parents.
        script.Then(Drive([this, actions = std::move(actions)](CQuadrellDlg& dialog) {
            mainWindow = platform::WidgetOf(&dialog);
            actions(dialog);
        }));
        // Answers are queued after Drive, so they meet the modals that the actions open.
        for (const ModalScript::Step& answer : answers) script.Then(answer);
        RunConsole();
        // Each Run must use up its whole script and meet no modal it did not expect.
        EXPECT_FALSE(script.AnyUnexpected());
        EXPECT_EQ(script.StepsLeft(), 0u);
    }

    // Marks the dialog's place in the component log before answering it.
    ModalScript::Step Marked(const std::string& mark, ModalScript::Step answer) {
        // The mark lands in the component log at the moment the dialog appears, placing it among
        // the component calls.
        return Inspect([this, mark](platform::ModalWindow&) { world().log.push_back(mark); }, std::move(answer));
    }

    std::size_t FileDialogsSeen() const {
        std::size_t count = 0;
        // Seen() keeps growing across Runs within one test, so callers that run more than once
        // compare differences.
        for (const SeenWindow& window : script.Seen()) count += window.kind == platform::ModalKind::FileDialog ? 1 : 0;
        return count;
    }

    static void PressSave(CQuadrellDlg& dialog) { Click(dialog, IDC_SAVE_IMAGE); }

    QTemporaryDir folder;
    QWidget* mainWindow = nullptr;
};

TEST_F(SavingTest, EachPageGetsAFreshBitmapSaveDialogAndIsSelectedOnlyOnceItIsConfirmed) {
    // Prepares a subfolder away from the dialog's start folder and an existing file that must be
    // overwritten without any question.
    ASSERT_TRUE(QDir(folder.path()).mkdir("elsewhere"));
    QFile existing(QString::fromStdString(PathOf("existing.bmp")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const std::string paths[4] = {PathOf("elsewhere/first.bmp"), PathOf("second.bmp"), PathOf("existing.bmp"),
                                  PathOf("fourth.bmp")};

    auto expectSettings = [this](platform::ModalWindow& window) {
        EXPECT_EQ(window.Kind(), platform::ModalKind::FileDialog);
        auto* dialog = qobject_cast<QFileDialog*>(window.Window());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), mainWindow);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);  // a new file can always be named
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->nameFilters(), QStringList{"bitmap file(*.bmp)"});
        EXPECT_EQ(dialog->defaultSuffix(), "bmp");
        // Every dialog starts afresh in the executable's folder, whatever the one before it showed.
        EXPECT_EQ(dialog->directory().absolutePath(), QCoreApplication::applicationDirPath());
        // An empty name field shows that no name carries over from the previous dialog.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->text().isEmpty()) << name->text().toStdString();
    };
    std::vector<ModalScript::Step> answers;
    for (int page = 0; page < 4; ++page)
        answers.push_back(Marked("dialog", Inspect(expectSettings, ChooseFile(paths[page]))));

    // Clearing the log makes it start at the press, leaving out the start-up calls.
    Run([this](CQuadrellDlg& dialog) {
        world().ClearLog();
        PressSave(dialog);
    }, answers);

    std::vector<std::string> expected;
    // The pattern for each page is the dialog, then the selection, the name and the save. For page
    // 2 that is "dialog", "buffer.SelectPage(2)", "writer.SetFileName(…existing.bmp)",
    // "writer.Save". A page is selected only after its dialog.
    for (int page = 0; page < 4; ++page) {
        expected.push_back("dialog");
        expected.push_back("buffer.SelectPage(" + std::to_string(page) + ")");
        expected.push_back("writer.SetFileName(" + paths[page] + ")");
        expected.push_back("writer.Save");
    }
    // After the four pages, the buffer goes back to page 0.
    expected.push_back("buffer.SelectPage(0)");
    // The log ends with the closing of the console.
    ASSERT_GE(world().log.size(), expected.size());
    // Only the prefix is compared, because the closing calls follow it.
    EXPECT_THAT(std::vector<std::string>(world().log.begin(), world().log.begin() + static_cast<long>(expected.size())),
                ElementsAreArray(expected));
    EXPECT_THAT(world().saved, ElementsAre(Saved{paths[0], 0}, Saved{paths[1], 1}, Saved{paths[2], 2}, Saved{paths[3], 3}));
    EXPECT_THAT(script.Boxes(), IsEmpty());
}

TEST_F(SavingTest, ACancelledDialogSkipsOnlyItsOwnPage) {
    struct Case {
        const char* name;
        bool cancelled[4];
        std::vector<int> savedPages;
    };
    const Case cases[] = {
        {"all four cancelled", {true, true, true, true}, {}},
        {"the second cancelled", {false, true, false, false}, {0, 2, 3}},
        {"only the last confirmed", {true, true, true, false}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is reset for each case, but the script is not, hence seenBefore.
        components.world = fakes::FakeWorld();
        const std::size_t seenBefore = FileDialogsSeen();
        std::vector<ModalScript::Step> answers;
        for (int page = 0; page < 4; ++page)
            answers.push_back(c.cancelled[page] ? CancelFile() : ChooseFile(PathOf("page" + std::to_string(page) + ".bmp")));
        int currentAfter = -1;
        Run([&](CQuadrellDlg& dialog) {
            // currentAfter then reaches 0 only through the closing selection, even when every
            // dialog is cancelled.
            world().currentPage = 2;  // so that the final selection of page 0 shows
            world().ClearLog();
            PressSave(dialog);
            currentAfter = world().currentPage;
        }, answers);
        // Cancelling does not end the press: all four dialogs still appear.
        EXPECT_EQ(FileDialogsSeen() - seenBefore, 4u);
        std::vector<Saved> expected;
        for (int page : c.savedPages) expected.emplace_back(PathOf("page" + std::to_string(page) + ".bmp"), page);
        EXPECT_THAT(world().saved, ElementsAreArray(expected));
        // A cancelled page gets no name set at all, not merely no save.
        EXPECT_EQ(world().Count("writer.SetFileName(" + PathOf("page1.bmp") + ")"), c.cancelled[1] ? 0 : 1);
        EXPECT_EQ(currentAfter, 0);
    }
    EXPECT_THAT(script.Boxes(), IsEmpty());
}

TEST_F(SavingTest, ANameTypedWithoutAnExtensionEndsInBmp) {
    // Names without an extension get ".bmp" from the default suffix, including the non-ASCII name
    // with a space, while "shot.bmp" keeps a single ".bmp". The fourth dialog is cancelled.
    Run(PressSave, {ChooseFile(PathOf("plain")), ChooseFile(PathOf("画像 1")), ChooseFile(PathOf("shot.bmp")),
                    CancelFile()});
    EXPECT_THAT(world().saved, ElementsAre(Saved{PathOf("plain.bmp"), 0}, Saved{PathOf("画像 1.bmp"), 1},
                                           Saved{PathOf("shot.bmp"), 2}));
}

TEST_F(SavingTest, ARefusedSaveIsReportedWithTheWritersNumberAndEndsThePress) {
    // Page 0 is saved; the writer refuses page 1 with its number 5.
    auto refuseNext = [this](platform::ModalWindow&) { world().Fail("writer.Save", E_FAIL, 5, 1); };
    int currentAfter = -1;
    Run([&](CQuadrellDlg& dialog) {
        PressSave(dialog);
        currentAfter = world().currentPage;
    }, {ChooseFile(PathOf("zero.bmp")), Inspect(refuseNext, ChooseFile(PathOf("one.bmp"))), PressOk()});

    // A refusal ends the press, so no dialog appears for pages 2 and 3.
    EXPECT_EQ(FileDialogsSeen(), 2u);  // pages 2 and 3 get no dialog
    EXPECT_THAT(world().saved, ElementsAre(Saved{PathOf("zero.bmp"), 0}));
    // A value of 1 shows that the closing selection of page 0 is skipped after a refusal.
    EXPECT_EQ(currentAfter, 1);
    EXPECT_EQ(world().fileName, PathOf("one.bmp"));
    ASSERT_EQ(script.Seen().back().kind, platform::ModalKind::MessageBox);
    // The message ends with the writer's own number, 5.
    EXPECT_EQ(script.Seen().back().text, "保存に失敗しました。err_no = 5");
    EXPECT_EQ(script.Seen().back().caption, "エラー");
    EXPECT_EQ(script.Seen().back().style, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
}

TEST_F(SavingTest, SavingBeforeAnySetUpStillOffersFourDialogs) {
    std::vector<ModalScript::Step> answers;
    for (int page = 0; page < 4; ++page) answers.push_back(ChooseFile(PathOf("p" + std::to_string(page) + ".bmp")));
    Run([this](CQuadrellDlg& dialog) {
        // Running with configured set to false leaves the device unopened.
        ASSERT_FALSE(CQuadrellDlgProbe(dialog).Opened());
        world().ClearLog();
        PressSave(dialog);
    }, answers, false);
    EXPECT_EQ(FileDialogsSeen(), 4u);
    EXPECT_EQ(world().saved.size(), 4u);
    // Saving never touches the device; only its release at closing appears.
    EXPECT_THAT(world().Calls("device."), ElementsAre("device.Release"));  // only when the console closes
}

TEST_F(SavingTest, WhileFreeRunningEachPageIsSavedWithWhatItHoldsWhenItsDialogIsConfirmed) {
    int capturesAtConfirm[4] = {};
    std::vector<ModalScript::Step> answers;
    for (int page = 0; page < 4; ++page) {
        answers.push_back(Inspect(
            [this, page, &capturesAtConfirm](platform::ModalWindow&) {
                // Pumping while the dialog is open lets free-run keep capturing, and the count is
                // read at the moment of confirmation.
                Pump(130);  // free-run goes on under the dialog
                capturesAtConfirm[page] = world().captures;
                world().log.push_back("confirm");
            },
            ChooseFile(PathOf("run" + std::to_string(page) + ".bmp"))));
    }
    int capturesBefore = 0;
    Run([&](CQuadrellDlg& dialog) {
        // Turns free-run on; the second click toggles it off once the press returns.
        Click(dialog, IDC_FREERUN);
        ASSERT_TRUE(CQuadrellDlgProbe(dialog).Freerun());
        world().ClearLog();
        capturesBefore = world().captures;
        PressSave(dialog);
        Click(dialog, IDC_FREERUN);
    }, answers);

    ASSERT_EQ(world().saved.size(), 4u);
    int previous = capturesBefore;
    std::size_t from = 0;
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        // Each page sees more captures than the one before, so free-run kept going under every
        // dialog.
        EXPECT_GT(capturesAtConfirm[page], previous);
        previous = capturesAtConfirm[page];
        EXPECT_EQ(world().saved[static_cast<std::size_t>(page)].second, page);
        // Nothing comes between the confirmation and the save: the file holds the confirmed content.
        const auto confirm = std::find(world().log.begin() + static_cast<long>(from), world().log.end(), "confirm");
        // Needs the confirm entry plus the three entries that follow it.
        ASSERT_GE(std::distance(confirm, world().log.end()), 4);
        EXPECT_THAT(std::vector<std::string>(confirm + 1, confirm + 4),
                    ElementsAre("buffer.SelectPage(" + std::to_string(page) + ")",
                                "writer.SetFileName(" + PathOf("run" + std::to_string(page) + ".bmp") + ")",
                                "writer.Save"));
        // Moves past this confirm for the next page.
        from = static_cast<std::size_t>(std::distance(world().log.begin(), confirm)) + 1;
    }
    EXPECT_THAT(script.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace testing_support
