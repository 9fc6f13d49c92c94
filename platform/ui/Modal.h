// Modal windows (dialogs, message boxes, file dialogs) and the hook the layer calls when one starts
// its loop. Tests answer modal windows through the hook: read a box's text, caption and icon, press a
// button, type into an edit, answer a file dialog with a path or a cancel.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/WinTypes.h"

class QWidget;
class CDialog;

namespace platform {

enum class ModalKind { Dialog, MessageBox, FileDialog };

class ModalWindow {
public:
    virtual ~ModalWindow() = default;
    virtual ModalKind Kind() const = 0;
    virtual QWidget* Window() const = 0;
    virtual std::string Caption() const = 0;
    // A message box's text; empty for other windows.
    virtual std::string Text() const { return {}; }
    // A message box's MB_ style; 0 for other windows.
    virtual UINT Style() const { return 0; }
    // The dialog object of a dialog; null for other windows.
    virtual CDialog* Dialog() const { return nullptr; }
    // Presses the button with this identifier (IDOK, IDCANCEL, a control id) as the operator would.
    virtual void Press(int id) = 0;
    // The close box of the window's caption.
    virtual void Close() = 0;
    // File dialogs: confirms a path typed into the name field, or cancels. False when the dialog
    // would not accept the path (a file that must exist and does not).
    virtual bool ChooseFile(const std::string& /*path*/) { return false; }
    virtual bool HasEnded() const = 0;
};

using ModalHook = std::function<void(ModalWindow&)>;

// Installs the hook (an empty one removes it) and returns the previous one.
ModalHook SetModalHook(ModalHook hook);
// Called by every modal window once it is shown and before its loop runs.
void NotifyModalStarted(ModalWindow& window);

// The pause the layer's Sleep makes; tests replace it to observe pauses without waiting.
using SleepHook = std::function<void(DWORD milliseconds)>;
SleepHook SetSleepHook(SleepHook hook);

}  // namespace platform

void Sleep(DWORD milliseconds);
