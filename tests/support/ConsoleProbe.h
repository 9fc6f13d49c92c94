// What tests need to see of the main dialog and to do with its controls as an operator would.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "console/QuadrellDlg.h"

// Reads the console's protected state; a friend of the dialog.
class CQuadrellDlgProbe {
public:
    explicit CQuadrellDlgProbe(CQuadrellDlg& dialog) : m_dialog(dialog) {}
    bool Opened() const { return m_dialog.m_bOpened; }
    bool BinEnabled() const { return m_dialog.m_bBinEnabled; }
    bool Freerun() const { return m_dialog.m_bFreerun != FALSE; }
    HICON Icon() const { return m_dialog.m_hIcon; }
    bool HasDisplay(int slot) const { return static_cast<bool>(m_dialog.m_display[slot]); }
    bool HasDevice() const { return static_cast<bool>(m_dialog.m_device); }
    bool HasWriter() const { return static_cast<bool>(m_dialog.m_writer); }
    bool HasBuffer() const { return static_cast<bool>(m_dialog.m_buffer); }
    bool HasStopwatch() const { return static_cast<bool>(m_dialog.m_stopwatch); }
    void SetOpened(bool opened) { m_dialog.m_bOpened = opened; }
    void SetBinEnabled(bool enabled) { m_dialog.m_bBinEnabled = enabled; }
    // The components' own numbers for their last failure, read as the console reads them.
    int DeviceError() { return m_dialog.m_device.GetErrorCode(); }
    int WriterError() { return m_dialog.m_writer.GetErrorCode(); }

private:
    CQuadrellDlg& m_dialog;
};

namespace testing_support {

QWidget* Item(CWnd& dialog, int id);
void Click(CWnd& dialog, int id);
// Chooses a list entry as the operator does (the list reports the choice).
void Choose(CWnd& dialog, int id, int index);
std::vector<std::string> Entries(CWnd& dialog, int id);
int Selected(CWnd& dialog, int id);
std::string Text(CWnd& dialog, int id);
bool Enabled(CWnd& dialog, int id);
int SliderPosition(CWnd& dialog, int id);
// A key pressed and released on a control that has the focus.
void Key(CWnd& dialog, int id, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Lets the event loop run for a while (timers, posted messages).
void Pump(int milliseconds);
// Runs the event loop until `done` holds or the limit passes; false when it never held.
bool PumpUntil(const std::function<bool()>& done, int limitMs = 2000);
// Sends a message through the dialog's message dispatch, as the platform would.
LRESULT Deliver(CWnd& dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace testing_support
