#include "app/QuadrellApp.h"

#include "console/QuadrellDlg.h"

CQuadrellApp::CQuadrellApp() = default;

BOOL CQuadrellApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    CQuadrellDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // Leaving this scope destroys the dialog, which releases the component references.
    return FALSE;
}
