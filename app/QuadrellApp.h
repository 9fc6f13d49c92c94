// The application object: runs the main dialog as the application's only window.
#pragma once

#include "platform/ui/Afx.h"

class CQuadrellApp : public CWinApp {
public:
    CQuadrellApp();
    BOOL InitInstance() override;
};

extern CQuadrellApp theApp;
