#pragma once
// Connects the platform log to the game log at boot: one RuvadiLogStream for the group "corvane.log_service"
// (level Info). Platform lines logged before this boot method are dropped by the platform log.

namespace Ruvadi::App
{

class CorvaneLogServiceManager
{
public:
    static constexpr const char* kGroup = "corvane.log_service";
    // Boot entry (default priority).
    static void Create();
};

} // namespace Ruvadi::App
