// The console: one resizable dialog holding every control the operator uses, the values they show,
// the console's three state flags and the references to the imaging components.
#pragma once

#include "components/ComponentRefs.h"
#include "platform/ui/Afx.h"
#include "res/resource.h"

class CQuadrellDlg : public CDialog {
public:
    explicit CQuadrellDlg(CWnd* parent = nullptr);
    ~CQuadrellDlg() override;

    enum { IDD = IDD_QUADRELL_DIALOG };

    // Members in declaration order; the component references are released in reverse order when
    // the dialog object goes.
    CSliderCtrl m_sliderOffset;
    CSliderCtrl m_sliderExposure;
    CSliderCtrl m_sliderBinLevel;
    BOOL m_bAScope = FALSE;
    int m_nBinLevel = 0;
    int m_nOffset = 0;
    int m_nExposure = 0;
    int m_nBinMode = -1;
    int m_nTrigger = -1;
    int m_nChannel = -1;

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    HICON m_hIcon;
    bool m_bOpened = false;
    bool m_bBinEnabled = false;
    BOOL m_bFreerun = FALSE;
    ImageDisplayRef m_display[4];
    ImageFileWriterRef m_writer;
    ImageBufferRef m_buffer;
    CaptureDeviceRef m_device;
    StopwatchRef m_stopwatch;

    // Device set-up.
    void SetupDevice();
    void ReadParametersBack();
    void ShowPages();
    void FillLists(int channelCount);

    // Acquisition.
    void GrabSequenceAfterCapture(double milliseconds);
    void StartFreerun();
    void StopFreerun();
    void ReportCaptureError(const char* format);

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnAScope();
    void OnDestroy();
    void OnZoomOut();
    void OnZoomIn();
    void OnZoomOne();
    void OnZoomFit();
    void OnSaveImage();
    void OnReselectConfig();
    void OnGrab();
    void OnFreerun();
    void OnTimer(UINT_PTR id);
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar);
    void OnSize(UINT type, int cx, int cy);
    void OnSelchangeTrigger();
    void OnSelchangeChannel();
    void OnSelchangeBinMode();

    DECLARE_MESSAGE_MAP()

private:
    void Zoom(double step, int pressed, int other);
    void SetZoomOnAll(double zoom);
    void ShowError(const char* text);

    // True while the error box of a failed free-run tick is open.
    bool m_tickErrorShown = false;

    friend class CQuadrellDlgProbe;  // tests read the console's state through it
};
