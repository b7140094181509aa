#pragma once
// Log lines of the maker's Android libraries: the Android log object
// ("com.corvanelabs.platform.nativeutil.CvxLogManagedApi") calls the receiver on its own threads with a channel,
// an upper-case level name and a message; a known level raises ReceivedLog on that thread. Maximum levels are sent
// to the Android side by name.

#include "engine/AndroidBridge.h"
#include "platform/native/AtomicEvent.h"
#include "platform/native/IPlatformLogHandler.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::NativeUtil
{

class AndroidPlatformLogHandler final : public IPlatformLogHandler
{
public:
    static constexpr const char* AndroidClassName = "com.corvanelabs.platform.nativeutil.CvxLogManagedApi";
    static constexpr const char* ReceiverInterfaceName = "com.corvanelabs.platform.nativeutil.ManagedLogReceiver";

    explicit AndroidPlatformLogHandler(Ruvadi::Engine::AndroidBridge& bridge) : m_bridge(bridge) {}

    std::int64_t AddReceivedLog(PlatformLogHandlerCallback callback) override;
    void RemoveReceivedLog(std::int64_t id) override { m_receivedLog.Unsubscribe(id); }
    // Throws std::logic_error on a second call.
    void Initialize() override;
    void SetDefaultMaxLogLevel(Debugging::LogLevel level) override;
    void SetChannelMaxLogLevel(std::string_view channel, Debugging::LogLevel level) override;

    // A line of the Android side (any thread).
    void OnNativeLog(const std::string& channel, const std::string& logLevelStr, const std::string& message);

private:
    [[nodiscard]] std::optional<std::string> LevelText(Debugging::LogLevel level) const;

    Ruvadi::Engine::AndroidBridge& m_bridge;
    AtomicEvent<std::string_view, Debugging::LogLevel, std::string_view> m_receivedLog;
    bool m_hasInitialized = false;
    std::shared_ptr<Ruvadi::Engine::IAndroidJavaObject> m_androidImpl;
    // Built once by Initialize, read-only afterwards (the Android threads read _stringToLogLevel).
    std::map<Debugging::LogLevel, std::string> m_logLevelToString;
    std::map<std::string, Debugging::LogLevel, std::less<>> m_stringToLogLevel;
};

} // namespace Corvane::Platform::NativeUtil
