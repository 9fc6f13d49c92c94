/*
 * Saves an image buffer's current page as a bitmap file and records a WriterError number for every
 * refusal or failure. Save checks the name, the buffer and the page, then encodes the page into a
 * byte vector that is reused between saves. It then inspects the target: an existing folder is
 * refused, a character device goes to WriteDevice, any other non-regular file is refused, and
 * everything else goes to WriteFile. WriteFile writes a temporary file that replaces the target
 * only on commit. Failed stores the number and picks the result code; only a completed write
 * resets the number to 0.
 */
#include "imaging/ImageFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cwchar>
#include <filesystem>
#include <new>

#include "imaging/BmpEncoder.h"
#include "imaging/Frame.h"

namespace imaging {
namespace {

// Maps an errno value to the writer's error numbers; any value not listed, 0 included, becomes
// WriteFailed.
WriterError FromErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS: return WriterError::PermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return WriterError::DiskFull;
        case ENOENT:
        case ENOTDIR: return WriterError::FolderMissing;
        case EISDIR: return WriterError::TargetIsFolder;
        default: return WriterError::WriteFailed;
    }
}

}  // namespace

// Clears the previous name and its bad flag first, so a null path leaves no name and the next Save
// fails with NoFileName.
HRESULT ImageFileWriter::SetFileName(BSTR path) {
    m_badName = false;
    m_fileName.clear();
    if (path == nullptr) return S_OK;
    const unsigned length = SysStringLen(path);
    // A C-string length shorter than the stored length means the name holds an embedded NUL.
    if (std::wcslen(path) != length) {
        m_badName = true;
        return Failed(WriterError::BadFileName, E_INVALIDARG);
    }
    m_fileName = WideToUtf8(path, length);
    return S_OK;
}

HRESULT ImageFileWriter::GetErrorCode(std::int32_t* code) {
    if (code == nullptr) return E_POINTER;
    *code = m_error;
    return S_OK;
}

// An explicit result code wins; otherwise the number becomes an interface failure code, e.g.
// EmptyPage (5) gives 0x80040005.
HRESULT ImageFileWriter::Failed(WriterError error, HRESULT result) {
    m_error = static_cast<std::int32_t>(error);
    return result != S_OK ? result : WriterFailure(m_error);
}

HRESULT ImageFileWriter::Save(IImageBuffer* buffer) {
    if (m_badName) return Failed(WriterError::BadFileName);
    if (m_fileName.empty()) return Failed(WriterError::NoFileName);
    if (buffer == nullptr) return Failed(WriterError::NoBuffer, E_POINTER);
    IFramePages* pages = nullptr;
    if (FAILED(buffer->QueryInterface(IidOf<IFramePages>(), reinterpret_cast<void**>(&pages))))
        return Failed(WriterError::ForeignBuffer, E_INVALIDARG);
    const FramePtr frame = pages->CurrentFrame();
    pages->Release();
    if (!frame || frame->width <= 0 || frame->height <= 0) return Failed(WriterError::EmptyPage);

    std::vector<std::uint8_t>& bytes = m_encoded;
    try {
        EncodeBmp(*frame, bytes);
    } catch (const std::bad_alloc&) {
        // Drops the memory of a failed encoding rather than keeping a partial vector for the next
        // save.
        bytes = {};
        return Failed(WriterError::OutOfMemory, E_OUTOFMEMORY);
    }

    struct stat target {};
    // A failing stat, as for a file not yet there, falls through to WriteFile.
    if (::stat(m_fileName.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode)) return Failed(WriterError::TargetIsFolder);
        // A character device (/dev/null, /dev/full) cannot be replaced by a file: it is written
        // directly. A disk, a pipe or a socket is no place for a bitmap; writing one straight onto
        // a disk would destroy what it holds.
        if (S_ISCHR(target.st_mode)) return WriteDevice(bytes);
        if (!S_ISREG(target.st_mode)) return Failed(WriterError::BadFileName);
    }
    return WriteFile(bytes);
}

HRESULT ImageFileWriter::WriteFile(const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path(m_fileName);
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent, which means the current folder.
    if (folder.empty()) folder = ".";
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        return Failed(WriterError::FolderMissing);
    // The temporary file goes into the folder, and a file there must be writable to be replaced.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return Failed(FromErrno(errno));
    // An existing target that cannot be written is refused here, while errno still tells why.
    if (::access(m_fileName.c_str(), F_OK) == 0 && ::access(m_fileName.c_str(), W_OK) != 0)
        return Failed(FromErrno(errno));

    QSaveFile file(QString::fromStdString(m_fileName));
    // Without this, QSaveFile could write straight into the target when it cannot create a
    // temporary file, leaving a partial file behind on failure.
    file.setDirectWriteFallback(false);
    // errno is cleared before each Qt call so that a stale value is not taken as its cause; a 0
    // afterwards maps to WriteFailed.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        return Failed(error != 0 ? FromErrno(error) : WriterError::WriteFailed);
    }
    errno = 0;
    const auto written = file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        const int error = errno;
        // Discards the temporary file, leaving the target as it was.
        file.cancelWriting();
        return Failed(error == ENOSPC || error == EDQUOT || error == EFBIG ? WriterError::DiskFull
                                                                          : WriterError::WriteFailed);
    }
    errno = 0;
    // Commit moves the finished temporary file over the target.
    if (!file.commit()) {
        const int error = errno;
        return Failed(error == ENOSPC || error == EDQUOT ? WriterError::DiskFull : FromErrno(error));
    }
    m_error = 0;
    return S_OK;
}

HRESULT ImageFileWriter::WriteDevice(const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(m_fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Failed(FromErrno(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as an I/O error, so the loop cannot spin; only a full
        // device keeps its own number.
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return Failed(FromErrno(error) == WriterError::DiskFull ? WriterError::DiskFull : WriterError::WriteFailed);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return Failed(FromErrno(errno));
    m_error = 0;
    return S_OK;
}

}  // namespace imaging
