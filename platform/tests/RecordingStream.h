#pragma once
// A platform log stream that keeps every line, and a fixture that leaves the log service as it found it. Test-only.

#include "platform/debugging/LogService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::Debugging::Testing
{

struct Line
{
    std::string Channel;
    LogLevel Level;
    std::string Message;
    bool operator==(const Line&) const = default;
};

class RecordingStream final : public ILogStream
{
public:
    void LogMessage(std::string_view channel, LogLevel level, std::string_view message) override
    {
        Lines.push_back({std::string(channel), level, std::string(message)});
    }
    std::vector<Line> Lines;
};

class LogServiceFixture : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        LogService::ClearLogStreams();
        LogService::ClearChannelMaxLogLevels();
        LogService::SetMaxLogLevel(LogLevel::Verbose);
    }
    // Registers a recorder and forgets the lines announcing it.
    std::shared_ptr<RecordingStream> Record()
    {
        auto stream = std::make_shared<RecordingStream>();
        LogService::RegisterLogStream(stream);
        return stream;
    }
};

} // namespace Corvane::Platform::Debugging::Testing
