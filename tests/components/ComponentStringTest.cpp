// Paths become component strings through the system's multibyte encoding (UTF-8); what does not
// convert is refused with a ComError before any component is called.
#include <gtest/gtest.h>

#include <string>

#include "components/ComError.h"
#include "components/ComponentString.h"

namespace {

// One case: the input bytes, the expected wide result, and whether conversion must be refused.
struct Conversion {
    const char* name;
    std::string bytes;
    std::wstring wide;  // empty with `fails`
    bool fails;
};

class ComponentStringTest : public ::testing::TestWithParam<Conversion> {};

// A refused case must throw ComError carrying HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION). An
// accepted case must yield a non-null string whose length prefix and contents both match.
TEST_P(ComponentStringTest, ConvertsValidPathsAndRefusesInvalidBytes) {
    const Conversion& c = GetParam();
    if (c.fails) {
        try {
            ComponentString converted(c.bytes.c_str());
            FAIL() << "converted " << c.name;
        } catch (const ComError& error) {
            EXPECT_EQ(error.Error(), HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION));
        }
        return;
    }
    ComponentString converted(c.bytes.c_str());
    ASSERT_NE(converted.Get(), nullptr);
    // The length is read from the string's prefix, so a wrong length would show even if the text
    // ended in a null.
    EXPECT_EQ(SysStringLen(converted.Get()), c.wide.size());
    EXPECT_EQ(std::wstring(converted.Get(), SysStringLen(converted.Get())), c.wide);
}

// The accepted cases are empty, ASCII, Japanese, and a four-byte sequence that becomes one code
// point above U+FFFF. The refused cases are a stray continuation byte, a Latin-1 byte, a truncated
// sequence, an overlong encoding, an encoded surrogate, and a value beyond U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Paths, ComponentStringTest,
    ::testing::Values(Conversion{"empty", "", L"", false}, Conversion{"ascii", "/tmp/a.ini", L"/tmp/a.ini", false},
                      Conversion{"japanese", "/設定/ビデオ.ini", L"/設定/ビデオ.ini", false},
                      Conversion{"four-byte", "/x/\xF0\x9F\x93\xB7.ini", L"/x/\U0001F4F7.ini", false},
                      Conversion{"stray continuation byte", "/tmp/\x80.ini", L"", true},
                      Conversion{"latin-1 byte", "/tmp/caf\xE9.ini", L"", true},
                      Conversion{"truncated sequence", "/tmp/\xE3\x81", L"", true},
                      Conversion{"overlong slash", "/tmp/\xC0\xAF", L"", true},
                      Conversion{"surrogate", "/tmp/\xED\xA0\x80", L"", true},
                      Conversion{"beyond U+10FFFF", "/tmp/\xF4\x90\x80\x80", L"", true}),
    [](const ::testing::TestParamInfo<Conversion>& conversion) {
        // Test names may hold only letters, digits and underscores, so "stray continuation byte"
        // becomes "stray_continuation_byte".
        std::string name = conversion.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ComponentStringLength, KeepsTheLengthPrefixOfAStringWithEmbeddedText) {
    // For "abc", SysStringLen must give 3 and a null must follow at index 3.
    ComponentString converted("abc");
    EXPECT_EQ(SysStringLen(converted.Get()), 3u);
    EXPECT_EQ(converted.Get()[3], L'\0');
}

}  // namespace
