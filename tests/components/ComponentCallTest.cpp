// Calls through the throwing wrappers: an empty reference raises E_POINTER before anything is
// called, a failing result raises ComError naming the interface, and creation by class identifier
// follows the create, run, query, release order.
#include <gtest/gtest.h>

#include <vector>

#include "components/ClassIds.h"
#include "components/ComponentRefs.h"
#include "components/CreateComponent.h"
#include "platform/com/ComObject.h"

namespace {

// Records events from both the fake and its factory. SetUp clears it, so each test sees only its
// own calls.
std::vector<std::string> g_calls;

// The fake offers IRunnableObject as well as IStopwatch so that creation can run it. Its result
// codes come from statics the tests set.
class CountingStopwatch final : public ComObject<IStopwatch, IRunnableObject> {
public:
    // These are static so a test can choose the results before any object exists. SetUp puts them
    // back to S_OK.
    static HRESULT s_startResult;
    static HRESULT s_runResult;
    HRESULT Start() override {
        g_calls.push_back("Start");
        return s_startResult;
    }
    HRESULT GetElapsed(double* milliseconds) override {
        *milliseconds = 1.5;
        return S_OK;
    }
    HRESULT Run() override {
        g_calls.push_back("Run");
        return s_runResult;
    }
    // Logging destruction shows when the last reference has been released.
    ~CountingStopwatch() override { g_calls.push_back("destroyed"); }
};
HRESULT CountingStopwatch::s_startResult = S_OK;
HRESULT CountingStopwatch::s_runResult = S_OK;

// An arbitrary identifier that is registered only for the duration of each test.
constexpr CLSID kTestClass{0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};

class ComponentCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        CountingStopwatch::s_startResult = S_OK;
        CountingStopwatch::s_runResult = S_OK;
        // Every creation logs "create" before the object exists. The expected logs therefore show
        // creation, then Run, then any destruction.
        CoRegisterClass(kTestClass, [](REFIID iid, void** object) {
            g_calls.push_back("create");
            return CreateComObject<CountingStopwatch>(iid, object);
        });
    }
    // Unregistering keeps the class from leaking into later tests.
    void TearDown() override { CoUnregisterClass(kTestClass); }
};

// A call through an empty reference must raise E_POINTER, whose code 0x80004003 appears in the
// message text. The error names the interface, and the empty log proves nothing was created or
// called.
TEST_F(ComponentCallTest, EmptyReferenceRaisesPointerErrorBeforeAnyCall) {
    StopwatchRef empty;
    try {
        empty.Start();
        FAIL() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
        EXPECT_STREQ(error.InterfaceName(), "IStopwatch");
        EXPECT_NE(std::string(error.what()).find("0x80004003"), std::string::npos);
    }
    EXPECT_TRUE(g_calls.empty());
}

// E_FAIL raises and carries the interface identifier.
TEST_F(ComponentCallTest, FailingResultRaisesComErrorWithTheResultAndInterface) {
    StopwatchRef stopwatch;
    CreateComponent(stopwatch, kTestClass);
    CountingStopwatch::s_startResult = E_FAIL;
    try {
        stopwatch.Start();
        FAIL() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_FAIL);
        EXPECT_TRUE(error.InterfaceId() == IStopwatch::kIid);
    }
    CountingStopwatch::s_startResult = S_FALSE;  // success codes other than S_OK are no failure
    EXPECT_NO_THROW(stopwatch.Start());
    // GetElapsed returns the fake's 1.5 directly rather than an HRESULT.
    EXPECT_DOUBLE_EQ(stopwatch.GetElapsed(), 1.5);
}

// The log must read exactly "create", then "Run". Leaving the scope must destroy the object, which
// proves the reference held the only count.
TEST_F(ComponentCallTest, CreationRunsTheObjectAndKeepsOnlyTheConsolesReference) {
    {
        StopwatchRef stopwatch;
        CreateComponent(stopwatch, kTestClass);
        EXPECT_TRUE(stopwatch);
        EXPECT_EQ(g_calls, (std::vector<std::string>{"create", "Run"}));
    }
    EXPECT_EQ(g_calls.back(), "destroyed");
}

// Three ways creation fails, and each leaves the reference false: nothing registered under the
// class, Run returning E_FAIL, and an object that lacks the requested interface.
TEST_F(ComponentCallTest, CreationFailuresLeaveTheReferenceEmptyAndLeakNothing) {
    StopwatchRef stopwatch;
    CreateComponent(stopwatch, CLSID_CaptureDevice);  // nothing registered under it here
    EXPECT_FALSE(stopwatch);

    CountingStopwatch::s_runResult = E_FAIL;
    CreateComponent(stopwatch, kTestClass);
    EXPECT_FALSE(stopwatch);
    // "destroyed" right after "Run" shows that a failed Run releases the new object instead of
    // leaking it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create", "Run", "destroyed"}));

    CaptureDeviceRef device;  // the object does not offer this interface
    CountingStopwatch::s_runResult = S_OK;
    CreateComponent(device, kTestClass);
    EXPECT_FALSE(device);
}

}  // namespace
