#pragma once
// The client's one platform log stream: forwards every platform line into a game log group as
// "(channel) message", mapping the platform levels onto the game's. Any thread.

#include "platform/debugging/ILogStream.h"

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::App
{

class RuvadiLogStream final : public Corvane::Platform::Debugging::ILogStream
{
public:
    explicit RuvadiLogStream(const Core::LogGroup& logGroup) : m_logGroup(logGroup) {}

    void LogMessage(std::string_view channel, Corvane::Platform::Debugging::LogLevel level,
                    std::string_view message) override;

private:
    const Core::LogGroup& m_logGroup;
};

} // namespace Ruvadi::App
