// The fuzzers' seeds and every input a fuzzer ever crashed on, replayed in the ordinary suite: the
// parser and the path conversion must answer each one, and keep their promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "components/ComError.h"
#include "components/ComponentString.h"
#include "imaging/DeviceConfig.h"

namespace {

std::vector<std::string> Inputs(const std::string& folder) {
    std::vector<std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUADRELL_FUZZ_DIR) + "/" + folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return contents;
}

TEST(FuzzRegression, ConfigurationTextsParseOrFailWithANumber) {
    auto texts = Inputs("corpus/config");
    const auto regressions = Inputs("regressions/config");
    texts.insert(texts.end(), regressions.begin(), regressions.end());
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
        imaging::DeviceConfig config;
        const imaging::ConfigError error = imaging::ParseDeviceConfig(text, "/fuzz/board.ini", config);
        if (error.error == imaging::DeviceError::None) {
            EXPECT_GE(config.width, 1);
            EXPECT_EQ(config.sources.size(), static_cast<std::size_t>(config.inputs));
        } else {
            EXPECT_FALSE(error.message.empty());
        }
    }
}

TEST(FuzzRegression, PathsConvertOrRaiseComError) {
    auto paths = Inputs("corpus/path");
    const auto regressions = Inputs("regressions/path");
    paths.insert(paths.end(), regressions.begin(), regressions.end());
    ASSERT_FALSE(paths.empty());
    int refused = 0;
    for (const std::string& path : paths) {
        try {
            ComponentString converted(path.c_str());
            EXPECT_LE(SysStringLen(converted.Get()), path.size());
        } catch (const ComError& error) {
            EXPECT_TRUE(FAILED(error.Error()));
            ++refused;
        }
    }
    EXPECT_GE(refused, 1);  // the seeds hold a path that is not valid UTF-8
}

}  // namespace
