#pragma once
// The global part of the event channels: how many Send/Set calls are on the stack, and the queue of channel
// delivery passes waiting for the outermost one to return. Main thread only.

#include <cstddef>
#include <vector>

namespace Ruvadi::Core
{

class ChHelper
{
public:
    // One channel's delivery pass.
    struct Process
    {
        void (*Run)(void* channel) = nullptr;
        void* Channel = nullptr;
    };

    [[nodiscard]] static int SetSendDepth() { return s_setSendDepth; }
    static void EnterSend() { ++s_setSendDepth; }
    // Leaves one Send/Set; the outermost runs the pending passes.
    static void LeaveSend()
    {
        if (--s_setSendDepth == 0)
            ProcessDirty();
    }

    // Leaves the outermost Send/Set when the caller runs its own pass first and then ProcessDirty.
    static void LeaveSendWithoutPasses() { --s_setSendDepth; }

    // Whether a pass waits to run.
    [[nodiscard]] static bool HasPending() { return s_next < s_dirty.size(); }

    // Runs the passes queued since, if any.
    static void RunPending()
    {
        if (HasPending())
            ProcessDirty();
    }

    static void AddDirty(Process process) { s_dirty.push_back(process); }
    // Runs pending passes in order, including those queued while it runs.
    static void ProcessDirty();
    // A channel going away: its pending pass, if any, does nothing.
    static void Forget(void* channel);

private:
    static inline int s_setSendDepth = 0;
    // A FIFO as a vector with a read position (constant-initialised, so channels work during static init).
    static inline std::vector<Process> s_dirty;
    static inline std::size_t s_next = 0;
};

} // namespace Ruvadi::Core
