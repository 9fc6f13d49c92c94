/*
 * Implements the display control as a COM object, ImageDisplay, plus a Qt scroll-area widget, and
 * the two share one DisplayState holding the shown frame and the view settings. ShowImage takes
 * the buffer's current frame through IFramePages, and the setters change the state. Changed then
 * asks the widget, if one exists, to repaint and, for size or zoom changes, to recompute its
 * scroll ranges. paintEvent draws only the visible part of the frame at the current zoom, and can
 * add a waveform of one image line; a left click picks that line.
 */
#include "imaging/ImageDisplay.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace imaging {

// What the control shows; shared by the COM object and its window, so either may go first.
struct DisplayState {
    FramePtr frame;
    double zoom = 1.0;
    bool aScope = false;
    std::int32_t placement = 1;
    std::int32_t palette = 0;
    std::int32_t scopeLine = -1;  // image line of the waveform; -1: the middle line

    // The frame as an image for drawing: its own pixels with a colour table, no copy. The painter
    // converts only what it draws, so a large frame costs no more than the part that shows.
    QImage image;
    bool imageReady = false;

    // The QImage is built on first use and cached until imageReady is cleared. It points into
    // frame->bits without owning them, which is why Show drops it before replacing the frame.
    const QImage& Image() {
        if (imageReady || !frame) return image;
        const auto* bits = frame->bits.data();
        const auto stride = static_cast<qsizetype>(frame->stride);
        if (frame->bitsPerPixel == 1) {
            image = QImage(bits, frame->width, frame->height, stride, QImage::Format_Mono);
            image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        } else {
            image = QImage(bits, frame->width, frame->height, stride, QImage::Format_Indexed8);
            image.setColorTable(ColourTable());
        }
        imageReady = true;
        return image;
    }

    // For palette 1, level 128 gives (192, 1, 192) and level 255 gives (255, 255, 0). The table
    // only applies to 8-bit frames, since 1-bit frames get their own black and white table.
    QList<QRgb> ColourTable() const {
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i) {
            if (palette == 0) {
                table[i] = qRgb(i, i, i);
            } else {
                // Dark blue, through purple and red, to yellow and white.
                const int r = std::clamp(i * 2 - 64, 0, 255);
                const int g = std::clamp(i * 2 - 255, 0, 255);
                const int b = i < 128 ? 64 + i : std::clamp(448 - i * 2, 0, 255);
                table[i] = qRgb(r, g, b);
            }
        }
        return table;
    }

    void Show(FramePtr next) {
        // The same frame keeps its cached image, so showing it again converts nothing.
        if (next == frame) return;
        image = QImage();  // it reads the old frame's pixels: let go of it first
        imageReady = false;
        frame = std::move(next);
    }
};

class DisplayWidget final : public QAbstractScrollArea {
public:
    DisplayWidget(QWidget* parent, std::shared_ptr<DisplayState> state)
        : QAbstractScrollArea(parent), m_state(std::move(state)) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // paintEvent fills the whole viewport with the background first, so Qt can skip erasing
        // it.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        UpdateScrollBars();
    }

    // geometry is true when the frame size or the zoom may have changed, which means the scroll
    // ranges must be recomputed.
    void StateChanged(bool geometry) {
        if (geometry) UpdateScrollBars();
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        UpdateScrollBars();
    }
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSizeF ScaledSize() const {
        const DisplayState& s = *m_state;
        if (!s.frame) return {};
        return {s.frame->width * s.zoom, s.frame->height * s.zoom};
    }
    // Where the image's top-left corner lies in the viewport.
    QPointF Origin() const {
        const QSizeF scaled = ScaledSize();
        const QSize view = viewport()->size();
        const bool centre = m_state->placement == 1;
        // Here is an example: an 800-pixel viewport and a 640-pixel scaled image give x = 80 when
        // centred and 0 otherwise. An image wider than the viewport instead starts at minus the
        // scroll position.
        const double x = scaled.width() < view.width() ? (centre ? std::floor((view.width() - scaled.width()) / 2) : 0)
                                                       : -horizontalScrollBar()->value();
        const double y = scaled.height() < view.height()
                             ? (centre ? std::floor((view.height() - scaled.height()) / 2) : 0)
                             : -verticalScrollBar()->value();
        return {x, y};
    }
    void UpdateScrollBars() {
        const QSizeF scaled = ScaledSize();
        const QSize view = viewport()->size();
        // The scroll range is the content rounded up minus the viewport, and never below 0; for
        // example, 1280.5 content pixels in an 800-pixel view give a range of 0..481.
        const auto extent = [](double content, int page) {
            return std::max(0, static_cast<int>(std::ceil(content)) - page);
        };
        horizontalScrollBar()->setRange(0, extent(scaled.width(), view.width()));
        horizontalScrollBar()->setPageStep(view.width());
        horizontalScrollBar()->setSingleStep(16);
        verticalScrollBar()->setRange(0, extent(scaled.height(), view.height()));
        verticalScrollBar()->setPageStep(view.height());
        verticalScrollBar()->setSingleStep(16);
    }
    void DrawAScope(QPainter& painter, const QPointF& origin, const QRectF& visible, int x0, int x1);

    std::shared_ptr<DisplayState> m_state;
};

