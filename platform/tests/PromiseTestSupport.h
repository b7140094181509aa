#pragma once
// Shared set-up of the promise-library tests: a recorder on the platform log, and counts of its lines. Test-only.

#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Platform::Promises::Testing
{

// A value type of its own per test, so each test starts with empty pools.
template <int N> struct Val
{
    int V = 0;
    bool operator==(const Val&) const = default;
};

class PromiseFixture : public Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        m_log = Record();
    }

    // Lines whose message contains the text.
    [[nodiscard]] int Count(std::string_view text) const
    {
        return static_cast<int>(std::count_if(m_log->Lines.begin(), m_log->Lines.end(),
                                              [&](const auto& line)
                                              { return line.Message.find(text) != std::string::npos; }));
    }
    [[nodiscard]] int AssertCount() const { return Count("Assert hit!"); }
    [[nodiscard]] const std::vector<Debugging::Testing::Line>& Lines() const { return m_log->Lines; }
    void ClearLog() { m_log->Lines.clear(); }

    std::shared_ptr<Debugging::Testing::RecordingStream> m_log;
};

} // namespace Corvane::Platform::Promises::Testing
