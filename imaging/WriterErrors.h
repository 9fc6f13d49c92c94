// The image file writer's own error numbers, as GetErrorCode reports them. Every failing Save or
// SetFileName sets exactly one and returns a failing result code: E_POINTER without a buffer,
// E_OUTOFMEMORY when memory runs out, otherwise WriterFailure(number) (facility ITF, 0x8004xxxx with
// the number in the low word). GetErrorCode reports the number of the last failure; a successful Save
// resets it to 0.
//
// A refused or failed save never leaves a partial file behind and never touches an existing file:
// the bitmap goes to a temporary file beside the target, which replaces the target only once it is
// complete. Only a target that is a character device rather than a file (/dev/null, /dev/full) is
// written directly, since it cannot be replaced; a block device is refused.
//
//  number  name              when
//  ------  ----------------  --------------------------------------------------------------------
//       0  None              the last save succeeded, or nothing was saved yet
//       1  NoFileName        no file name was set, or it is empty
//       2  BadFileName       the name is not a usable path (holds a NUL character, not valid text),
//                            or names a disk, a pipe or a socket rather than a file
//       3  NoBuffer          Save without a buffer
//       4  ForeignBuffer     the buffer is not an ImageBuffer of this component set
//       5  EmptyPage         the current page holds no image (the buffer was never prepared)
//       6  FolderMissing     the folder the file should go into does not exist
//       7  TargetIsFolder    the name is that of an existing folder
//       8  PermissionDenied  no permission to write the file or to create files in its folder
//       9  DiskFull          the disk (or the device written to) is full
//      10  WriteFailed       any other failure to create, write or replace the file
//      11  OutOfMemory       no memory for the encoded bitmap
#pragma once

#include <cstdint>

#include "platform/com/ComBase.h"

namespace imaging {

enum class WriterError : std::int32_t {
    None = 0,
    NoFileName = 1,
    BadFileName = 2,
    NoBuffer = 3,
    ForeignBuffer = 4,
    EmptyPage = 5,
    FolderMissing = 6,
    TargetIsFolder = 7,
    PermissionDenied = 8,
    DiskFull = 9,
    WriteFailed = 10,
    OutOfMemory = 11,
};

constexpr HRESULT WriterFailure(std::int32_t number) {
    return MakeHResult(0x80040000u | (static_cast<std::uint32_t>(number) & 0xFFFFu));
}

}  // namespace imaging
