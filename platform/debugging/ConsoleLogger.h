#pragma once
// A platform log stream that prints each line to standard output: the message alone on the default channel,
// otherwise "[channel] message". Available to the platform libraries' users; the client registers its own stream.

#include "platform/debugging/ILogStream.h"

namespace Corvane::Platform::Debugging
{

class ConsoleLogger final : public ILogStream
{
public:
    void LogMessage(std::string_view channel, LogLevel level, std::string_view message) override;
    // The line as it is printed.
    [[nodiscard]] static std::string Line(std::string_view channel, std::string_view message);
};

} // namespace Corvane::Platform::Debugging
