/*
 * Answers the modal windows a test opens from a queue of steps. The constructor installs a hook
 * that routes every modal window to Answer and keeps the hook it replaced, which the destructor
 * puts back, so the script must outlive the windows it answers. Answer records each window, then
 * runs the front step or, with none left, fails the test and dismisses the window. The free
 * functions build the steps; most press a button, and those that could leave a window open close
 * it so the test does not hang.
 */
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "console/QuadrellDlg.h"
#include "res/resource.h"

namespace testing_support {

ModalScript::ModalScript() {
    // The hook captures this, which is why the class cannot be copied.
    m_previous = platform::SetModalHook([this](platform::ModalWindow& window) { Answer(window); });
}

ModalScript::~ModalScript() { platform::SetModalHook(std::move(m_previous)); }

ModalScript& ModalScript::Then(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

std::vector<std::string> ModalScript::Boxes() const {
    std::vector<std::string> texts;
    for (const SeenWindow& window : m_seen)
        if (window.kind == platform::ModalKind::MessageBox) texts.push_back(window.text);
    return texts;
}

bool ModalScript::AnyUnexpected() const {
    for (const SeenWindow& window : m_seen)
        if (window.unexpected) return true;
    return false;
}

void ModalScript::Answer(platform::ModalWindow& window) {
    const bool unexpected = m_steps.empty();
    // Recorded before answering, so Seen lists windows in the order they opened.
    m_seen.push_back({window.Kind(), window.Caption(), window.Text(), window.Style(), unexpected});
    if (unexpected) {
        ADD_FAILURE() << "unexpected modal window: " << window.Caption() << " " << window.Text();
        // A message box takes OK and any other window Cancel; Close follows if that did not end
        // it.
        if (window.Kind() == platform::ModalKind::MessageBox)
            window.Press(IDOK);
        else
            window.Press(IDCANCEL);
        if (!window.HasEnded()) window.Close();
        return;
    }
    // The step leaves the queue before it runs, so a window that it opens in turn is given the
    // next step.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(window);
}

ModalScript::Step Agree() {
    return [](platform::ModalWindow& window) { window.Press(IDOK); };
}

ModalScript::Step Decline() {
    return [](platform::ModalWindow& window) { window.Press(IDCANCEL); };
}

ModalScript::Step PressKey(int key) {
    return [key](platform::ModalWindow& window) {
        // Falls back to the window itself when nothing in it has the focus.
        QWidget* focus = window.Window()->focusWidget();
        QWidget* target = focus != nullptr ? focus : window.Window();
        QTest::keyClick(target, static_cast<Qt::Key>(key));
    };
}

ModalScript::Step CloseBox() {
    return [](platform::ModalWindow& window) { window.Close(); };
}

ModalScript::Step TypePath(const std::string& path) {
    return [path](platform::ModalWindow& window) {
        auto* edit = window.Window()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Cleared first, so the typed path replaces any text already in the field.
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(path));
        window.Press(IDOK);
    };
}

ModalScript::Step PressOk() {
    return [](platform::ModalWindow& window) {
        window.Press(IDOK);
        if (!window.HasEnded()) {  // a window without an OK (a file dialog) must not hang the test
            ADD_FAILURE() << "OK did not close " << window.Caption();
            window.Close();
        }
    };
}

ModalScript::Step ChooseFile(const std::string& path) {
    return [path](platform::ModalWindow& window) {
        EXPECT_TRUE(window.ChooseFile(path)) << path;
        if (!window.HasEnded()) window.Close();
    };
}

ModalScript::Step CancelFile() {
    // The same press as Decline.
    return [](platform::ModalWindow& window) { window.Press(IDCANCEL); };
}

ModalScript::Step Drive(std::function<void(CQuadrellDlg&)> actions) {
    return [actions = std::move(actions)](platform::ModalWindow& window) {
        // Only the main dialog is accepted; any other window fails the step.
        auto* dialog = dynamic_cast<CQuadrellDlg*>(window.Dialog());
        ASSERT_NE(dialog, nullptr) << "expected the main dialog, got " << window.Caption();
        actions(*dialog);
        if (!window.HasEnded()) window.Close();
    };
}

ModalScript::Step Inspect(std::function<void(platform::ModalWindow&)> look, ModalScript::Step then) {
    return [look = std::move(look), then = std::move(then)](platform::ModalWindow& window) {
        // look sees the window before then answers it.
        look(window);
        then(window);
    };
}

}  // namespace testing_support
