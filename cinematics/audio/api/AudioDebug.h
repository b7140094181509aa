#pragma once
// The audio debug log: lines about what the sound side was asked to do (which clip fired which sound dispatcher,
// which repeats were skipped). The game's sink does nothing with them: a line goes somewhere only while a log is
// installed under AudioDebug::ILog (a sound tool, or a test that reads the lines). Main thread only.
//
//     AudioDebug::PostMessage("AnimEventHandler: Attack_01 | Dispatcher_C_SFX_Hit");

#include "core/Singleton.h"

#include <string_view>

namespace Ruvadi::Cinematics::Audio
{

class AudioDebug
{
public:
    class ILog
    {
    public:
        virtual ~ILog() = default;
        virtual void PostMessage(std::string_view message) = 0;
    };

    // Whether a log is listening, so callers can skip building a line nobody reads.
    [[nodiscard]] static bool IsListening() { return Core::Singleton<ILog>::Get() != nullptr; }

    static void PostMessage(std::string_view message)
    {
        if (auto* log = Core::Singleton<ILog>::Get()) // none: the message goes nowhere, as in a release build
            log->PostMessage(message);
    }
};

} // namespace Ruvadi::Cinematics::Audio
