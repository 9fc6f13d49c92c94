// What a COM object must offer to be placed on a dialog as a control (the ActiveX containment the
// dialog templates ask for). The dialog creates the object by class identifier, asks it for this
// interface and lets it make its window as a child of the dialog.
#pragma once

#include "platform/com/ComBase.h"

class QWidget;

struct IHostedControl : IUnknown {
    static constexpr IID kIid{0x6b1f3a20, 0x4c2e, 0x4e8a, {0x9d, 0x11, 0x2f, 0x5a, 0x70, 0x3c, 0x81, 0x04}};
    static constexpr const char* kName = "IHostedControl";

    // Makes the control's window as a child of parent; the dialog places and sizes it.
    virtual HRESULT CreateControlWindow(QWidget* parent, int controlId, QWidget** window) = 0;
    // The container is being torn down: the window is about to go; the object may live on.
    virtual HRESULT CloseControl() = 0;
};
