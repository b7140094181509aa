#pragma once
// What a test or the app's scripted runs ask of the stand-in kit beyond its ordinary behaviour, installed in the
// service locator before Initialize (no control installed: ordinary behaviour). Read at Initialize and at every
// ProcessEvents; main thread.

namespace Corvane::Platform::Keelmark
{

struct KeelmarkControl
{
    // Initialize throws std::runtime_error, as a device kit that cannot start does.
    bool FailInitialize = false;
    // Every ready event is raised a second time with the same tile, right after the first.
    bool DeliverTwice = false;
    // After each ready event, a deleted and a new ready event of the same tile follow in the same ProcessEvents,
    // before the receiver has had a frame to build it.
    bool DeleteAndRedeliver = false;
    // ProcessEvents raises nothing; events wait until this is cleared.
    bool HoldEvents = false;
};

} // namespace Corvane::Platform::Keelmark
