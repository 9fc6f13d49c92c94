// The trackbar wrapper: a CWnd attached to a trackbar control, speaking its TBM_ messages.
#pragma once

#include "platform/ui/CWnd.h"

class CSliderCtrl : public CWnd {
public:
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE) {
        SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
        SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), maximum);
    }
    int GetRangeMin() const { return static_cast<int>(Self().SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(Self().SendMessage(TBM_GETRANGEMAX)); }
    void SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
    void SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, position); }
    int GetPos() const { return static_cast<int>(Self().SendMessage(TBM_GETPOS)); }
    int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
    int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }

private:
    // Reading a trackbar is a message like any other; the wrapper itself does not change.
    CSliderCtrl& Self() const { return const_cast<CSliderCtrl&>(*this); }
};
