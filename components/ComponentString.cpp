/*
 * Converts a path from the system code page to an owned BSTR: one call sizes the wide text, a
 * second fills a vector, and the result is copied into a new BSTR; each failure throws ComError
 * under the conversion name with an empty interface id.
 */
#include "components/ComponentString.h"

#include <vector>

#include "components/ComError.h"

namespace {

// Conversion failures belong to no interface; they are reported under this name.
constexpr const char* kConversionName = "ComponentString";
constexpr IID kNoInterface{};

[[noreturn]] void RaiseConversionError(HRESULT hr) { throw ComError(hr, kNoInterface, kConversionName); }

}  // namespace

ComponentString::ComponentString(const char* path) {
    if (path == nullptr) path = "";
    const int needed = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (needed == 0) RaiseConversionError(HRESULT_FROM_WIN32(GetLastError()));
    std::vector<OLECHAR> wide(static_cast<std::size_t>(needed));
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), needed) == 0)
        RaiseConversionError(HRESULT_FROM_WIN32(GetLastError()));
    // With a length of -1, needed counts the terminating null, so it is left out here; for
    // example, an empty or null path gives needed 1 and a BSTR of length 0.
    m_text = SysAllocStringLen(wide.data(), static_cast<unsigned>(needed - 1));
    if (m_text == nullptr) RaiseConversionError(E_OUTOFMEMORY);
}

ComponentString::~ComponentString() { SysFreeString(m_text); }
