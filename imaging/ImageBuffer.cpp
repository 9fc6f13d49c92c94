/*
 * Stores the buffer's pages as shared frame pointers, with one index marking the current page. The
 * IImageBuffer getters report the current page's format, or 0 while that page holds no frame. The
 * IFramePages side lets capture give every page a format and then store frames in it. PreparePages
 * must come before StorePages, because StorePages checks each frame against m_format, and m_format
 * is all zero until preparation.
 */
#include "imaging/ImageBuffer.h"

#include <new>

namespace imaging {

// The buffer starts with one page holding an empty pointer, so the getters report 0 until
// PreparePages runs.
ImageBuffer::ImageBuffer() : m_pages(1) {}

HRESULT ImageBuffer::GetWidth(std::int32_t* width) {
    if (width == nullptr) return E_POINTER;
    const FramePtr frame = CurrentFrame();
    *width = frame ? frame->width : 0;
    return S_OK;
}

HRESULT ImageBuffer::GetHeight(std::int32_t* height) {
    if (height == nullptr) return E_POINTER;
    const FramePtr frame = CurrentFrame();
    *height = frame ? frame->height : 0;
    return S_OK;
}

HRESULT ImageBuffer::GetBitsPerPixel(std::int32_t* bits) {
    if (bits == nullptr) return E_POINTER;
    const FramePtr frame = CurrentFrame();
    *bits = frame ? frame->bitsPerPixel : 0;
    return S_OK;
}

HRESULT ImageBuffer::SetPageCount(std::int32_t count) {
    if (count < 1 || count > kMaxPages) return E_INVALIDARG;
    // New pages come prepared like the old ones, so a prepared buffer stays prepared.
    m_pages.resize(static_cast<std::size_t>(count), m_blank);
    // Shrinking past the current page moves the current page back to 0; for example, going from 4
    // pages with page 3 current down to 2 pages makes page 0 current.
    if (m_current >= count) m_current = 0;
    return S_OK;
}

HRESULT ImageBuffer::SelectPage(std::int32_t page) {
    if (page < 0 || page >= PageCount()) return E_INVALIDARG;
    m_current = page;
    return S_OK;
}

HRESULT ImageBuffer::GetPageCount(std::int32_t* count) {
    if (count == nullptr) return E_POINTER;
    *count = PageCount();
    return S_OK;
}

HRESULT ImageBuffer::GetCurrentPage(std::int32_t* page) {
    if (page == nullptr) return E_POINTER;
    *page = m_current;
    return S_OK;
}

HRESULT ImageBuffer::PreparePages(const PageFormat& format) {
    if (format.width <= 0 || format.height <= 0 || (format.bitsPerPixel != 8 && format.bitsPerPixel != 1))
        return E_INVALIDARG;
    // The blank frame is built before any member changes, so a failed allocation leaves the old
    // format and pages as they were.
    try {
        auto blank = std::make_shared<Frame>();
        blank->Reshape(format.width, format.height, format.bitsPerPixel);
        m_blank = std::move(blank);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    m_format = format;
    // Every page shares the one blank frame instead of holding its own copy of the pixels.
    for (FramePtr& page : m_pages) page = m_blank;
    return S_OK;
}

HRESULT ImageBuffer::StorePages(const std::vector<FramePtr>& frames) {
    // Every frame is checked before any page is replaced, so a refused call changes nothing. Pages
    // past frames.size() keep their frames, and an empty list succeeds without changing anything.
    if (frames.size() > m_pages.size()) return E_INVALIDARG;
    for (const FramePtr& frame : frames) {
        if (!frame || PageFormat{frame->width, frame->height, frame->bitsPerPixel} != m_format)
            return E_INVALIDARG;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) m_pages[i] = frames[i];
    return S_OK;
}

FramePtr ImageBuffer::CurrentFrame() const { return m_pages[static_cast<std::size_t>(m_current)]; }

}  // namespace imaging
