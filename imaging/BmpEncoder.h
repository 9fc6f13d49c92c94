// Uncompressed Windows bitmaps: 8-bit grey with a 256-entry palette, or 1 bit with a black and white
// palette; rows bottom-up, padded to 4 bytes. Any viewer reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Frame.h"

namespace imaging {

// The whole file in memory, in `file` (whose storage is reused from one call to the next). Throws
// std::bad_alloc when memory runs out.
void EncodeBmp(const Frame& frame, std::vector<std::uint8_t>& file);

}  // namespace imaging
