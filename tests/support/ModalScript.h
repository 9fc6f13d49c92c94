// Scripted answers to the modal windows a test run opens, one step per window, in order. Every
// window seen is recorded; a window with no step left is answered with its cancel (a box with OK)
// and recorded as unexpected, so a test never hangs on a forgotten window.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Modal.h"

class CQuadrellDlg;

namespace testing_support {

struct SeenWindow {
    platform::ModalKind kind;
    std::string caption;
    std::string text;
    unsigned style;
    bool unexpected;
};

class ModalScript {
public:
    using Step = std::function<void(platform::ModalWindow&)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& Then(Step step);

    const std::vector<SeenWindow>& Seen() const { return m_seen; }
    // Message boxes seen, by text.
    std::vector<std::string> Boxes() const;
    bool AnyUnexpected() const;
    std::size_t StepsLeft() const { return m_steps.size(); }

private:
    void Answer(platform::ModalWindow& window);

    std::deque<Step> m_steps;
    std::vector<SeenWindow> m_seen;
    platform::ModalHook m_previous;
};

// Steps.
ModalScript::Step Agree();                               // the usage terms: "同意します"
ModalScript::Step Decline();                             // the usage terms: "同意しません"
ModalScript::Step PressKey(int key);                     // a key on the window's focused control
ModalScript::Step CloseBox();                            // the caption's close box
ModalScript::Step TypePath(const std::string& path);     // the configuration dialog: type, then OK
ModalScript::Step PressOk();                             // a message box or dialog: OK
ModalScript::Step ChooseFile(const std::string& path);   // a file dialog: the path, confirmed
ModalScript::Step CancelFile();                          // a file dialog: cancelled
ModalScript::Step Drive(std::function<void(CQuadrellDlg&)> actions);  // the main dialog; closed after
ModalScript::Step Inspect(std::function<void(platform::ModalWindow&)> look, ModalScript::Step then);

}  // namespace testing_support
