// The image display control the main dialog hosts. It shows the buffer's current page at its zoom
// (nearest neighbour when enlarging, smoothed when reducing), with scroll bars when the image is
// larger than the control, and its AScope view draws the pixel values along one image line as a
// waveform over the picture: the middle line, or the line last clicked.
//
// InitView(placement, palette):
//   placement 0: an image smaller than the control sits in its top-left corner
//             1: it sits in the middle of the control (what the console asks for)
//   palette   0: 8-bit pages in grey levels (what the console asks for)
//             1: 8-bit pages in false colour, dark blue through red to white
//   1-bit pages always show black and white. Other values are refused with E_INVALIDARG and change
//   nothing. Before InitView the control behaves as after InitView(1, 0).
//
// SetZoom takes any finite positive factor and holds it clamped to 1/64 .. 64; GetZoom returns the
// factor held. NaN, infinities, zero and negative factors are refused with E_INVALIDARG.
//
// ShowImage keeps the page it is given (a shared frame, no pixels copied) until the next ShowImage.
// A buffer that has no image yet (never prepared) is shown as an empty, dark view and succeeds: the
// console shows its pages before any device has been opened. No buffer (E_POINTER) or a buffer that
// is not an ImageBuffer of this component set (E_INVALIDARG) fails, and the view is emptied too.
#pragma once

#include <QPointer>
#include <memory>

#include "components/Interfaces.h"
#include "imaging/Frame.h"
#include "platform/com/ComObject.h"
#include "platform/com/HostedControl.h"

namespace imaging {

struct DisplayState;
class DisplayWidget;

class ImageDisplay final : public ComObject<IImageDisplay, IHostedControl> {
public:
    static constexpr double kMinZoom = 1.0 / 64.0;
    static constexpr double kMaxZoom = 64.0;

    ImageDisplay();

    // IImageDisplay
    HRESULT GetZoom(double* zoom) override;
    HRESULT SetZoom(double zoom) override;
    HRESULT SetAScope(std::int32_t on) override;
    HRESULT InitView(std::int32_t placement, std::int32_t palette) override;
    HRESULT ShowImage(IImageBuffer* buffer) override;
    HRESULT GetAScope(std::int32_t* on) override;

    // IHostedControl
    HRESULT CreateControlWindow(QWidget* parent, int controlId, QWidget** window) override;
    HRESULT CloseControl() override;

private:
    ~ImageDisplay() override;
    void Changed(bool geometry);

    std::shared_ptr<DisplayState> m_state;
    QPointer<DisplayWidget> m_widget;
};

}  // namespace imaging
