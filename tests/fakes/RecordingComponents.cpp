/*
 * Implements the recording fakes of the capture device, image buffer, display, stopwatch and file
 * writer, all of which read and write one shared FakeWorld. Each fake derives from Recorder, whose
 * Call appends "name.Operation(argument)" to the world's log and then looks up a scripted Failure,
 * first under the fake's own name and then under its generic name. In the methods that go through
 * Call, state changes and out-values happen only when Call succeeds. FactoryFor wraps each fake
 * class in a factory that logs the creation, and RecordingComponents registers the five factories
 * on construction and puts the earlier registrations back on destruction.
 */
#include "tests/fakes/RecordingComponents.h"

#include <cstdio>

#include "platform/com/ComObject.h"
#include "platform/com/HostedControl.h"

namespace fakes {
namespace {

// Builds log entries such as "SelectPage" with "2" giving "SelectPage(2)".
std::string WithArgument(const std::string& entry, const std::string& argument) { return entry + "(" + argument + ")"; }

// %g keeps zoom entries short: 1.5 gives "1.5" and 2.0 gives "2", so tests can compare exact
// strings such as "display0.SetZoom(2)".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The part shared by every fake: the log and the failures.
class Recorder {
public:
    Recorder(FakeWorld& world, std::string name) : m_world(world), m_name(std::move(name)) {}

protected:
    // Logs the call; returns the failing result when the operation is told to fail.
    HRESULT Call(const std::string& operation, const std::string& argument = {}) {
        const std::string entry = m_name + "." + operation;
        // The call is logged before the failure lookup, so a failed call still appears in the log.
        m_world.log.push_back(argument.empty() ? entry : WithArgument(entry, argument));
        // The specific key is checked first; if it is missing or spent, the generic key gets its
        // turn.
        for (const std::string& key : {entry, GenericName() + "." + operation}) {
            auto found = m_world.failures.find(key);
            if (found == m_world.failures.end()) continue;
            Failure& failure = found->second;
            // A counted failure that has reached zero stays in the map but no longer fires.
            if (failure.remaining == 0) continue;
            // A negative count is never decremented, so the failure fires on every call until Lift
            // removes it. For example, Fail("writer.Save", E_FAIL, 5, 1) fails one Save, setting
            // the count to 0, and the next Save succeeds.
            if (failure.remaining > 0) --failure.remaining;
            // Lets the device and the writer store the error number, which their GetErrorCode
            // later reports.
            OnFailure(failure.errorNumber);
            return failure.result;
        }
        return S_OK;
    }
    void LogRelease() { m_world.log.push_back(m_name + ".Release"); }
    virtual void OnFailure(std::int32_t) {}
    // "display2" also answers to failures set for "display".
    std::string GenericName() const {
        // A name beginning with "display" (such as "display?" or "display2") also matches failures
        // set under plain "display"; every other name matches only itself.
        return m_name.rfind("display", 0) == 0 ? std::string("display") : m_name;
    }

