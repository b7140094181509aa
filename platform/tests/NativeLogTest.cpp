/*
 * Checks both directions of the log bridge between Android and the platform log. Lines emitted by
 * a fake Java object arrive in the recording stream with channel and level kept, and level changes
 * made on NativeLog reach the fake as method calls with the level spelled out. Emitted lines
 * arrive asynchronously, so a case has to wait for the fake to go idle before it reads the log.
 */
#include "platform/native/NativeLog.h"

#include "engine/FakeCvxLogManagedApi.h"
#include "platform/native/NativeUtilLog.h"
#include "platform/native/PlatformLogHandlerFactory.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::Platform::NativeUtil
{
namespace
{

using Debugging::LogLevel;
using Debugging::Testing::Line;
using Ruvadi::Engine::FakeCvxLogManagedApi;

class NativeLogCapture : public Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        m_log = Record();
        Ruvadi::Engine::FakeJavaObject::Install(m_bridge, FakeCvxLogManagedApi::ClassName, m_android);
        // Creating the log starts the Java side, so the fake must already be installed under its
        // class name.
        m_nativeLog = std::make_unique<NativeLog>(PlatformLogHandlerFactory::CreateLogHandler(m_bridge));
    }

    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<FakeCvxLogManagedApi> m_android = std::make_shared<FakeCvxLogManagedApi>();
    // Declared after the bridge and the fake, so it is destroyed before them.
    std::unique_ptr<NativeLog> m_nativeLog;
    std::shared_ptr<Debugging::Testing::RecordingStream> m_log;
};

TEST_F(NativeLogCapture, AndroidLinesKeepChannelAndLevelWithTheNativePrefix)
{
    // The text arrives finished: {0} must stay as it is and not be taken for a placeholder.
    m_android->EmitLog("Auth", "WARNING", "token {0} refreshed");
    m_android->EmitLog("Auth", "OFF", "always");
    m_android->WaitIdle();
    EXPECT_EQ(m_log->Lines, (std::vector<Line>{{"Auth", LogLevel::Warning, "[native] token {0} refreshed"},
                                               {"Auth", LogLevel::Off, "[native] always"}}));
}

TEST_F(NativeLogCapture, UnknownLevelTextIsReportedAndTheLineDropped)
{
    // Level names are matched in upper case only, so "warning" is unknown.
    m_android->EmitLog("Auth", "warning", "lost");
    m_android->WaitIdle();
    EXPECT_EQ(m_log->Lines,
              (std::vector<Line>{{"NativeUtil", LogLevel::Error,
                                  "Received invalid value for log level: 'warning'.  Ignoring message"}}));
}

TEST_F(NativeLogCapture, LevelsGoToTheAndroidSideByName)
{
    m_nativeLog->SetChannelMaxLogLevel("Rpc", LogLevel::Verbose);
    m_nativeLog->SetDefaultMaxLogLevel(LogLevel::Error);
    // 9 names no level, so nothing is sent for it. The three calls are "start" from SetUp and the
    // two valid changes.
    m_nativeLog->SetDefaultMaxLogLevel(static_cast<LogLevel>(9));
    const auto calls = m_android->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Method, "start");
    EXPECT_EQ(calls[1].Method, "setChannelMaxLogLevel");
    EXPECT_EQ(calls[1].Args, (Ruvadi::Engine::AndroidArgs{std::string("Rpc"), std::string("VERBOSE")}));
    EXPECT_EQ(calls[2].Args, (Ruvadi::Engine::AndroidArgs{std::string("ERROR")}));
}

TEST_F(NativeLogCapture, HandlerInitializesOnlyOnce)
{
    // A handler of its own, because the one from SetUp is already inside m_nativeLog. The limit
    // applies to each handler, as this first Initialize succeeds.
    AndroidPlatformLogHandler handler(m_bridge);
    handler.Initialize();
    try
    {
        handler.Initialize();
        FAIL();
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "AndroidPlatformLogHandler should only be initialized once");
    }
}

TEST_F(NativeLogCapture, LibraryWrappersWriteOnTheNativeUtilChannel)
{
    NativeUtilLog::Warn("w {0}", 1);
    NativeUtilLog::Trace("dropped {0}", 2);
    NativeUtilLog::LogToLevel(LogLevel::Info, "i");
    // The Trace line is missing because the default maximum ends at Verbose.
    EXPECT_EQ(m_log->Lines,
              (std::vector<Line>{{"NativeUtil", LogLevel::Warning, "w 1"}, {"NativeUtil", LogLevel::Info, "i"}}));
}

} // namespace
} // namespace Corvane::Platform::NativeUtil
