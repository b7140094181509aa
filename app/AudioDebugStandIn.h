#pragma once
// The audio debug log until the sound tools exist: every line posted is kept, in order, for tests and the road;
// nothing is printed. Installed by a boot method under Cinematics::AudioDebug::ILog. Main thread only.

#include "cinematics/api/AudioDebug.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

class AudioDebugStandIn final : public Cinematics::AudioDebug::ILog
{
public:
    // Lines beyond this many push out the oldest, so a long run keeps a bounded log.
    static constexpr std::size_t kMaxLines = 256;

    // The boot method: installs the stand-in.
    static void Create();

    void PostMessage(std::string_view message) override;

    [[nodiscard]] const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

} // namespace Ruvadi::App
