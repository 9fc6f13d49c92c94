// Painting: a device context for the window being painted, and icon drawing.
#pragma once

#include "platform/ui/CWnd.h"

class QPainter;
class QWidget;

class CDC {
public:
    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON icon);
};

// Valid while the window handles WM_PAINT; outside a paint it draws nothing.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

private:
    QPainter* m_painter = nullptr;
};

namespace platform {

// Marks the widget as being painted for the time of a WM_PAINT delivery.
class PaintScope {
public:
    explicit PaintScope(QWidget* widget);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    QWidget* m_previous;
};

}  // namespace platform