    FakeWorld& m_world;
    std::string m_name;
};

// Logs the final release so that tests see the order in which the console lets go.
template <class... Interfaces>
class Fake : public ComObject<Interfaces...>, protected Recorder {
public:
    using Recorder::Recorder;

protected:
    // Logs "name.Release" when the fake is destroyed, using the name in effect at that moment.
    ~Fake() override { LogRelease(); }
};

class FakeImageBuffer final : public Fake<IImageBuffer> {
public:
    explicit FakeImageBuffer(FakeWorld& world) : Fake(world, "buffer") {}
    // Width and height read as 0 until PrepareBuffer has set bufferPrepared.
    HRESULT GetWidth(std::int32_t* width) override {
        if (const HRESULT hr = Call("GetWidth"); FAILED(hr)) return hr;
        *width = m_world.bufferPrepared ? m_world.imageWidth : 0;
        return S_OK;
    }
    HRESULT GetHeight(std::int32_t* height) override {
        if (const HRESULT hr = Call("GetHeight"); FAILED(hr)) return hr;
        *height = m_world.bufferPrepared ? m_world.imageHeight : 0;
        return S_OK;
    }
    HRESULT SetPageCount(std::int32_t count) override { return Call("SetPageCount", std::to_string(count)); }
    // The page becomes current only when the call succeeds, so a failed SelectPage leaves
    // currentPage unchanged.
    HRESULT SelectPage(std::int32_t page) override {
        if (const HRESULT hr = Call("SelectPage", std::to_string(page)); FAILED(hr)) return hr;
        m_world.currentPage = page;
        return S_OK;
    }
    // The page count, current page and bit depth bypass Call, so they are neither logged nor able
    // to fail.
    HRESULT GetPageCount(std::int32_t* count) override {
        *count = 4;
        return S_OK;
    }
    HRESULT GetCurrentPage(std::int32_t* page) override {
        *page = m_world.currentPage;
        return S_OK;
    }
    HRESULT GetBitsPerPixel(std::int32_t* bits) override {
        *bits = 8;
        return S_OK;
    }
};

class FakeCaptureDevice final : public Fake<ICaptureDevice> {
public:
    explicit FakeCaptureDevice(FakeWorld& world) : Fake(world, "device") {}
    HRESULT SetConfigFile(BSTR path) override {
        // Converts exactly SysStringLen characters before logging, so the log shows the path as
        // UTF-8.
        const std::string text = WideToUtf8(path, SysStringLen(path));
        if (const HRESULT hr = Call("SetConfigFile", text); FAILED(hr)) return hr;
        m_world.configFile = text;
        return S_OK;
    }
    HRESULT Open() override { return Succeed(Call("Open"), [this] { m_world.deviceOpen = true; }); }
    HRESULT Close() override { return Succeed(Call("Close"), [this] { m_world.deviceOpen = false; }); }
    HRESULT GetErrorCode(std::int32_t* code) override { return Out(Call("GetErrorCode"), code, m_world.deviceError); }
    HRESULT GetChannelCount(std::int32_t* count) override {
        return Out(Call("GetChannelCount"), count, m_world.channelCount);
    }
    // Each successful capture bumps the counter that ShowImage records and that the free-running
    // save test compares.
    HRESULT Capture(IImageBuffer*) override { return Succeed(Call("Capture"), [this] { ++m_world.captures; }); }
    // These setters only log; the values they receive are not kept in the world.
    HRESULT SetChannel(std::int32_t channel) override { return Call("SetChannel", std::to_string(channel)); }
    HRESULT SetOffset(std::int32_t offset) override { return Call("SetOffset", std::to_string(offset)); }
    HRESULT GetOffset(std::int32_t* offset) override { return Out(Call("GetOffset"), offset, m_world.offset); }
    HRESULT SetExposure(std::int32_t microseconds) override { return Call("SetExposure", std::to_string(microseconds)); }
    HRESULT GetExposure(std::int32_t* microseconds) override {
        return Out(Call("GetExposure"), microseconds, m_world.exposure);
    }
    HRESULT SetBinarizeMode(std::int32_t mode) override { return Call("SetBinarizeMode", std::to_string(mode)); }
    HRESULT SetBinarizeLevel(std::int32_t level) override { return Call("SetBinarizeLevel", std::to_string(level)); }
    HRESULT GetBinarizeLevel(std::int32_t* level) override {
        return Out(Call("GetBinarizeLevel"), level, m_world.binarizeLevel);
    }
    HRESULT PrepareBuffer(IImageBuffer*) override {
        return Succeed(Call("PrepareBuffer"), [this] { m_world.bufferPrepared = true; });
    }
    HRESULT SetSimultaneousCount(std::int32_t count) override {
        return Succeed(Call("SetSimultaneousCount", std::to_string(count)), [this, count] { m_world.simultaneousCount = count; });
    }
    HRESULT GetSimultaneousCount(std::int32_t* count) override {
        return Out(Call("GetSimultaneousCount"), count, m_world.simultaneousCount);
    }
    HRESULT SetTriggerMode(std::int32_t mode) override { return Call("SetTriggerMode", std::to_string(mode)); }

private:
    // A failure makes GetErrorCode report the scripted error number.
    void OnFailure(std::int32_t errorNumber) override { m_world.deviceError = errorNumber; }
    template <class Action>
    static HRESULT Succeed(HRESULT hr, Action action) {
        if (SUCCEEDED(hr)) action();
        return hr;
    }
    static HRESULT Out(HRESULT hr, std::int32_t* out, std::int32_t value) {
        if (SUCCEEDED(hr)) *out = value;
        return hr;
    }
};

class FakeImageDisplay final : public Fake<IImageDisplay, IHostedControl> {
public:
    // The placeholder name "display?" holds until CreateControlWindow renames the fake by its
    // slot; before that, only failures set under "display" can reach it.
    explicit FakeImageDisplay(FakeWorld& world) : Fake(world, "display?") {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
        // Refuses only IImageDisplay, and only for slots flagged in the world; every other
        // interface is still answered.
        if (iid == IidOf<IImageDisplay>() && m_world.refuseDisplayInterface[m_slot]) {
            if (object != nullptr) *object = nullptr;
            return E_NOINTERFACE;
        }
        return Fake::QueryInterface(iid, object);
    }
    HRESULT GetZoom(double* zoom) override {
        if (const HRESULT hr = Call("GetZoom"); FAILED(hr)) return hr;
        *zoom = m_world.zoom[m_slot];
        return S_OK;
    }
    HRESULT SetZoom(double zoom) override {
        if (const HRESULT hr = Call("SetZoom", Number(zoom)); FAILED(hr)) return hr;
        // The requested zoom is logged, but slot 0 stores the clamped value. For example, with a
        // ceiling of 4, SetZoom(8) logs "SetZoom(8)" and stores 4.
        if (m_slot == 0 && m_world.zoomCeiling && zoom > *m_world.zoomCeiling) zoom = *m_world.zoomCeiling;
        m_world.zoom[m_slot] = zoom;
        return S_OK;
    }
    HRESULT SetAScope(std::int32_t on) override {
        if (const HRESULT hr = Call("SetAScope", std::to_string(on)); FAILED(hr)) return hr;
        m_world.ascope[m_slot] = on;
        return S_OK;
    }
    HRESULT InitView(std::int32_t first, std::int32_t second) override {
        return Call("InitView", std::to_string(first) + "," + std::to_string(second));
    }
    HRESULT ShowImage(IImageBuffer*) override {
        if (const HRESULT hr = Call("ShowImage"); FAILED(hr)) return hr;
        // Records which capture and which page this slot last showed.
        m_world.shownCapture[m_slot] = m_world.captures;
        m_world.shownPage[m_slot] = m_world.currentPage;
        return S_OK;
    }
    // GetAScope bypasses Call, so it is neither logged nor able to fail.
    HRESULT GetAScope(std::int32_t* on) override {
        *on = m_world.ascope[m_slot];
        return S_OK;
    }
    HRESULT CreateControlWindow(QWidget* parent, int controlId, QWidget** window) override {
        // The slot and the log name are fixed here, so every later entry reads "displayN.".
        m_slot = SlotOfControl(controlId);
        m_name = "display" + std::to_string(m_slot);
        m_world.log.push_back(m_name + ".CreateControlWindow");
        *window = new QWidget(parent);
        return S_OK;
    }
    // Both control calls write to the log directly and bypass Call, so they cannot be made to
    // fail.
    HRESULT CloseControl() override {
        m_world.log.push_back(m_name + ".CloseControl");
        return S_OK;
    }

private:
    int m_slot = 0;
};

class FakeStopwatch final : public Fake<IStopwatch> {
public:
    explicit FakeStopwatch(FakeWorld& world) : Fake(world, "stopwatch") {}
    HRESULT Start() override { return Call("Start"); }
    HRESULT GetElapsed(double* milliseconds) override {
        if (const HRESULT hr = Call("GetElapsed"); FAILED(hr)) return hr;
        *milliseconds = m_world.elapsed;
        return S_OK;
    }
};

class FakeImageFileWriter final : public Fake<IImageFileWriter> {
public:
    explicit FakeImageFileWriter(FakeWorld& world) : Fake(world, "writer") {}
    HRESULT SetFileName(BSTR path) override {
        // Converts the path the same way SetConfigFile does.
        const std::string text = WideToUtf8(path, SysStringLen(path));
        if (const HRESULT hr = Call("SetFileName", text); FAILED(hr)) return hr;
        // The name is kept even if the following Save is refused, which the refused-save test
        // checks.
        m_world.fileName = text;
        return S_OK;
    }
    HRESULT Save(IImageBuffer*) override {
        if (const HRESULT hr = Call("Save"); FAILED(hr)) return hr;
        // Pairs the last name given with the page current at the moment of saving; a failed Save
        // adds nothing.
        m_world.saved.emplace_back(m_world.fileName, m_world.currentPage);
        return S_OK;
    }
    HRESULT GetErrorCode(std::int32_t* code) override {
        if (const HRESULT hr = Call("GetErrorCode"); FAILED(hr)) return hr;
        *code = m_world.writerError;
        return S_OK;
    }

private:
    void OnFailure(std::int32_t errorNumber) override { m_world.writerError = errorNumber; }
};

template <class Object>
ClassFactory FactoryFor(FakeWorld& world, const char* className) {
    // Captures world by reference; RecordingComponents is not copyable, so the world outlives the
    // factories it registers.
    return [&world, className](REFIID iid, void** object) -> HRESULT {
        // Creation is logged before the interface is asked for, so it appears even when
        // QueryInterface refuses.
        world.log.push_back(std::string("create.") + className);
        auto* fake = new Object(world);
        const HRESULT hr = fake->QueryInterface(iid, object);
        // The factory releases its own pointer once QueryInterface has run; the caller keeps only
        // what QueryInterface gave it.
        fake->Release();
        return hr;
    };
}

}  // namespace

// Matches by prefix, so "device." collects every device call in log order.
std::vector<std::string> FakeWorld::Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& entry : log)
        if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
    return out;
}

