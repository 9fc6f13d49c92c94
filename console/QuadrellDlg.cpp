// The main dialog's class: construction, data exchange, message map, key filter and the picture of
// the minimised window. The handlers live in the files named after what they do.
#include "console/QuadrellDlg.h"

#include "dialogs/AboutDlg.h"

namespace {

// The low four bits of a system command id belong to the system, so they are masked off before
// comparing.
constexpr UINT kSystemCommandMask = 0xFFF0;

}  // namespace

// Routes each button, list change and window message to the handlers in the console's other files.
BEGIN_MESSAGE_MAP(CQuadrellDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_ASCOPE, OnAScope)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ZOOM_OUT, OnZoomOut)
    ON_BN_CLICKED(IDC_ZOOM_IN, OnZoomIn)
    ON_BN_CLICKED(IDC_ZOOM_ONE, OnZoomOne)
    ON_BN_CLICKED(IDC_ZOOM_FIT, OnZoomFit)
    ON_BN_CLICKED(IDC_SAVE_IMAGE, OnSaveImage)
    ON_BN_CLICKED(IDC_RESELECT_CONFIG, OnReselectConfig)
    ON_BN_CLICKED(IDC_GRAB, OnGrab)
    ON_BN_CLICKED(IDC_FREERUN, OnFreerun)
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_SIZE()
    ON_CBN_SELCHANGE(IDC_TRIGGER, OnSelchangeTrigger)
    ON_CBN_SELCHANGE(IDC_CHANNEL, OnSelchangeChannel)
    ON_CBN_SELCHANGE(IDC_BINMODE, OnSelchangeBinMode)
END_MESSAGE_MAP()

CQuadrellDlg::CQuadrellDlg(CWnd* parent) : CDialog(IDD, parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

CQuadrellDlg::~CQuadrellDlg() = default;

// Sliders are exchanged as controls, and the number fields and lists as values; on reading, a DDV
// range failure makes UpdateData(TRUE) return FALSE, and handlers check that before acting.
void CQuadrellDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_SLIDER_OFFSET, m_sliderOffset);
    DDX_Control(exchange, IDC_SLIDER_EXPOSURE, m_sliderExposure);
    DDX_Control(exchange, IDC_SLIDER_BINLEVEL, m_sliderBinLevel);
    DDX_Check(exchange, IDC_ASCOPE, m_bAScope);
    DDX_Text(exchange, IDC_BINLEVEL_EDIT, m_nBinLevel);
    DDV_MinMaxInt(exchange, m_nBinLevel, 0, 255);
    DDX_Text(exchange, IDC_OFFSET_EDIT, m_nOffset);
    DDV_MinMaxInt(exchange, m_nOffset, -128, 127);
    DDX_Text(exchange, IDC_EXPOSURE_EDIT, m_nExposure);
    DDV_MinMaxInt(exchange, m_nExposure, 0, 250);
    // The list indexes start at -1, which means no selection, until FillLists sets them to 0.
    DDX_CBIndex(exchange, IDC_BINMODE, m_nBinMode);
    DDX_CBIndex(exchange, IDC_TRIGGER, m_nTrigger);
    DDX_CBIndex(exchange, IDC_CHANNEL, m_nChannel);
}

BOOL CQuadrellDlg::PreTranslateMessage(MSG* message) {
    // Enter and Escape go to the focused control as ordinary keys: the console has no OK or Cancel,
    // and the operator must not close it by accident.
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        return FALSE;
    return CDialog::PreTranslateMessage(message);
}

void CQuadrellDlg::OnSysCommand(UINT id, LPARAM lParam) {
    // The About entry added to the system menu in OnInitDialog opens the About box; every other
    // command gets the default handling.
    if ((id & kSystemCommandMask) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(id, lParam);
    }
}

void CQuadrellDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    // Lets the default handler erase the minimised window's background into this paint DC first.
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    // Centres the icon, rounding up; for example, a 33-pixel client and a 32-pixel icon give (33 -
    // 32 + 1) / 2 = 1.
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

// The same icon is shown while the minimised window is dragged.
HCURSOR CQuadrellDlg::OnQueryDragIcon() { return m_hIcon; }

// Modal: it returns only after the operator closes the box, and OnTimer relies on that to keep
// m_tickErrorShown set while the box is open.
void CQuadrellDlg::ShowError(const char* text) { MessageBox(text, "エラー", MB_ICONEXCLAMATION | MB_OK); }
