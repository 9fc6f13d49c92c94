// Opening and closing the main dialog: usage terms, component creation and wiring, the controls'
// state with no device open, and closing the device when the window goes.
#include "components/ClassIds.h"
#include "components/CreateComponent.h"
#include "console/QuadrellDlg.h"
#include "dialogs/TermsDlg.h"

namespace {

// Display slots and their controls: slot 0 top left, 1 top right, 2 bottom left, 3 bottom right.
constexpr int kDisplayControls[4] = {IDC_DISPLAY_TL, IDC_DISPLAY_TR, IDC_DISPLAY_BL, IDC_DISPLAY_BR};

}  // namespace

BOOL CQuadrellDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        CString aboutText;
        aboutText.LoadString(IDS_ABOUTBOX);
        if (!aboutText.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CTermsDlg terms;
    if (terms.DoModal() != IDOK) {
        EndDialog(IDCANCEL);
        return TRUE;
    }

    CoInitialize(nullptr);
    for (int slot = 0; slot < 4; ++slot) {
        CWnd* control = GetDlgItem(kDisplayControls[slot]);
        m_display[slot].Release();
        if (control != nullptr) m_display[slot].QueryFrom(control->GetControlUnknown());
    }
    CreateComponent(m_writer, CLSID_ImageFileWriter);
    CreateComponent(m_buffer, CLSID_ImageBuffer);
    CreateComponent(m_device, CLSID_CaptureDevice);
    CreateComponent(m_stopwatch, CLSID_Stopwatch);

    m_bOpened = false;
    GetDlgItem(IDC_GRAB)->EnableWindow(FALSE);
    GetDlgItem(IDC_FREERUN)->EnableWindow(FALSE);

    m_sliderOffset.SetRange(-128, 127, FALSE);
    m_sliderOffset.SetTicFreq(32);
    m_sliderExposure.SetRange(1, 250, FALSE);
    m_sliderExposure.SetTicFreq(10);
    m_sliderBinLevel.SetRange(0, 255, FALSE);
    m_sliderBinLevel.SetTicFreq(32);
    m_sliderOffset.SetPos(m_nOffset);
    m_sliderExposure.SetPos(m_nExposure);
    m_sliderBinLevel.SetPos(m_nBinLevel);

    for (ImageDisplayRef& display : m_display) display.InitView(1, 0);

    SetupDevice();
    return TRUE;
}

void CQuadrellDlg::OnDestroy() {
    CDialog::OnDestroy();
    if (m_bOpened) m_device.Close();
}
