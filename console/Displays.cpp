// The four displays as one group: shared zoom led by display slot 0, fit, AScope and the two-by-two
// grid that follows the window size.
#include "console/QuadrellDlg.h"

namespace {

constexpr double kZoomStep = 0.5;
constexpr double kLowerZoomBound = 0.5;
constexpr double kUpperZoomBound = 10.0;
constexpr int kGridMargin = 20;

}  // namespace

void CQuadrellDlg::OnAScope() {
    if (!UpdateData(TRUE)) return;
    const int on = m_bAScope ? 1 : 0;
    for (ImageDisplayRef& display : m_display) display.SetAScope(on);
}

void CQuadrellDlg::Zoom(double step, int pressed, int other) {
    const double start = m_display[0].GetZoom();
    m_display[0].SetZoom(start + step);
    // Slot 0 may hold a different zoom from the one asked for; the others follow what it holds.
    for (int slot = 1; slot < 4; ++slot) m_display[slot].SetZoom(m_display[0].GetZoom());
    const double zoom = m_display[0].GetZoom();
    const bool zoomingOut = step < 0;
    const BOOL enable = zoomingOut ? (zoom > kLowerZoomBound) : !(zoom > kUpperZoomBound);
    GetDlgItem(pressed)->EnableWindow(enable);
    GetDlgItem(other)->EnableWindow(TRUE);
}

void CQuadrellDlg::OnZoomOut() { Zoom(-kZoomStep, IDC_ZOOM_OUT, IDC_ZOOM_IN); }

void CQuadrellDlg::OnZoomIn() { Zoom(kZoomStep, IDC_ZOOM_IN, IDC_ZOOM_OUT); }

void CQuadrellDlg::SetZoomOnAll(double zoom) {
    for (ImageDisplayRef& display : m_display) display.SetZoom(zoom);
    GetDlgItem(IDC_ZOOM_IN)->EnableWindow(TRUE);
    GetDlgItem(IDC_ZOOM_OUT)->EnableWindow(TRUE);
}

void CQuadrellDlg::OnZoomOne() { SetZoomOnAll(1.0); }

void CQuadrellDlg::OnZoomFit() {
    RECT area;
    GetDlgItem(IDC_DISPLAY_TL)->GetWindowRect(&area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const int imageWidth = m_buffer.GetWidth();
    const int imageHeight = m_buffer.GetHeight();
    // With no image yet there is nothing to fit; a zoom of infinity would only be refused.
    if (imageWidth == 0 || imageHeight == 0) return;
    const double ratioX = static_cast<double>(width) / imageWidth;
    const double ratioY = static_cast<double>(height) / imageHeight;
    SetZoomOnAll(ratioX < ratioY ? ratioX : ratioY);
}

void CQuadrellDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (IsIconic() || !m_display[0]) return;
    RECT anchor;
    GetDlgItem(IDC_DISPLAY_TL)->GetWindowRect(&anchor);
    ScreenToClient(&anchor);
    const int left = anchor.left;
    const int top = anchor.top;
    const int halfWidth = (cx - left) / 2;
    const int halfHeight = cy / 2;
    const int width = halfWidth - kGridMargin;
    GetDlgItem(IDC_DISPLAY_TL)->MoveWindow(left, top, width, halfHeight - kGridMargin, TRUE);
    GetDlgItem(IDC_DISPLAY_TR)->MoveWindow(left + halfWidth, top, width, halfHeight - kGridMargin, TRUE);
    GetDlgItem(IDC_DISPLAY_BL)->MoveWindow(left, halfHeight, width, cy - halfHeight - kGridMargin, TRUE);
    GetDlgItem(IDC_DISPLAY_BR)->MoveWindow(left + halfWidth, halfHeight, width, cy - halfHeight - kGridMargin, TRUE);
}
