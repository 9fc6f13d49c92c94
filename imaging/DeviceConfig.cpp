/*
 * Reads the board's INI configuration into a DeviceConfig, leaving the caller's copy untouched
 * unless every check passes. ReadFile loads at most the size limit from disk. ParseDeviceConfig
 * first scans the raw text for over-long lines, NUL bytes and unknown section headers, recording
 * each input header's line. inih then parses the text one line at a time through ReadLine, which
 * counts lines for Handle. Handle validates each key into a shared ParseState. Final checks
 * require the board's size and input count, tie each input section to an existing input, and
 * resolve image folders against the configuration file's directory.
 */
#include "imaging/DeviceConfig.h"

#include <fcntl.h>
#include <ini.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

namespace imaging {
namespace {

// inih splits lines longer than its buffer into pieces without saying so; refuse them instead.
constexpr std::size_t kMaxLineLength = 190;

// The handler and the header pass share this state across the whole parse. Both `seen` and
// `present` are keyed "section.key".
struct ParseState {
    DeviceConfig config;
    ConfigError failure;
    int line = 0;  // line being handled, counted by the handler
    std::set<std::string> seen;  // section.key already given
    std::set<std::string> present;
    // Maps each input number to its first header line, which later error messages cite.
    std::map<int, int> inputSectionLine;  // input number -> line of its section
    std::map<int, bool> inputIsImages;
    std::map<int, std::string> inputFolder;
};

ConfigError Fail(DeviceError error, std::string message) { return {error, std::move(message)}; }

// A leading '+' is stripped because from_chars does not accept one. The whole text must be digits,
// and values outside the int64 range make from_chars fail. Both bounds are inclusive.
bool ParseInteger(std::string_view text, std::int64_t low, std::int64_t high, std::int32_t& out) {
    std::int64_t value = 0;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    if (value < low || value > high) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// Digits with an optional sign, however large.
bool IsWholeNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

bool ParseReal(const std::string& text, double low, double high, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // strtod must consume the entire string, and results that overflow or are not finite are
    // refused.
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// Input sections are [input0] .. [input15]; returns -1 for anything else.
int InputSection(std::string_view section) {
    constexpr std::string_view prefix = "input";
    if (section.substr(0, prefix.size()) != prefix) return -1;
    std::int32_t number = 0;
    const std::string_view digits = section.substr(prefix.size());
    // This refuses "input", three-digit numbers and a leading zero such as "input07". Values above
    // kMaxInputs - 1 are refused by the range check below.
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return -1;
    if (!ParseInteger(digits, 0, DeviceConfig::kMaxInputs - 1, number)) return -1;
    return number;
}

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

// This is the inih callback for each key. Returning 0 makes the parse stop and report the current
// line, and ParseDeviceConfig puts that line number in front of the stored message.
int Handle(void* user, const char* sectionText, const char* nameText, const char* valueText) {
    auto& state = *static_cast<ParseState*>(user);
    const std::string section = sectionText, name = nameText, value = valueText;
    DeviceConfig& c = state.config;
    const auto bad = [&](DeviceError error, const std::string& what) {
        state.failure = Fail(error, what);
        return 0;
    };
    const std::string where = "[" + section + "] " + name;
    // Duplicates are caught across the whole file, so a key repeated in a second block of the same
    // section is refused as well.
    if (!state.seen.insert(section + "." + name).second)
        return bad(DeviceError::ConfigUnknownKey, where + " is given twice");
    state.present.insert(section + "." + name);

    const auto integer = [&](std::int64_t low, std::int64_t high, std::int32_t& out, DeviceError error) {
        if (ParseInteger(value, low, high, out)) return 1;
        return bad(error, where + " = " + value + " is not a whole number from " + std::to_string(low) + " to " +
                              std::to_string(high));
    };

    if (section == "board") {
        if (name == "width" || name == "height") {
            std::int32_t side = 0;
            // The two checks give different errors: "abc" is a bad value, while "0" or a 30-digit
            // number is a bad size.
            if (!IsWholeNumber(value))
                return bad(DeviceError::ConfigBadValue, where + " = " + value + " is not a whole number");
            if (!ParseInteger(value, 1, DeviceConfig::kMaxSide, side))
                return bad(DeviceError::ConfigBadSize, where + " = " + value + " is not from 1 to 4096");
            (name == "width" ? c.width : c.height) = side;
            return 1;
        }
        if (name == "inputs") {
            if (!integer(2, DeviceConfig::kMaxInputs, c.inputs, DeviceError::ConfigBadValue)) return 0;
            // Parity is checked only after the range, because each connector pair covers two
            // inputs.
            if (c.inputs % 2 != 0) return bad(DeviceError::ConfigBadValue, where + " must be even");
            return 1;
        }
        if (name == "frame_rate") {
            if (ParseReal(value, 0.0, 1000.0, c.frameRate)) return 1;
            return bad(DeviceError::ConfigBadValue, where + " = " + value + " is not a rate from 0 to 1000");
        }
        if (name == "trigger_period_ms") return integer(0, 60000, c.triggerPeriodMs, DeviceError::ConfigBadValue);
        if (name == "trigger_timeout_ms") return integer(1, 60000, c.triggerTimeoutMs, DeviceError::ConfigBadValue);
        if (name == "reference_exposure_us")
            return integer(1, 1000000, c.referenceExposureUs, DeviceError::ConfigBadValue);
        return bad(DeviceError::ConfigUnknownKey, "unknown key " + where);
    }
    if (section == "initial") {
        if (name == "offset") return integer(-128, 127, c.offset, DeviceError::ConfigBadValue);
        if (name == "exposure_us") return integer(1, 1000000, c.exposureUs, DeviceError::ConfigBadValue);
        if (name == "binarize_level") return integer(0, 255, c.binarizeLevel, DeviceError::ConfigBadValue);
        return bad(DeviceError::ConfigUnknownKey, "unknown key " + where);
    }
    if (const int input = InputSection(section); input >= 0) {
        // The header pass normally records this line already. The handler's own line is the
        // fallback and never replaces an earlier entry.
        if (!state.inputSectionLine.contains(input)) state.inputSectionLine[input] = state.line;
        if (name == "source") {
            if (value == "pattern") state.inputIsImages[input] = false;
            else if (value == "images") state.inputIsImages[input] = true;
            else return bad(DeviceError::ConfigBadValue, where + " = " + value + " is neither pattern nor images");
            return 1;
        }
        if (name == "folder") {
            if (value.empty()) return bad(DeviceError::ConfigBadValue, where + " is empty");
            state.inputFolder[input] = value;
            return 1;
        }
        return bad(DeviceError::ConfigUnknownKey, "unknown key " + where);
    }
    return bad(DeviceError::ConfigUnknownSection, "unknown section [" + section + "]");
}

// A section header names a known section; an input section is remembered with its line even when
// it holds no key, so that an input the board lacks is refused either way.
ConfigError CheckSectionLine(std::string_view line, int lineNumber, ParseState& state) {
    // Lines that do not start a section header are left for inih. Leading spaces, tabs and
    // carriage returns are skipped before looking for '['.
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos || line[start] != '[') return {};
    const std::size_t end = line.find(']', start + 1);
    if (end == std::string_view::npos) return {};  // the parser reports the broken line itself
    const std::string_view section = line.substr(start + 1, end - start - 1);
    if (section == "board" || section == "initial") return {};
    const int input = InputSection(section);
    if (input < 0)
        return Fail(DeviceError::ConfigUnknownSection, At(lineNumber) + "unknown section [" + std::string(section) + "]");
    // emplace keeps the first line when the same input section appears more than once.
    state.inputSectionLine.emplace(input, lineNumber);
    return {};
}

struct StringReader {
    const std::string* text;
    std::size_t position = 0;
    ParseState* state;
};

// Feeds inih one line at a time so that the handler knows which line it is on.
char* ReadLine(char* out, int capacity, void* stream) {
    auto& reader = *static_cast<StringReader*>(stream);
    const std::string& text = *reader.text;
    if (reader.position >= text.size()) return nullptr;
    std::size_t end = text.find('\n', reader.position);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::size_t length = std::min(end - reader.position, static_cast<std::size_t>(capacity - 1));
    std::memcpy(out, text.data() + reader.position, length);
    out[length] = '\0';
    reader.position += length;
    // The count goes up once per call, so it matches the file's line numbers only while no line is
    // split.
    ++reader.state->line;
    return out;
}

ConfigError ReadFile(const std::string& path, std::string& text) {
    if (path.empty()) return Fail(DeviceError::NoConfigFile, "no configuration file was given");
    // O_NONBLOCK keeps the open from hanging on a FIFO. O_CLOEXEC keeps the descriptor out of
    // child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Fail(DeviceError::ConfigNotFound, path + " does not exist");
        return Fail(DeviceError::ConfigUnreadable, path + ": " + std::strerror(errno));
    }
    struct stat info {};
    // Directories are refused here, because reading one would fail with a less useful message.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Fail(DeviceError::ConfigUnreadable, path + " is not a readable file");
    }
    // The size check applies only to regular files. Pipes and devices report no meaningful size
    // and are limited by the read loop instead.
    if (S_ISREG(info.st_mode) && info.st_size > DeviceConfig::kMaxFileBytes) {
        ::close(fd);
        return Fail(DeviceError::ConfigTooLarge, path + " is larger than 64 KiB");
    }
    // Read at most one byte past the limit: files that grow and devices without a size are caught too.
    text.resize(static_cast<std::size_t>(DeviceConfig::kMaxFileBytes) + 1);
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        // A read interrupted by a signal is retried instead of being reported.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return Fail(DeviceError::ConfigUnreadable, path + ": " + std::strerror(error));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // The buffer holds one byte more than the limit, so filling it means the file is too large.
    if (got > static_cast<std::size_t>(DeviceConfig::kMaxFileBytes))
        return Fail(DeviceError::ConfigTooLarge, path + " is larger than 64 KiB");
    text.resize(got);
    return {};
}

}  // namespace

