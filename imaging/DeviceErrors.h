// The capture device's own error numbers, as GetErrorCode reports them. Every failing operation sets
// exactly one of them and returns a failing result code: E_INVALIDARG for a value out of range,
// E_POINTER for a missing pointer, E_OUTOFMEMORY when memory runs out, otherwise DeviceFailure(number)
// (facility ITF, 0x8004xxxx with the number in the low word). GetErrorCode reports the number of the
// last failure; successful calls leave it as it is, and it is 0 until something has failed.
//
//  number  name                    when
//  ------  ----------------------  --------------------------------------------------------------
//       0  None                    nothing has failed yet
//  Open, the configuration file:
//     101  NoConfigFile            no configuration file was set, or the path is empty
//     102  ConfigNotFound          the file does not exist
//     103  ConfigUnreadable        the file cannot be read (no permission, a folder, an I/O error),
//                                  or its path is not valid text
//     104  ConfigTooLarge          the file is larger than 64 KiB (refused before it is read)
//     105  ConfigEmpty             the file holds no settings at all
//     106  ConfigSyntax            a line is neither a section, a key = value pair nor a comment, or
//                                  is longer than 190 characters
//     107  ConfigUnknownSection    a section other than [board], [initial], [input0]..[input15], or an
//                                  input section beyond the board's number of inputs
//     108  ConfigUnknownKey        a key its section does not know, or a key given twice
//     109  ConfigBadValue          a value that is not a number, or out of its range
//     110  ConfigBadSize           width or height zero, negative or beyond 4096
//     111  ConfigMissingKey        [board] lacks width, height or inputs
//  Open, the image sources:
//     121  SourceFolderMissing     an input's image folder does not exist or holds no image files
//     122  SourceImageUnreadable   an image file of an input cannot be decoded
//     123  SourceTooLarge          an image is beyond 8192 x 8192, a folder holds more than 64
//                                  images, or the images together need more than 512 MiB
//  State:
//     201  NotOpen                 Capture, PrepareBuffer, a Set or Get of a setting, or
//                                  GetChannelCount on a device that is not open
//  Settings:
//     301  BadChannel              SetChannel with an odd value, a negative one or one past the inputs
//     302  BadOffset               SetOffset outside -128..127
//     303  BadExposure             SetExposure outside 1..1000000 microseconds
//     304  BadBinarizeMode         SetBinarizeMode outside 0..3
//     305  BadBinarizeLevel        SetBinarizeLevel outside 0..255
//     306  BadSimultaneousCount    SetSimultaneousCount outside 1..4
//     307  BadTriggerMode          SetTriggerMode outside 0..2
//     308  NullPointer             a Get operation was given no place for its answer
//  Capture and buffers:
//     401  NoBuffer                Capture or PrepareBuffer without a buffer
//     402  ForeignBuffer           the buffer is not an ImageBuffer of this component set
//     403  BufferNotPrepared       the buffer's pages do not match the current image format, or it
//                                  has fewer pages than images per capture (call PrepareBuffer)
//     404  TriggerTimeout          external trigger mode: no trigger came within the timeout
//     405  OutOfMemory             no memory for the images
#pragma once

#include <cstdint>

#include "platform/com/ComBase.h"

namespace imaging {

enum class DeviceError : std::int32_t {
    None = 0,
    NoConfigFile = 101,
    ConfigNotFound = 102,
    ConfigUnreadable = 103,
    ConfigTooLarge = 104,
    ConfigEmpty = 105,
    ConfigSyntax = 106,
    ConfigUnknownSection = 107,
    ConfigUnknownKey = 108,
    ConfigBadValue = 109,
    ConfigBadSize = 110,
    ConfigMissingKey = 111,
    SourceFolderMissing = 121,
    SourceImageUnreadable = 122,
    SourceTooLarge = 123,
    NotOpen = 201,
    BadChannel = 301,
    BadOffset = 302,
    BadExposure = 303,
    BadBinarizeMode = 304,
    BadBinarizeLevel = 305,
    BadSimultaneousCount = 306,
    BadTriggerMode = 307,
    NullPointer = 308,
    NoBuffer = 401,
    ForeignBuffer = 402,
    BufferNotPrepared = 403,
    TriggerTimeout = 404,
    OutOfMemory = 405,
};

// The result code for a failure of this component that has no standard code of its own.
constexpr HRESULT DeviceFailure(std::int32_t number) {
    return MakeHResult(0x80040000u | (static_cast<std::uint32_t>(number) & 0xFFFFu));
}

}  // namespace imaging
