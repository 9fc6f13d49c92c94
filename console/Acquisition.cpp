// Acquisition: Grab captures and shows one set; Freerun captures a set every 50 ms until Stop. The
// capture time covers the capture call alone.
#include "console/QuadrellDlg.h"

namespace {

constexpr UINT_PTR kFreerunTimer = 1;
constexpr UINT kFreerunPeriod = 50;  // ms: at most 20 sets a second

}  // namespace

void CQuadrellDlg::GrabSequenceAfterCapture(double milliseconds) {
    ShowPages();
    CString elapsed;
    elapsed.Format("%.2fms", milliseconds);
    SetDlgItemText(IDC_ELAPSED, elapsed);
}

void CQuadrellDlg::OnGrab() {
    m_stopwatch.Start();
    try {
        m_device.Capture(m_buffer);
    } catch (const ComError&) {
        int error = 0;
        error = m_device.GetErrorCode();
        if (error != 0) {
            CString text;
            text.Format("取込エラー発生 ( %d,)", error);
            ShowError(text);
        }
    }
    // The time is read before the displays are touched, so it is the capture's alone.
    GrabSequenceAfterCapture(m_stopwatch.GetElapsed());
}

void CQuadrellDlg::OnFreerun() {
    if (m_bFreerun)
        StopFreerun();
    else
        StartFreerun();
}

void CQuadrellDlg::StartFreerun() {
    SetTimer(kFreerunTimer, kFreerunPeriod, nullptr);
    GetDlgItem(IDC_GRAB)->EnableWindow(FALSE);
    SetDlgItemText(IDC_FREERUN, "Stop");
    m_bFreerun = TRUE;
}

void CQuadrellDlg::StopFreerun() {
    GetDlgItem(IDC_GRAB)->EnableWindow(TRUE);
    SetDlgItemText(IDC_FREERUN, "Freerun");
    KillTimer(kFreerunTimer);
    m_bFreerun = FALSE;
}

void CQuadrellDlg::OnTimer(UINT_PTR id) {
    if (id != kFreerunTimer || !m_bOpened) {
        CDialog::OnTimer(id);
        return;
    }
    // The error box of a failed tick keeps delivering ticks; they must not pile boxes on it while
    // the device keeps failing.
    if (m_tickErrorShown) return;
    try {
        m_stopwatch.Start();
        m_device.Capture(m_buffer);
        GrabSequenceAfterCapture(m_stopwatch.GetElapsed());
    } catch (const ComError&) {
        int error = 0;
        try {
            error = m_device.GetErrorCode();
        } catch (const ComError&) {
            // A device that cannot even say why it failed is reported by the dispatcher. Free-run
            // stops first: its ticks would otherwise pile that report up without bound.
            StopFreerun();
            throw;
        }
        CString text;
        text.Format("取込エラー発生( %d )", error);
        m_tickErrorShown = true;
        ShowError(text);
        m_tickErrorShown = false;
        StopFreerun();
        return;
    }
    CDialog::OnTimer(id);
}
