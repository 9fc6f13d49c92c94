/*
 * Gives CPaintDC a QPainter only while its window is inside a PaintScope. PaintScope marks the
 * widget being painted, separately for each thread, and restores the previous widget when it ends,
 * so scopes can nest. The painter's pointer serves as the HDC.
 */
#include "platform/ui/Paint.h"

#include <QPainter>

#include "platform/ui/Icons.h"
#include "platform/ui/Internal.h"

namespace {

thread_local QWidget* t_painting = nullptr;

constexpr int kIconSize = 32;

}  // namespace

namespace platform {

PaintScope::PaintScope(QWidget* widget) : m_previous(std::exchange(t_painting, widget)) {}
PaintScope::~PaintScope() { t_painting = m_previous; }

}  // namespace platform

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON: return kIconSize;
        default: return 0;
    }
}

CPaintDC::CPaintDC(CWnd* window) {
    QWidget* widget = platform::WidgetOf(window);
    // Outside a paint, m_hDC stays null and DrawIcon returns FALSE.
    if (widget != nullptr && widget == t_painting) {
        m_painter = new QPainter(widget);
        m_hDC = reinterpret_cast<HDC>(m_painter);
    }
}

CPaintDC::~CPaintDC() { delete m_painter; }

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    auto* painter = reinterpret_cast<QPainter*>(m_hDC);
    if (painter == nullptr || icon == nullptr) return FALSE;
    painter->drawPixmap(x, y, platform::IconPixmap(icon, kIconSize));
    return TRUE;
}