namespace {
const QColor kBackground(24, 24, 28);
const QColor kWaveform(0, 255, 0);
const QColor kScanLine(255, 200, 0);
}  // namespace

void DisplayWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect view = viewport()->rect();
    painter.fillRect(view, kBackground);
    DisplayState& s = *m_state;
    if (!s.frame || s.frame->width <= 0 || s.frame->height <= 0) return;

    const QPointF origin = Origin();
    const QRectF placed(origin, ScaledSize());
    const QRectF visible = placed.intersected(QRectF(view));
    if (visible.isEmpty()) return;
    // Only the part of the image that shows is drawn, in whole image pixels.
    const int x0 = std::clamp(static_cast<int>(std::floor((visible.left() - origin.x()) / s.zoom)), 0, s.frame->width);
    const int x1 = std::clamp(static_cast<int>(std::ceil((visible.right() - origin.x()) / s.zoom)), 0, s.frame->width);
    const int y0 = std::clamp(static_cast<int>(std::floor((visible.top() - origin.y()) / s.zoom)), 0, s.frame->height);
    const int y1 = std::clamp(static_cast<int>(std::ceil((visible.bottom() - origin.y()) / s.zoom)), 0, s.frame->height);
    if (x1 <= x0 || y1 <= y0) return;
    const QRect source(x0, y0, x1 - x0, y1 - y0);
    // The target rectangle starts at the true scaled position of pixel x0, so partly visible edge
    // pixels line up with the scrolled image.
    const QRectF target(origin.x() + x0 * s.zoom, origin.y() + y0 * s.zoom, source.width() * s.zoom,
                        source.height() * s.zoom);
    // Smoothing is used only when shrinking the image; when enlarged, pixels stay as sharp
    // squares.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, s.zoom < 1.0);
    if (s.Image().format() == QImage::Format_Mono) {
        // 1-bit pages: only the part that shows is widened to 8 bits for drawing.
        painter.drawImage(target, s.Image().copy(source).convertToFormat(QImage::Format_Indexed8));
    } else {
        painter.drawImage(target, s.Image(), QRectF(source));
    }
    if (s.aScope) DrawAScope(painter, origin, visible, x0, x1);
}

void DisplayWidget::DrawAScope(QPainter& painter, const QPointF& origin, const QRectF& visible, int x0, int x1) {
    const DisplayState& s = *m_state;
    const Frame& frame = *s.frame;
    // A scopeLine of -1, or one beyond a smaller new frame, falls back to the middle line.
    const int line = (s.scopeLine >= 0 && s.scopeLine < frame.height) ? s.scopeLine : frame.height / 2;
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Adding 0.5 puts the marker through the centre of the image row.
    const double lineY = origin.y() + (line + 0.5) * s.zoom;
    if (lineY >= visible.top() && lineY <= visible.bottom()) {
        painter.setPen(QPen(kScanLine, 1, Qt::DashLine));
        painter.drawLine(QPointF(visible.left(), lineY), QPointF(visible.right(), lineY));
    }
    // Level 0 at the bottom of the visible picture, 255 at its top.
    const double bottom = visible.bottom() - 1;
    const double range = std::max(1.0, visible.height() - 1);
    // Below zoom 1, only every step-th pixel is sampled, giving about one point per screen pixel;
    // at zoom 0.25, for example, every 4th pixel is used.
    const int step = std::max(1, static_cast<int>(1.0 / s.zoom));
    QPolygonF wave;
    wave.reserve((x1 - x0) / step + 1);
    for (int x = x0; x < x1; x += step)
        wave << QPointF(origin.x() + (x + 0.5) * s.zoom, bottom - frame.Level(x, line) * range / 255.0);
    painter.setPen(QPen(kWaveform, 1));
    painter.drawPolyline(wave);
}

