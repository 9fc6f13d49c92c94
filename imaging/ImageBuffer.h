// The image buffer: up to four pages, one of them current. Pages hold shared, immutable frames, so
// a display or the writer that took the current page keeps it unchanged while the next capture
// fills the buffer with new frames.
#pragma once

#include <vector>

#include "components/Interfaces.h"
#include "imaging/Frame.h"
#include "platform/com/ComObject.h"

namespace imaging {

class ImageBuffer final : public ComObject<IImageBuffer, IFramePages> {
public:
    static constexpr std::int32_t kMaxPages = 4;

    ImageBuffer();

    // IImageBuffer
    HRESULT GetWidth(std::int32_t* width) override;
    HRESULT GetHeight(std::int32_t* height) override;
    HRESULT SetPageCount(std::int32_t count) override;
    HRESULT SelectPage(std::int32_t page) override;
    HRESULT GetPageCount(std::int32_t* count) override;
    HRESULT GetCurrentPage(std::int32_t* page) override;
    HRESULT GetBitsPerPixel(std::int32_t* bits) override;

    // IFramePages
    HRESULT PreparePages(const PageFormat& format) override;
    PageFormat PreparedFormat() const override { return m_format; }
    std::int32_t PageCount() const override { return static_cast<std::int32_t>(m_pages.size()); }
    HRESULT StorePages(const std::vector<FramePtr>& frames) override;
    FramePtr CurrentFrame() const override;

private:
    ~ImageBuffer() override = default;

    PageFormat m_format;
    FramePtr m_blank;             // what every page holds right after preparation
    std::vector<FramePtr> m_pages;  // empty frames before preparation
    std::int32_t m_current = 0;
};

}  // namespace imaging
