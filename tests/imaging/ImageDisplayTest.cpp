// The display control on the offscreen platform: zoom limits, the view's arguments, what it draws
// for 8-bit and 1-bit pages, the AScope overlay, and what it does with buffers it cannot show.
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <cmath>
#include <limits>

#include "ImagingTestSupport.h"
#include "platform/com/HostedControl.h"

namespace imaging::testing {
namespace {

// Used with kNaN as zoom values SetZoom must refuse.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A buffer whose current page holds the given frame.
ComRef<IImageBuffer> BufferWith(const std::shared_ptr<Frame>& frame) {
    // Fills a buffer through IFramePages with no device involved: pages are prepared for the
    // frame's size and depth, then the frame is stored as the only page.
    auto buffer = Create<IImageBuffer>(CLSID_ImageBuffer);
    auto pages = Query<IFramePages>(buffer);
    EXPECT_EQ(pages.Get()->PreparePages({frame->width, frame->height, frame->bitsPerPixel}), S_OK);
    EXPECT_EQ(pages.Get()->StorePages({frame}), S_OK);
    return buffer;
}

// Left half one level, right half another.
std::shared_ptr<Frame> StepFrame(int width, int height, std::uint8_t left, std::uint8_t right) {
    auto frame = std::make_shared<Frame>();
    frame->Reshape(width, height, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame->Row(y)[x] = x < width / 2 ? left : right;
    return frame;
}

// Waveform pixels are strongly green; a grey image pixel has equal channels and can never pass
// this test.
bool IsWaveform(QRgb c) { return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80; }

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_display = Create<IImageDisplay>(CLSID_ImageDisplay);
        auto hosted = Query<IHostedControl>(m_display);
        QWidget* window = nullptr;
        // The control window is created without a parent and must be a QAbstractScrollArea, so
        // tests can grab its viewport and move its scroll bars.
        ASSERT_EQ(hosted.Get()->CreateControlWindow(nullptr, 1023, &window), S_OK);
        m_area = dynamic_cast<QAbstractScrollArea*>(window);
        ASSERT_NE(m_area, nullptr);
        // 240 x 180 is smaller than the 300 x 240 image in the scrolling test and larger than the
        // 200 x 160 image in the click test.
        m_area->resize(240, 180);
        m_area->show();
        // Tests that need image pixel (x, y) at zoom * (x, y) switch placement to 0 themselves.
        ASSERT_EQ(m_display.Get()->InitView(1, 0), S_OK);
    }

    // Grabs only the viewport, without scroll bars or frame, converted to RGB32 so pixel() returns
    // comparable QRgb values.
    QImage Grab() const { return m_area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    int CountWaveform(const QImage& image) const {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += IsWaveform(image.pixel(x, y)) ? 1 : 0;
        return count;
    }

    // True only when no pixel's grey value exceeds 40.
    bool IsDark(const QImage& image) const {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 40) return false;
        return true;
    }

    ComRef<IImageDisplay> m_display;
    QAbstractScrollArea* m_area = nullptr;  // owned by the display object (it has no parent)
};

TEST_F(DisplayTest, HoldsFinitePositiveZoomsWithinItsRange) {
    const struct {
        double asked, held;
    } cases[] = {{0.5, 0.5}, {1.0, 1.0}, {3.0, 3.0}, {10.5, 10.5}, {1.0 / 64, 1.0 / 64}, {64.0, 64.0},
                 {1000.0, 64.0}, {1e-9, 1.0 / 64}, {std::numeric_limits<double>::denorm_min(), 1.0 / 64}};
    for (const auto& c : cases) {
        EXPECT_EQ(m_display.Get()->SetZoom(c.asked), S_OK) << c.asked;
        double zoom = 0;
        EXPECT_EQ(m_display.Get()->GetZoom(&zoom), S_OK);
        EXPECT_EQ(zoom, c.held) << c.asked;
    }
}

TEST_F(DisplayTest, RefusesZoomsThatAreNotFinitePositive) {
    ASSERT_EQ(m_display.Get()->SetZoom(2.0), S_OK);
    // -0.0 compares equal to 0.0 and is refused the same way; after each refusal the zoom must
    // still be 2.0.
    for (const double bad : {kNaN, kInf, -kInf, 0.0, -0.0, -1.0, -0.5}) {
        EXPECT_EQ(m_display.Get()->SetZoom(bad), E_INVALIDARG) << bad;
        double zoom = 0;
        EXPECT_EQ(m_display.Get()->GetZoom(&zoom), S_OK);
        EXPECT_EQ(zoom, 2.0) << "a refused zoom changes nothing";
    }
}

TEST_F(DisplayTest, InitViewTakesPlacementAndPalette) {
    // Both arguments accept only 0 and 1.
    for (const auto& ok : {std::pair{1, 0}, std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}})
        EXPECT_EQ(m_display.Get()->InitView(ok.first, ok.second), S_OK);
    for (const auto& bad : {std::pair{2, 0}, std::pair{-1, 0}, std::pair{1, 2}, std::pair{1, -1}})
        EXPECT_EQ(m_display.Get()->InitView(bad.first, bad.second), E_INVALIDARG);

