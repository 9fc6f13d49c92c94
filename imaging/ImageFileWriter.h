// The image file writer: saves the buffer's current page as an uncompressed bitmap (BmpEncoder.h).
// Error numbers and what a failed save leaves behind: WriterErrors.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/Interfaces.h"
#include "imaging/WriterErrors.h"
#include "platform/com/ComObject.h"

namespace imaging {

class ImageFileWriter final : public ComObject<IImageFileWriter> {
public:
    HRESULT SetFileName(BSTR path) override;
    HRESULT Save(IImageBuffer* buffer) override;
    HRESULT GetErrorCode(std::int32_t* code) override;

private:
    ~ImageFileWriter() override = default;
    HRESULT Failed(WriterError error, HRESULT result = S_OK);
    HRESULT WriteFile(const std::vector<std::uint8_t>& bytes);
    HRESULT WriteDevice(const std::vector<std::uint8_t>& bytes);

    std::string m_fileName;
    bool m_badName = false;
    std::int32_t m_error = 0;
    std::vector<std::uint8_t> m_encoded;  // kept between saves: pages of one size come again and again
};

}  // namespace imaging
