#pragma once
// A runtime with the tracker's native side as the app has it: the Android bridge's fakes of the tracker's Java
// classes, the stand-in tracker library (opened by loadLibrary, steered through its control export), a plug-in
// whose RPC manager keeps every sent action for the test to answer, and a thread-safe record of the "Stride Link"
// log channel (native answers log from their own threads). Test-only.

#include "device/stridelink/BackgroundApiServiceImpl.h"
#include "device/stridelink/NativeLibrary.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkEntryPoints.h"
#include "engine/AndroidBridge.h"
#include "engine/FakeStrideLinkJava.h"
#include "engine/PlatformFacts.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/tests/TestRuntime.h"
#include "platform/debugging/LogService.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcException.h"
#include "platform/mirrin/RpcFuture.h"
#include "platform/mirrin/tests/PluginDoubles.h"
#include "plugin/stridelink/StrideLinkFakeControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::StrideLink::Testing
{

namespace Mirrin = Corvane::Platform::Mirrin;
using Mirrin::Rpc::RpcStatus;

// Every line of the platform log, from any thread.
class LockedLogRecord final : public Debugging::ILogStream
{
public:
    void LogMessage(std::string_view channel, Debugging::LogLevel level, std::string_view message) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({std::string(channel), level, std::string(message)});
    }
    struct Line
    {
        std::string Channel;
        Debugging::LogLevel Level;
        std::string Message;
    };
    [[nodiscard]] std::vector<Line> Lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    [[nodiscard]] int Count(const std::string& message) const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(
            std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& line) { return line.Message == message; }));
    }
    [[nodiscard]] bool Contains(const std::string& part) const
    {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const Line& line) { return line.Message.find(part) != std::string::npos; });
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

// The platform log's lines at Info and above in a record, for the life of the object (tests without a runtime).
class RecordedTrackerLog
{
public:
    RecordedTrackerLog()
    {
        Debugging::LogService::ClearLogStreams();
        Debugging::LogService::ClearChannelMaxLogLevels();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Info);
        Debugging::LogService::RegisterLogStream(Record);
    }
    ~RecordedTrackerLog() { Debugging::LogService::ClearLogStreams(); }
    RecordedTrackerLog(const RecordedTrackerLog&) = delete;
    RecordedTrackerLog& operator=(const RecordedTrackerLog&) = delete;

    std::shared_ptr<LockedLogRecord> Record = std::make_shared<LockedLogRecord>();
};

// An RPC manager that keeps each sent action; the test answers the oldest with a status and reply bytes, on the
// main thread as the plug-in would.
class HeldRpcManager final : public Mirrin::Testing::CallbackRpcManager
{
public:
    struct Sent
    {
        std::int32_t Method = 0;
        std::string Payload;
        Mirrin::Rpc::ActionCallback Callback;
    };

    [[nodiscard]] std::int32_t PendingRequestCount() const override { return static_cast<std::int32_t>(Held.size()); }
    void SetDebugInfo(const std::string& serialized) override { DebugInfo = serialized; }
    [[nodiscard]] Mirrin::Rpc::ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                                    Mirrin::Rpc::ActionCallback callback,
                                                                    Mirrin::Tasks::TokenPtr) override
    {
        m_lastCallback = std::move(callback);
        return std::make_shared<Mirrin::Rpc::ActionRequest>(method, std::move(payload),
                                                            [](std::shared_ptr<const Mirrin::Rpc::IActionResponse>) {});
    }
    using CallbackRpcManager::Send;
    std::int32_t Send(Mirrin::Rpc::ActionRequestPtr request, std::int32_t timeoutMs, std::int32_t retryDelayMs) override
    {
        if (ThrowOnSend)
            throw Mirrin::Rpc::RpcException(7, RpcStatus::DispatchError, "send refused");
        LastTimeoutMs = timeoutMs;
        LastRetryDelayMs = retryDelayMs;
        Held.push_back({request->Method(), request->Payload(), m_lastCallback});
        return ++m_lastId;
    }

    // Answers the oldest held action.
    void Answer(RpcStatus status, const std::string& reply = {})
    {
        ASSERT_FALSE(Held.empty()) << "no action was sent";
        auto sent = std::move(Held.front());
        Held.pop_front();
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(reply.begin(), reply.end());
        const Mirrin::Rpc::RpcFuture future(CreateActionResponse(m_lastId, status, bytes));
        sent.Callback(future);
    }

    std::deque<Sent> Held;
    bool ThrowOnSend = false;
    std::string DebugInfo; // the latest debug information handed over, serialized
    std::int32_t LastTimeoutMs = 0;
    std::int32_t LastRetryDelayMs = 0;