void DisplayWidget::mousePressEvent(QMouseEvent* event) {
    DisplayState& s = *m_state;
    if (s.frame && event->button() == Qt::LeftButton) {
        // The click's viewport y is turned back into an image row. Clicks above or below the image
        // leave the line as it is.
        const double y = (event->position().y() - Origin().y()) / s.zoom;
        if (y >= 0 && y < s.frame->height) {
            s.scopeLine = static_cast<int>(y);
            viewport()->update();
        }
    }
    // The base class still gets the event, so its default handling is kept.
    QAbstractScrollArea::mousePressEvent(event);
}

ImageDisplay::ImageDisplay() : m_state(std::make_shared<DisplayState>()) {}

ImageDisplay::~ImageDisplay() {
    // A window without a parent is ours; one placed on a dialog belongs to the dialog.
    if (m_widget && m_widget->parent() == nullptr) delete m_widget.data();
}

void ImageDisplay::Changed(bool geometry) {
    if (m_widget) m_widget->StateChanged(geometry);
}

HRESULT ImageDisplay::GetZoom(double* zoom) {
    if (zoom == nullptr) return E_POINTER;
    *zoom = m_state->zoom;
    return S_OK;
}

HRESULT ImageDisplay::SetZoom(double zoom) {
    // Non-finite and non-positive zooms are refused. Any other value succeeds but is clamped to
    // kMinZoom..kMaxZoom.
    if (!std::isfinite(zoom) || zoom <= 0.0) return E_INVALIDARG;
    m_state->zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    Changed(true);
    return S_OK;
}

HRESULT ImageDisplay::SetAScope(std::int32_t on) {
    m_state->aScope = on != 0;
    Changed(false);
    return S_OK;
}

HRESULT ImageDisplay::GetAScope(std::int32_t* on) {
    if (on == nullptr) return E_POINTER;
    *on = m_state->aScope ? 1 : 0;
    return S_OK;
}

HRESULT ImageDisplay::InitView(std::int32_t placement, std::int32_t palette) {
    if (placement < 0 || placement > 1 || palette < 0 || palette > 1) return E_INVALIDARG;
    m_state->placement = placement;
    // Only an actual palette change drops the cached image, so the colour table is rebuilt on the
    // next draw.
    if (m_state->palette != palette) {
        m_state->palette = palette;
        m_state->imageReady = false;
    }
    Changed(true);
    return S_OK;
}

// A missing buffer, or one that does not answer to IFramePages, still clears the display, because
// frame stays empty, and it returns the error.
HRESULT ImageDisplay::ShowImage(IImageBuffer* buffer) {
    HRESULT hr = S_OK;
    FramePtr frame;
    if (buffer == nullptr) {
        hr = E_POINTER;
    } else {
        IFramePages* pages = nullptr;
        if (SUCCEEDED(buffer->QueryInterface(IidOf<IFramePages>(), reinterpret_cast<void**>(&pages)))) {
            frame = pages->CurrentFrame();
            pages->Release();
        } else {
            hr = E_INVALIDARG;
        }
    }
    // The scroll ranges are recomputed when either the old or the new frame is missing, or when
    // their sizes differ.
    const bool resized = !frame || !m_state->frame || frame->width != m_state->frame->width ||
                         frame->height != m_state->frame->height;
    m_state->Show(std::move(frame));
    Changed(resized);
    return hr;
}

HRESULT ImageDisplay::CreateControlWindow(QWidget* parent, int /*controlId*/, QWidget** window) {
    if (window == nullptr) return E_POINTER;
    *window = nullptr;
    // The widget reads the shared state, so settings made before the window existed apply as soon
    // as it is created.
    if (m_widget) return E_UNEXPECTED;  // one window at a time
    m_widget = new DisplayWidget(parent, m_state);
    *window = m_widget.data();
    return S_OK;
}

HRESULT ImageDisplay::CloseControl() {
    // After this, Changed no longer reaches the window, and CreateControlWindow may create a new
    // one.
    m_widget.clear();
    return S_OK;
}

}  // namespace imaging
