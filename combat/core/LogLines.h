#pragma once
// The log lines of an object that keeps them in strings of its own (the combat adapter's ring of kept lines).

#include <string>

namespace Ruvadi::Combat::Core
{

// An object that keeps log lines in strings of its own and hands out the string each line is written into, so that
// a writer that can append a line itself (the runner, for the text of a queued event) writes it there at once rather
// than into a buffer to be copied. Reached through a log callback made with LogCallback::IntoLines.
class LogLines
{
public:
    // The empty string that is already the newest line, for the caller to append the line to before anything else
    // is added or read.
    [[nodiscard]] virtual std::string& NextLine() = 0;

protected:
    LogLines() = default;
    LogLines(const LogLines&) = default;
    LogLines& operator=(const LogLines&) = default;
    ~LogLines() = default;
};

} // namespace Ruvadi::Combat::Core
