// Small helpers for the imaging tests: components made through the class registry, component
// strings, and configuration files in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "components/ClassIds.h"
#include "components/ComRef.h"
#include "components/Interfaces.h"
#include "imaging/Frame.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComString.h"

namespace imaging::testing {

// Creates a component through CoCreateInstance. ReleaseAndGetAddressOf empties the reference
// before it is filled, and a failing result is recorded by EXPECT_EQ, with the reference returned
// as it stands.
template <class Interface>
ComRef<Interface> Create(REFCLSID clsid) {
    ComRef<Interface> ref;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IidOf<Interface>(),
                                        reinterpret_cast<void**>(ref.ReleaseAndGetAddressOf()));
    EXPECT_EQ(hr, S_OK);
    return ref;
}

// Asks the existing object for another interface; a failure is recorded, not thrown.
template <class Interface, class From>
ComRef<Interface> Query(const ComRef<From>& from) {
    ComRef<Interface> ref;
    EXPECT_EQ(ref.QueryFrom(from.Get()), S_OK);
    return ref;
}

// Owns one BSTR allocated with an explicit length, so embedded NULs survive; copying is deleted
// because two copies would free the same string.
class Bstr {
public:
    explicit Bstr(const std::string& utf8) {
        // UTF-8 goes through QString to reach wide characters.
        const std::wstring wide = QString::fromStdString(utf8).toStdWString();
        m_text = SysAllocStringLen(wide.data(), static_cast<unsigned>(wide.size()));
    }
    explicit Bstr(const std::wstring& wide) : m_text(SysAllocStringLen(wide.data(), static_cast<unsigned>(wide.size()))) {}
    ~Bstr() { SysFreeString(m_text); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    // Lends the string; it stays owned here and is freed by the destructor.
    operator BSTR() const { return m_text; }

private:
    BSTR m_text = nullptr;
};

inline void WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    // ASSERT returns from this void function when the file cannot be opened; Truncate drops older
    // content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A flat grey image file of the given level.
inline void WriteFlatImage(const QString& path, int width, int height, int level) {
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(QColor(level, level, level));
    // QImage::save picks the file format from the path's suffix.
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

inline FramePtr CurrentFrame(IImageBuffer* buffer) {
    IFramePages* pages = nullptr;
    // Returns an empty frame when the buffer lacks IFramePages.
    if (FAILED(buffer->QueryInterface(IidOf<IFramePages>(), reinterpret_cast<void**>(&pages)))) return {};
    FramePtr frame = pages->CurrentFrame();
    // Balances the reference that QueryInterface added.
    pages->Release();
    return frame;
}

inline FramePtr PageFrame(IImageBuffer* buffer, std::int32_t page) {
    // Selecting the page changes the buffer's current page for later calls too.
    EXPECT_EQ(buffer->SelectPage(page), S_OK);
    return CurrentFrame(buffer);
}

}  // namespace imaging::testing