// Counts only exact matches; "writer.Save" does not count "writer.SaveAs".
int FakeWorld::Count(const std::string& entry) const {
    int count = 0;
    for (const std::string& logged : log) count += logged == entry ? 1 : 0;
    return count;
}

int SlotOfControl(int controlId) {
    switch (controlId) {
        case 1023: return 0;
        case 1022: return 1;
        case 1024: return 2;
        case 1021: return 3;
        // Any unlisted control id falls back to slot 0.
        default: return 0;
    }
}

RecordingComponents::RecordingComponents() {
    const std::pair<CLSID, ClassFactory> factories[] = {
        {CLSID_CaptureDevice, FactoryFor<FakeCaptureDevice>(world, "CaptureDevice")},
        {CLSID_ImageBuffer, FactoryFor<FakeImageBuffer>(world, "ImageBuffer")},
        {CLSID_ImageDisplay, FactoryFor<FakeImageDisplay>(world, "ImageDisplay")},
        {CLSID_Stopwatch, FactoryFor<FakeStopwatch>(world, "Stopwatch")},
        {CLSID_ImageFileWriter, FactoryFor<FakeImageFileWriter>(world, "ImageFileWriter")},
    };
    // Keeps whatever CoRegisterClass returns for each class, so the destructor can restore it.
    for (const auto& [clsid, factory] : factories) m_previous.emplace_back(clsid, CoRegisterClass(clsid, factory));
}

RecordingComponents::~RecordingComponents() {
    for (auto& [clsid, previous] : m_previous) {
        // A class that had a registration gets it back; a class that had none is removed.
        if (previous)
            CoRegisterClass(clsid, std::move(previous));
        else
            CoUnregisterClass(clsid);
    }
}

// Leaves m_previous untouched, so the destructor still restores the registration that existed
// before construction.
void RecordingComponents::Unregister(const CLSID& clsid) { CoUnregisterClass(clsid); }

}  // namespace fakes
