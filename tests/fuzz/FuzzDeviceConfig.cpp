// Fuzzes the simulated board's configuration parser with arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/DeviceConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    imaging::DeviceConfig config;
    const imaging::ConfigError error = imaging::ParseDeviceConfig(text, "/fuzz/board.ini", config);
    if (error.error == imaging::DeviceError::None) {
        // What a successful parse promises the device: sizes within range, one source per input.
        if (config.width < 1 || config.width > imaging::DeviceConfig::kMaxSide || config.height < 1 ||
            config.height > imaging::DeviceConfig::kMaxSide || config.inputs < 2 ||
            config.sources.size() != static_cast<std::size_t>(config.inputs))
            __builtin_trap();
    }
    return 0;
}
