// The simulated board's configuration file (.ini):
//
//   [board]                       required
//   width = 640                   pixels, 1..4096 (required)
//   height = 480                  pixels, 1..4096 (required)
//   inputs = 8                    physical inputs, an even number 2..16 (required); a connector
//                                 carries two inputs, so the board reports inputs / 2 channels
//   frame_rate = 30               frames a second, 0..1000, fractions allowed; a capture in normal
//                                 trigger mode waits for the next frame; 0: no wait (default 0)
//   trigger_period_ms = 100       external trigger: a trigger comes every so many ms, 0..60000;
//                                 0: it never comes (default 0)
//   trigger_timeout_ms = 1000     external trigger: how long a capture waits, 1..60000 (default 1000)
//   reference_exposure_us = 20000 the exposure at which the trigger modes give the plain video level,
//                                 1..1000000 (default 20000)
//   [initial]                     optional: the settings the device has after Open
//   offset = 0                    -128..127 (default 0)
//   exposure_us = 20000           1..1000000 (default 20000)
//   binarize_level = 128          0..255 (default 128)
//   [input0] .. [input15]         optional, one per input below `inputs`
//   source = pattern              a moving test pattern, different for every input (the default)
//   source = images               replays the image files of a folder in name order, one per capture
//   folder = images/ch0           that folder (required for images); relative to the .ini file's folder
//
// Lines starting with ';' or '#' are comments; a ';' after a value starts a comment too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/DeviceErrors.h"

namespace imaging {

struct InputSource {
    enum class Kind { Pattern, Images };
    Kind kind = Kind::Pattern;
    std::string folder;  // resolved against the configuration file's folder
};

struct DeviceConfig {
    static constexpr std::int32_t kMaxSide = 4096;
    static constexpr std::int32_t kMaxInputs = 16;
    static constexpr std::int64_t kMaxFileBytes = 64 * 1024;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t inputs = 0;
    double frameRate = 0.0;
    std::int32_t triggerPeriodMs = 0;
    std::int32_t triggerTimeoutMs = 1000;
    std::int32_t referenceExposureUs = 20000;
    std::int32_t offset = 0;
    std::int32_t exposureUs = 20000;
    std::int32_t binarizeLevel = 128;
    std::vector<InputSource> sources;  // one per input
};

struct ConfigError {
    DeviceError error = DeviceError::None;
    std::string message;  // names the line where there is one
};

// Reads and checks the file. On failure returns the error and leaves `config` unspecified.
ConfigError LoadDeviceConfig(const std::string& path, DeviceConfig& config);
// Checks the text of a configuration file read from `path` (relative image folders resolve against
// its folder).
ConfigError ParseDeviceConfig(const std::string& text, const std::string& path, DeviceConfig& config);

}  // namespace imaging
