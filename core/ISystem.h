#pragma once
// A named service that starts after the systems it depends on and stops before them. The system manager calls it
// on the main thread: Startup every frame until it answers Done (0 s the first time, then the frame time),
// AfterStartup once all systems are up, BeforeShutdown when a shutdown or restart begins, Shutdown every frame
// until Done. A system registers itself in its constructor (SystemHelper) and lives for the whole run.

#include "core/RepeatCall.h"

namespace Ruvadi::Core
{

class ISystem
{
public:
    virtual ~ISystem() = default;
    virtual RepeatCall Startup(float deltaTime) = 0;
    virtual RepeatCall Shutdown(float deltaTime) = 0;
    virtual void AfterStartup() = 0;
    virtual void BeforeShutdown() = 0;
    // Releases what the system holds when the system manager is disposed; most systems hold nothing to release.
    virtual void Dispose() {}
};

} // namespace Ruvadi::Core
