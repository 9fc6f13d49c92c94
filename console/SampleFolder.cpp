/*
 * Chooses the folder the configuration browser opens in: a fixed folder on Windows, and elsewhere
 * the installed samples folder resolved beside the executable, or the executable's own folder when
 * that path does not resolve.
 */
#include "console/SampleFolder.h"

#include <filesystem>

#include "platform/ui/Module.h"

namespace {

#ifdef _WIN32
constexpr const char* kWindowsConfigurationFolder = "C:\\Dunmere_Morvex\\Video_IniFiles";
#endif

}  // namespace

std::string ConfigurationFolder() {
#ifdef _WIN32
    return kWindowsConfigurationFolder;
#else
    const std::filesystem::path installed =
        std::filesystem::path(ExecutableFolder()) / ".." / "share" / "quadrell" / "samples";
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(installed, error);
    return error ? ExecutableFolder() : resolved.string();
#endif
}
