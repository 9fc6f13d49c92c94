/*
 * Implements length-prefixed wide strings on the heap, a strict UTF-8 to wide conversion and its
 * reverse. SysAllocStringLen puts a 32-bit byte count just before the characters it returns, so
 * SysStringLen and SysFreeString step back one header from the caller's pointer; strings passed to
 * them must come from these allocators. MultiByteToWideChar decodes one sequence at a time with
 * DecodeOne and reports failures through a per-thread error that GetLastError reads back.
 */
#include "platform/com/ComString.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Kept per thread, so one thread's failure never overwrites the error another thread is about to
// read.
thread_local DWORD t_lastError = 0;

// The length prefix sits in front of the characters, as the platform lays it out.
struct BstrHeader {
    std::uint32_t byteLength;
};

// Steps back over the header; this is only meaningful for pointers returned by SysAllocStringLen.
std::uint32_t* HeaderOf(BSTR text) { return reinterpret_cast<std::uint32_t*>(text) - 1; }

// Decodes one UTF-8 sequence starting at bytes[i]; returns the number of bytes used, or 0 when the
// sequence is malformed (truncated, overlong, a surrogate or beyond U+10FFFF).
int DecodeOne(const unsigned char* bytes, std::size_t count, std::size_t i, char32_t& out) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length and its low bits start the value; minimum is the
    // smallest value that needs this length, so C0 80 (zero in two bytes) is refused as overlong.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input fails rather than reading past count.
    if (i + static_cast<std::size_t>(length) > count) return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = bytes[i + static_cast<std::size_t>(k)];
        // Each continuation byte must be 10xxxxxx and adds six bits: E2 82 AC gives 0x2, then
        // 0x82, then 0x20AC.
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, unsigned length) {
    // Room for the header, the characters and a terminator that the stored length leaves out; with
    // a 4-byte wchar_t, length 3 takes 4 + 16 = 20 bytes.
    const std::size_t bytes = sizeof(BstrHeader) + (static_cast<std::size_t>(length) + 1) * sizeof(OLECHAR);
    auto* block = static_cast<std::uint32_t*>(std::malloc(bytes));
    if (block == nullptr) return nullptr;
    // The prefix counts bytes, not characters; SysStringLen divides the size back out.
    block[0] = static_cast<std::uint32_t>(length * sizeof(OLECHAR));
    BSTR result = reinterpret_cast<BSTR>(block + 1);
    // A null text still yields a string of length zero characters.
    for (unsigned i = 0; i < length; ++i) result[i] = text != nullptr ? text[i] : L'\0';
    result[length] = L'\0';
    return result;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (text == nullptr) return nullptr;
    unsigned length = 0;
    while (text[length] != L'\0') ++length;
    return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text) {
    if (text != nullptr) std::free(HeaderOf(text));
}

unsigned SysStringLen(BSTR text) {
    // A null string counts as empty.
    return text == nullptr ? 0 : static_cast<unsigned>(*HeaderOf(text) / sizeof(OLECHAR));
}

int MultiByteToWideChar(unsigned codePage, DWORD /*flags*/, const char* bytes, int byteCount, OLECHAR* wide,
                        int wideCapacity) {
    if (codePage != CP_ACP || bytes == nullptr || wideCapacity < 0 || (wide == nullptr && wideCapacity > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative byteCount means the input runs to its terminator, and that terminator is
    // converted and counted too.
    const bool withTerminator = byteCount < 0;
    const std::size_t count = withTerminator ? std::char_traits<char>::length(bytes) + 1
                                             : static_cast<std::size_t>(byteCount);
    const auto* input = reinterpret_cast<const unsigned char*>(bytes);
    int written = 0;
    for (std::size_t i = 0; i < count;) {
        char32_t value = 0;
        const int used = DecodeOne(input, count, i, value);
        // Invalid input is refused whatever the flags say: a path with a replacement character
        // would name a different file.
        if (used == 0) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        // With capacity 0 nothing is stored and the loop only counts, giving the size the caller
        // must allocate.
        if (wideCapacity > 0) {
            if (written >= wideCapacity) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            wide[written] = static_cast<OLECHAR>(value);
        }
        ++written;
        i += static_cast<std::size_t>(used);
    }
    // An explicit count of zero converts nothing and is refused; with -1 the terminator alone
    // makes written at least 1.
    if (written == 0 && !withTerminator) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return written;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

std::string WideToUtf8(const OLECHAR* wide, std::size_t length) {
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        // Each wide character is encoded from its value alone into 1 to 4 bytes; 0xE9 gives C3 A9.
        const auto c = static_cast<char32_t>(wide[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
