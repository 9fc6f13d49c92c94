// The capture parameters: three sliders with their number fields, and three lists. While the device
// is open every movement and every choice goes to it at once; nothing is undone when it refuses.
#include "console/QuadrellDlg.h"

namespace {

constexpr int kMicrosecondsPerMillisecond = 1000;

}  // namespace

void CQuadrellDlg::OnHScroll(UINT code, UINT position, CWnd* scrollBar) {
    CSliderCtrl* slider = nullptr;
    int field = 0;
    if (scrollBar == &m_sliderOffset) {
        slider = &m_sliderOffset, field = IDC_OFFSET_EDIT;
    } else if (scrollBar == &m_sliderExposure) {
        slider = &m_sliderExposure, field = IDC_EXPOSURE_EDIT;
    } else if (scrollBar == &m_sliderBinLevel) {
        slider = &m_sliderBinLevel, field = IDC_BINLEVEL_EDIT;
    }
    if (slider != nullptr) {
        // The slider itself says where it stands; the message's position is only set for drags.
        const int value = slider->GetPos();
        CString text;
        text.Format("%d", value);
        SetDlgItemText(field, text);
        if (m_bOpened) {
            if (slider == &m_sliderOffset)
                m_device.SetOffset(value);
            else if (slider == &m_sliderExposure)
                m_device.SetExposure(value * kMicrosecondsPerMillisecond);
            else if (m_bBinEnabled)
                m_device.SetBinarizeLevel(value);
        }
    }
    CDialog::OnHScroll(code, position, scrollBar);
}

void CQuadrellDlg::OnSelchangeTrigger() {
    if (!UpdateData(TRUE)) return;
    if (!m_bOpened) return;
    try {
        m_device.SetTriggerMode(m_nTrigger);
    } catch (const ComError&) {
        int error = 0;
        error = m_device.GetErrorCode();
        CString text;
        text.Format("トリガーモードの変更はできませんでした %d", error);
        ShowError(text);
    }
}

void CQuadrellDlg::OnSelchangeChannel() {
    if (!UpdateData(TRUE)) return;
    if (!m_bOpened) return;
    // The device numbers its inputs in pairs: entry i is the group starting at pair 2 x i.
    m_device.SetChannel(m_nChannel * 2);
}

void CQuadrellDlg::OnSelchangeBinMode() {
    if (!UpdateData(TRUE)) return;
    if (!m_bOpened) return;
    m_device.SetBinarizeMode(m_nBinMode);
    // The mode may change the image format; the next capture fills pages of the new size.
    m_device.PrepareBuffer(m_buffer);
}
