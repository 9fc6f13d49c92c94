// Recording fakes of the five imaging components. Every call is written to one shared log in the
// order it happens ("device.Open", "buffer.SelectPage(2)", "display1.ShowImage", ...), and any
// operation can be made to fail with a result code and an error number. Register() puts them into the
// class registry under the components' own class identifiers; the destructor puts back what was
// there before.
#pragma once

#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "components/ClassIds.h"
#include "components/Interfaces.h"
#include "platform/com/ClassRegistry.h"

namespace fakes {

struct Failure {
    HRESULT result;
    std::int32_t errorNumber;
    int remaining;  // calls that still fail; negative: every call until lifted
};

// What the fakes report and how they behave; tests change it before or during a run.
struct FakeWorld {
    std::vector<std::string> log;
    std::map<std::string, Failure> failures;  // by "component.Operation", e.g. "device.Capture"

    // Capture device.
    std::int32_t channelCount = 4;
    std::int32_t simultaneousCount = 1;
    std::int32_t exposure = 20000;  // microseconds
    std::int32_t offset = 5;
    std::int32_t binarizeLevel = 128;
    std::int32_t deviceError = 0;
    std::string configFile;
    bool deviceOpen = false;

    // Buffer.
    std::int32_t imageWidth = 640;
    std::int32_t imageHeight = 480;
    bool bufferPrepared = false;
    std::int32_t currentPage = 0;
    std::int32_t captures = 0;  // how many captures filled the buffer

    // Displays, by slot: what each shows (the capture number of the page it was given, -1 none).
    double zoom[4] = {1.0, 1.0, 1.0, 1.0};
    std::optional<double> zoomCeiling;  // display slot 0 clamps to this, when set
    std::int32_t ascope[4] = {0, 0, 0, 0};
    int shownCapture[4] = {-1, -1, -1, -1};
    int shownPage[4] = {-1, -1, -1, -1};
    // A display control whose object refuses IImageDisplay, by slot (the control is still made).
    bool refuseDisplayInterface[4] = {false, false, false, false};

    // Stopwatch.
    double elapsed = 12.345;

    // Writer.
    std::int32_t writerError = 0;
    std::string fileName;
    std::vector<std::pair<std::string, int>> saved;  // path and page of each successful save

    // Makes an operation fail; `times` calls in a row, or every call when negative.
    void Fail(const std::string& operation, HRESULT result, std::int32_t errorNumber, int times = -1) {
        failures[operation] = {result, errorNumber, times};
    }
    void Lift(const std::string& operation) { failures.erase(operation); }
    // The log entries that start with the prefix, in order.
    std::vector<std::string> Calls(const std::string& prefix) const;
    int Count(const std::string& entry) const;
    void ClearLog() { log.clear(); }
};

// Display slot of a display control, from its control id.
int SlotOfControl(int controlId);

class RecordingComponents {
public:
    RecordingComponents();
    ~RecordingComponents();
    RecordingComponents(const RecordingComponents&) = delete;
    RecordingComponents& operator=(const RecordingComponents&) = delete;

    FakeWorld world;

    // Removes a class from the registry (for the "not registered" cases); restored afterwards.
    void Unregister(const CLSID& clsid);

private:
    std::vector<std::pair<CLSID, ClassFactory>> m_previous;
};

}  // namespace fakes