private:
    Mirrin::Rpc::ActionCallback m_lastCallback;
    std::int32_t m_lastId = 0;
};

// A plug-in of which the tracker uses the RPC manager and the state.
class TrackerPlugin final : public Mirrin::Testing::PartialPlugin
{
public:
    TrackerPlugin()
    {
        Serve(Rpc);
        State = Mirrin::PluginState::Active;
    }

    HeldRpcManager Rpc;
};

// The stand-in library's control, from the library the loader opened.
inline Native::StrideLinkFakeControl StandInControl()
{
    void* handle = dlopen(RUVADI_STRIDELINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw std::runtime_error("the stand-in tracker library is not built");
    auto get =
        reinterpret_cast<Native::GetStrideLinkFakeControlFn>(dlsym(handle, Native::kGetStrideLinkFakeControlName));
    Native::StrideLinkFakeControl control{};
    get(&control);
    return control;
}

class StrideLinkFixture : public Ruvadi::Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Debugging::LogService::ClearLogStreams();
        Debugging::LogService::ClearChannelMaxLogLevels();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(Log);
        Java = std::make_unique<Ruvadi::Engine::FakeStrideLinkJava>(
            Bridge, Ruvadi::Engine::FakeStrideLinkJava::Options{.LibraryFolder = RUVADI_STRIDELINK_FOLDER,
                                                                .ApiLevel = 33,
                                                                .TargetSdkVersion = 33,
                                                                .Permissions = nullptr});
        Ruvadi::Engine::PlatformFacts::Of(*Runtime).SetBridge(&Bridge);
        Fake = StandInControl();
        Fake.Reset();
        EntryPoints = std::make_shared<StrideLinkEntryPoints>(NativeLibrary::Loaded("libstridelink.so"));
    }
    void TearDown() override
    {
        Fake.WaitIdle(2000);
        Runtime.reset();
        Fake.Reset();
        Java.reset();
        Debugging::LogService::ClearLogStreams();
        TestRuntime::TearDown();
    }

    // A bridge on the host object, started as the provider starts it.
    BackgroundApiServiceImpl& StartedBridge()
    {
        auto& bridge = BackgroundApiServiceFactory::Make(*Runtime, EntryPoints);
        EXPECT_TRUE(bridge.InitializeAPIService("https://ruvadi.test/plfe", 1384548, "Ruvadi", "0.12.0",
                                                DEFAULT_TOKEN_IDENTIFIER, &Plugin));
        return bridge;
    }

    // Answers given on the fake's own thread from now on are held for DeliverPending.
    void DeliverManually(std::int32_t kind, std::int64_t value = Native::kStrideLinkOwnValue)
    {
        auto answer = Fake.DefaultAnswer();
        answer.delivery = Native::kStrideLinkDeliverManual;
        answer.value = value;
        Fake.SetAnswer(kind, &answer);
    }

    [[nodiscard]] std::vector<std::string> CallLog() const
    {
        std::vector<std::string> lines;
        char buffer[512];
        for (std::int32_t i = 0; i < Fake.CallLogSize(); ++i)
        {
            Fake.CallLogLine(i, buffer, sizeof buffer);
            lines.emplace_back(buffer);
        }
        return lines;
    }

    std::shared_ptr<LockedLogRecord> Log = std::make_shared<LockedLogRecord>();
    Ruvadi::Engine::AndroidBridge Bridge;
    std::unique_ptr<Ruvadi::Engine::FakeStrideLinkJava> Java;
    Native::StrideLinkFakeControl Fake{};
    std::shared_ptr<StrideLinkEntryPoints> EntryPoints;
    TrackerPlugin Plugin;
};

} // namespace Corvane::Platform::StrideLink::Testing
