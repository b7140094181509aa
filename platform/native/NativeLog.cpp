#include "platform/native/NativeLog.h"

#include "platform/debugging/Log.h"

#include <string>

namespace Corvane::Platform::NativeUtil
{

NativeLog::NativeLog(std::unique_ptr<IPlatformLogHandler> platformHandler)
    : m_platformHandler(std::move(platformHandler))
{
    m_platformHandler->Initialize();
    m_subscription = m_platformHandler->AddReceivedLog(&NativeLog::OnReceivedLog);
}

NativeLog::~NativeLog()
{
    m_platformHandler->RemoveReceivedLog(m_subscription);
}

void NativeLog::OnReceivedLog(std::string_view channel, Debugging::LogLevel level, std::string_view message)
{
    // The message is data, not a format: it is passed as the one argument.
    Debugging::Log::LogToChannel(channel, level, "[native] {0}", message);
}

} // namespace Corvane::Platform::NativeUtil