    // The false-colour palette is not grey.
    auto buffer = BufferWith(StepFrame(40, 30, 60, 60));
    // The frame is flat at 60, so in the false-colour palette the red and blue channels of one
    // pixel must differ.
    ASSERT_EQ(m_display.Get()->InitView(0, 1), S_OK);
    ASSERT_EQ(m_display.Get()->ShowImage(buffer.Get()), S_OK);
    const QRgb colour = Grab().pixel(5, 5);
    EXPECT_NE(qRed(colour), qBlue(colour));
    ASSERT_EQ(m_display.Get()->InitView(0, 0), S_OK);
    // Switching the palette redraws without another ShowImage, and the grey palette maps level 60
    // to exactly (60, 60, 60).
    EXPECT_EQ(Grab().pixel(5, 5), qRgb(60, 60, 60));
}

TEST_F(DisplayTest, EnlargesByNearestNeighbourAndScrollsWhenLarger) {
    auto frame = std::make_shared<Frame>();
    frame->Reshape(50, 40, 8);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) frame->Row(y)[x] = static_cast<std::uint8_t>((x * 5 + y * 3) % 256);
    auto buffer = BufferWith(frame);
    ASSERT_EQ(m_display.Get()->InitView(0, 0), S_OK);  // top-left, so image pixel (x, y) is at zoom * (x, y)
    ASSERT_EQ(m_display.Get()->SetZoom(6.0), S_OK);  // 300 x 240: larger than the control
    ASSERT_EQ(m_display.Get()->ShowImage(buffer.Get()), S_OK);
    const QImage shown = Grab();
    // Every 3rd row and 4th column is sampled; each becomes a 6 x 6 block at 6 * (x, y), and the
    // bounds keep only blocks that lie wholly inside the grabbed viewport.
    for (int y = 0; y < 40 && y * 6 + 5 < shown.height(); y += 3)
        for (int x = 0; x < 50 && x * 6 + 5 < shown.width(); x += 4)
            for (int dy = 0; dy < 6; ++dy)
                for (int dx = 0; dx < 6; ++dx)
                    ASSERT_EQ(qGray(shown.pixel(x * 6 + dx, y * 6 + dy)), frame->Level(x, y)) << x << "," << y;
    EXPECT_GT(m_area->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(m_area->verticalScrollBar()->maximum(), 0);
    m_area->horizontalScrollBar()->setValue(30);
    // Scrolling 30 screen pixels at zoom 6 moves the view 30 / 6 = 5 image pixels, so column 5
    // appears at the left edge.
    EXPECT_EQ(qGray(Grab().pixel(0, 0)), frame->Level(5, 0)) << "scrolled by 30 screen pixels = 5 image pixels";

    ASSERT_EQ(m_display.Get()->SetZoom(1.0), S_OK);
    // At zoom 1 the 50 x 40 image fits, so the horizontal range drops back to 0.
    EXPECT_EQ(m_area->horizontalScrollBar()->maximum(), 0) << "the image fits: no scrolling";
}

TEST_F(DisplayTest, AScopeOverlaysTheLineWaveformAndGoesAway) {
    auto buffer = BufferWith(StepFrame(120, 90, 40, 220));
    ASSERT_EQ(m_display.Get()->ShowImage(buffer.Get()), S_OK);
    // AScope starts off, so no waveform pixel is drawn.
    EXPECT_EQ(CountWaveform(Grab()), 0);

    ASSERT_EQ(m_display.Get()->SetAScope(1), S_OK);
    std::int32_t on = 0;
    EXPECT_EQ(m_display.Get()->GetAScope(&on), S_OK);
    EXPECT_EQ(on, 1);
    const QImage scoped = Grab();
    EXPECT_GT(CountWaveform(scoped), 50);
    // The waveform sits low over the dark half and high over the bright half.
    const auto waveRow = [&](int x) {
        for (int y = 0; y < scoped.height(); ++y)
            if (IsWaveform(scoped.pixel(x, y))) return y;
        return -1;
    };
    const int centreX = scoped.width() / 2;
    const int darkRow = waveRow(centreX - 30), brightRow = waveRow(centreX + 30);
    ASSERT_GE(darkRow, 0);
    ASSERT_GE(brightRow, 0);
    // Screen y grows downward, so the dark half (40) must give a larger row than the bright half
    // (220).
    EXPECT_GT(darkRow, brightRow);

    ASSERT_EQ(m_display.Get()->SetAScope(0), S_OK);
    EXPECT_EQ(CountWaveform(Grab()), 0);
}