ConfigError LoadDeviceConfig(const std::string& path, DeviceConfig& config) {
    std::string text;
    if (ConfigError read = ReadFile(path, text); read.error != DeviceError::None) return read;
    return ParseDeviceConfig(text, path, config);
}

ConfigError ParseDeviceConfig(const std::string& text, const std::string& path, DeviceConfig& config) {
    // The size check is repeated here for callers that pass text without going through
    // LoadDeviceConfig.
    if (text.size() > static_cast<std::size_t>(DeviceConfig::kMaxFileBytes))
        return Fail(DeviceError::ConfigTooLarge, path + " is larger than 64 KiB");
    // Lines the parser would cut or stop at are refused before it sees them, and so are sections it
    // would pass over in silence because they hold no key.
    ParseState state;
    int lineNumber = 1;
    std::size_t lineStart = 0;
    // Running to i == size also checks a last line with no newline. Line lengths include any
    // carriage return, since only '\n' splits lines.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            if (i - lineStart > kMaxLineLength)
                return Fail(DeviceError::ConfigSyntax, At(lineNumber) + "the line is too long");
            const std::string_view line(text.data() + lineStart, i - lineStart);
            if (ConfigError section = CheckSectionLine(line, lineNumber, state); section.error != DeviceError::None)
                return section;
            lineStart = i + 1;
            ++lineNumber;
        } else if (text[i] == '\0') {
            return Fail(DeviceError::ConfigSyntax, At(lineNumber) + "the line holds a NUL character");
        }
    }

    StringReader reader{&text, 0, &state};
    const int result = ini_parse_stream(&ReadLine, &reader, &Handle, &state);
    // A negative result from inih is taken as an allocation failure, since it is given no file to
    // open.
    if (result < 0) return Fail(DeviceError::OutOfMemory, "out of memory while reading the file");
    if (result > 0) {
        // Without a stored failure, the handler never refused anything, so inih itself rejected
        // the line's syntax.
        if (state.failure.error == DeviceError::None)
            return Fail(DeviceError::ConfigSyntax, At(result) + "not a section, a key = value pair or a comment");
        state.failure.message = At(result) + state.failure.message;
        return state.failure;
    }
    // A file holding only comments, blank lines or empty sections counts as holding no settings.
    if (state.present.empty()) return Fail(DeviceError::ConfigEmpty, path + " holds no settings");

    DeviceConfig& c = state.config;
    for (const char* key : {"width", "height", "inputs"}) {
        if (!state.present.contains(std::string("board.") + key))
            return Fail(DeviceError::ConfigMissingKey, std::string("[board] ") + key + " is missing");
    }
    const std::filesystem::path base = std::filesystem::path(path).parent_path();
    // Every input starts as a default source. Only inputs whose section sets source = images are
    // changed below.
    c.sources.assign(static_cast<std::size_t>(c.inputs), InputSource{});
    // The map is walked in input order, so the lowest offending input is the one reported.
    for (const auto& [input, line] : state.inputSectionLine) {
        if (input >= c.inputs)
            return Fail(DeviceError::ConfigUnknownSection,
                        At(line) + "the board has no input " + std::to_string(input));
        const bool images = state.inputIsImages.contains(input) && state.inputIsImages[input];
        const bool hasFolder = state.inputFolder.contains(input);
        if (images && !hasFolder)
            return Fail(DeviceError::ConfigMissingKey, At(line) + "[input" + std::to_string(input) +
                                                           "] replays images but names no folder");
        if (!images && hasFolder)
            return Fail(DeviceError::ConfigBadValue,
                        At(line) + "[input" + std::to_string(input) + "] has a folder but no source = images");
        InputSource& source = c.sources[static_cast<std::size_t>(input)];
        if (images) {
            source.kind = InputSource::Kind::Images;
            const std::filesystem::path folder(state.inputFolder[input]);
            // Relative folders resolve against the configuration file's directory. Example:
            // "../img" in /etc/board/dev.ini becomes /etc/img.
            source.folder = (folder.is_absolute() ? folder : base / folder).lexically_normal().string();
        }
    }
    // This is the only write to the caller's config, so any failure above leaves it as it was.
    config = std::move(c);
    return {};
}

}  // namespace imaging
