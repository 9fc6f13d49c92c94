// Device set-up: the operator picks a configuration file, the device is opened with it, set to four
// images per capture, its buffer prepared and a first set captured and shown; the lists and the
// parameter controls then follow what the device reports.
#include "console/ConfigFileDlg.h"
#include "console/QuadrellDlg.h"

namespace {

constexpr int kPages = 4;
constexpr DWORD kSettleAfterOpen = 350;  // ms the board needs after opening before it is set up
constexpr int kMicrosecondsPerMillisecond = 1000;

constexpr const char* kTriggerEntries[] = {"ノーマル", "内部トリガ(SW)", "外部トリガ(Ext)"};
constexpr const char* kBinarizeEntries[] = {"無し", "1画素1bitで2値化", "1画素8bitで2値化(0/255)",
                                           "1画素8bitで閾値以上を255に"};

}  // namespace

void CQuadrellDlg::SetupDevice() {
    CConfigFileDlg configDialog;
    m_buffer.SetPageCount(kPages);
    if (m_bOpened) {
        m_device.Close();
        m_bOpened = false;
        GetDlgItem(IDC_GRAB)->EnableWindow(FALSE);
        GetDlgItem(IDC_FREERUN)->EnableWindow(FALSE);
    }
    configDialog.DoModal();  // set-up goes by the path alone, whichever way the dialog was left
    if (configDialog.m_strPath.GetLength() != 0) {
        m_device.SetConfigFile(ComponentString(configDialog.m_strPath));
        try {
            m_device.Open();
        } catch (const ComError&) {
            ShowError("ビデオデバイスのオープンに失敗しました｡");
            return;
        }
        Sleep(kSettleAfterOpen);
        try {
            if (m_device.GetSimultaneousCount() != kPages) m_device.SetSimultaneousCount(kPages);
        } catch (const ComError&) {
            ShowError("同時取り込みの設定に失敗しました｡");
            return;
        }
        m_device.PrepareBuffer(m_buffer);
        try {
            m_device.Capture(m_buffer);
        } catch (const ComError&) {
            ShowError("ビデオの取込に失敗しました｡");
            return;
        }
        GetDlgItem(IDC_GRAB)->EnableWindow(TRUE);
        GetDlgItem(IDC_FREERUN)->EnableWindow(TRUE);
        m_bOpened = true;
        FillLists(m_device.GetChannelCount());
        ReadParametersBack();
    }
    ShowPages();
    UpdateData(FALSE);
}

void CQuadrellDlg::FillLists(int channelCount) {
    SendDlgItemMessage(IDC_CHANNEL, CB_RESETCONTENT);
    // Each entry is a group of four inputs; the device counts its inputs in pairs.
    // Worked out in 64 bits: the same count for every value, without overflow for absurd ones.
    const long long groups = (2LL * channelCount) / 4;
    for (int i = 0; i < groups; ++i) {
        CString entry;
        entry.Format("CH%d-%d", 4 * i, 4 * i + 3);
        SendDlgItemMessage(IDC_CHANNEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(entry)));
    }
    m_nChannel = 0;

    SendDlgItemMessage(IDC_TRIGGER, CB_RESETCONTENT);
    for (const char* entry : kTriggerEntries)
        SendDlgItemMessage(IDC_TRIGGER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    m_nTrigger = 0;

    SendDlgItemMessage(IDC_BINMODE, CB_RESETCONTENT);
    for (const char* entry : kBinarizeEntries)
        SendDlgItemMessage(IDC_BINMODE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    m_nBinMode = 0;
    m_bBinEnabled = true;
    GetDlgItem(IDC_BINMODE)->EnableWindow(TRUE);
}

void CQuadrellDlg::ReadParametersBack() {
    int value = m_device.GetBinarizeLevel();
    m_sliderBinLevel.SetPos(value);
    m_nBinLevel = value;
    GetDlgItem(IDC_SLIDER_BINLEVEL)->EnableWindow(TRUE);
    GetDlgItem(IDC_BINLEVEL_EDIT)->EnableWindow(TRUE);

    value = m_device.GetExposure() / kMicrosecondsPerMillisecond;
    m_sliderExposure.SetPos(value);
    m_nExposure = value;
    GetDlgItem(IDC_SLIDER_EXPOSURE)->EnableWindow(TRUE);
    GetDlgItem(IDC_EXPOSURE_EDIT)->EnableWindow(TRUE);

    value = m_device.GetOffset();
    m_sliderOffset.SetPos(value);
    m_nOffset = value;
}

void CQuadrellDlg::ShowPages() {
    for (int page = 0; page < kPages; ++page) {
        m_buffer.SelectPage(page);
        m_display[page].ShowImage(m_buffer);
    }
    m_buffer.SelectPage(0);
}

void CQuadrellDlg::OnReselectConfig() {
    if (m_bFreerun) StopFreerun();
    SetupDevice();
}