TEST_F(DisplayTest, AScopeFollowsTheClickedLine) {
    // The top rows are dark, the bottom rows bright: the middle line is bright, a click on row 5 dark.
    auto frame = std::make_shared<Frame>();
    frame->Reshape(100, 80, 8);
    for (int y = 0; y < 80; ++y) std::fill_n(frame->Row(y), 100, y < 20 ? 10 : 245);
    auto buffer = BufferWith(frame);
    ASSERT_EQ(m_display.Get()->InitView(0, 0), S_OK);
    ASSERT_EQ(m_display.Get()->SetZoom(2.0), S_OK);  // 200 x 160 fits 240 x 180 less the frame
    ASSERT_EQ(m_display.Get()->ShowImage(buffer.Get()), S_OK);
    ASSERT_EQ(m_display.Get()->SetAScope(1), S_OK);
    const auto waveTop = [&] {
        const QImage image = Grab();
        for (int y = 0; y < image.height(); ++y)
            if (IsWaveform(image.pixel(50, y))) return y;
        return -1;
    };
    const int middle = waveTop();
    // With top-left placement at zoom 2, viewport point (50, 11) maps to image row 5, a dark row,
    // while the waveform before the click follows the middle row 40, which is bright.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 11), QPointF(50, 11), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_area->viewport(), &press);
    const int clicked = waveTop();
    ASSERT_GE(middle, 0);
    // The dark row's waveform must lie more than 100 screen pixels lower than the bright row's.
    EXPECT_GT(clicked, middle + 100) << "the dark line's waveform lies near the bottom";
}

TEST_F(DisplayTest, OneBitPageShowsBlackAndWhite) {
    auto frame = std::make_shared<Frame>();
    frame->Reshape(37, 20, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 37; ++x)
            if ((x / 4 + y / 4) % 2 == 0) frame->Row(y)[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
    auto buffer = BufferWith(frame);
    ASSERT_EQ(m_display.Get()->InitView(0, 1), S_OK);  // the palette does not apply to 1-bit pages
    ASSERT_EQ(m_display.Get()->ShowImage(buffer.Get()), S_OK);
    const QImage shown = Grab();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(shown.pixel(x, y), frame->Level(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << x << "," << y;
}

TEST_F(DisplayTest, KeepsItsImageUntilTheNextShowImage) {
    auto buffer = BufferWith(StepFrame(60, 40, 100, 100));
    ASSERT_EQ(m_display.Get()->InitView(0, 0), S_OK);
    ASSERT_EQ(m_display.Get()->ShowImage(buffer.Get()), S_OK);
    // The buffer now holds a page of level 200, but the display still draws the 100 it took at the
    // last ShowImage.
    ASSERT_EQ(Query<IFramePages>(buffer).Get()->StorePages({StepFrame(60, 40, 200, 200)}), S_OK);
    EXPECT_EQ(qGray(Grab().pixel(10, 10)), 100);
    ASSERT_EQ(m_display.Get()->ShowImage(buffer.Get()), S_OK);
    EXPECT_EQ(qGray(Grab().pixel(10, 10)), 200);
}

TEST_F(DisplayTest, BuffersWithoutAnImageShowAnEmptyView) {
    auto shown = BufferWith(StepFrame(60, 40, 250, 250));
    ASSERT_EQ(m_display.Get()->ShowImage(shown.Get()), S_OK);
    ASSERT_FALSE(IsDark(Grab()));

    auto unprepared = Create<IImageBuffer>(CLSID_ImageBuffer);
    // A buffer that was never prepared is accepted and shows an empty, dark view.
    EXPECT_EQ(m_display.Get()->ShowImage(unprepared.Get()), S_OK);
    EXPECT_TRUE(IsDark(Grab()));

    ASSERT_EQ(m_display.Get()->ShowImage(shown.Get()), S_OK);
    // A null buffer is refused with E_POINTER, and the view is emptied too.
    EXPECT_EQ(m_display.Get()->ShowImage(nullptr), E_POINTER);
    EXPECT_TRUE(IsDark(Grab()));

    // Something that answers as a buffer but is not one of ours.
    ASSERT_EQ(m_display.Get()->ShowImage(shown.Get()), S_OK);
    // Answers every IImageBuffer call, but QueryInterface finds no interface at all, so the
    // display cannot reach frames behind it; AddRef and Release return fixed counts because the
    // object lives on the stack.
    struct Foreign : IImageBuffer {
        HRESULT QueryInterface(REFIID, void** object) override {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT GetWidth(std::int32_t* w) override { return *w = 10, S_OK; }
        HRESULT GetHeight(std::int32_t* h) override { return *h = 10, S_OK; }
        HRESULT SetPageCount(std::int32_t) override { return S_OK; }
        HRESULT SelectPage(std::int32_t) override { return S_OK; }
        HRESULT GetPageCount(std::int32_t* c) override { return *c = 1, S_OK; }
        HRESULT GetCurrentPage(std::int32_t* p) override { return *p = 0, S_OK; }
        HRESULT GetBitsPerPixel(std::int32_t* b) override { return *b = 8, S_OK; }
    } foreign;
    // The display refuses the foreign buffer with E_INVALIDARG and clears the image it showed
    // before.
    EXPECT_EQ(m_display.Get()->ShowImage(&foreign), E_INVALIDARG);
    EXPECT_TRUE(IsDark(Grab()));
}

}  // namespace
}  // namespace imaging::testing
