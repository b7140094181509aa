#pragma once
// The global part of the event channels: what they are doing (Send/Set calls copying their message, delivery walks,
// passes waiting, nodes waiting to be recycled), held in one word, and the queue of channel delivery passes waiting
// for the outermost Send/Set to return. Main thread only.
//
// The word is zero when the channels are idle: no Send or Set is on the stack, no walk runs, no pass waits and no
// node waits. A Send that finds it zero may deliver at once with two plain stores as its whole bookkeeping.

#include <cstddef>
#include <cstdint>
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

    // The fields of the activity word: two counters of 20 bits (deeper nesting would overflow the stack first)
    // and two flags.
    static constexpr std::uint64_t kSendUnit = 1;
    static constexpr std::uint64_t kSendMask = (std::uint64_t{1} << 20) - 1;
    static constexpr std::uint64_t kWalkUnit = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kWalkMask = kSendMask << 20;
    static constexpr std::uint64_t kPending = std::uint64_t{1} << 40;  // a pass waits to run
    static constexpr std::uint64_t kDeferred = std::uint64_t{1} << 41; // nodes freed during a walk wait for its end

    [[nodiscard]] static std::uint64_t Activity() { return s_activity; }
    [[nodiscard]] static bool IsIdle() { return s_activity == 0; }

    // The outermost walk of an idle moment begins (a plain store: the word was zero) and ends; the end answers
    // whether anything was left over (nodes to recycle, passes waiting) for the caller to finish. The walk's
    // channel is kept until the channel goes away, so the caller learns whether a listener destroyed it.
    static void BeginIdleWalk(const void* channel)
    {
        s_activity = kWalkUnit;
        s_idleWalkChannel = channel;
    }
    [[nodiscard]] static bool EndIdleWalk() { return (s_activity -= kWalkUnit) != 0; }
    // The channel of the last idle walk, or null once that channel went away.
    [[nodiscard]] static const void* IdleWalkChannel() { return s_idleWalkChannel; }
    static void ForgetIdleWalk(const void* channel)
    {
        if (s_idleWalkChannel == channel)
            s_idleWalkChannel = nullptr;
    }

    [[nodiscard]] static int SetSendDepth() { return static_cast<int>(s_activity & kSendMask); }
    static void EnterSend() { s_activity += kSendUnit; }
    // Leaves one Send/Set; the outermost runs the pending passes.
    static void LeaveSend()
    {
        s_activity -= kSendUnit;
        if ((s_activity & kSendMask) == 0)
            RunPending();
    }

    // Leaves a Send/Set without running passes, when the caller runs its own pass first and then RunPending.
    static void LeaveSendWithoutPasses() { s_activity -= kSendUnit; }

    // Delivery walks in progress (any channel); nodes freed meanwhile wait until the outermost ends.
    [[nodiscard]] static bool IsWalking() { return (s_activity & kWalkMask) != 0; }
    static void EnterWalk() { s_activity += kWalkUnit; }
    // Leaves one walk: true when it was the outermost and nodes wait to be recycled.
    [[nodiscard]] static bool LeaveWalk()
    {
        s_activity -= kWalkUnit;
        return (s_activity & (kWalkMask | kDeferred)) == kDeferred;
    }
    static void SetDeferred(bool deferred) { s_activity = deferred ? s_activity | kDeferred : s_activity & ~kDeferred; }

    // Whether a pass waits to run.
    [[nodiscard]] static bool HasPending() { return (s_activity & kPending) != 0; }

    // Runs the passes queued since, if any.
    static void RunPending()
    {
        if (HasPending())
            ProcessDirty();
    }

    static void AddDirty(Process process)
    {
        s_dirty.push_back(process);
        s_activity |= kPending;
    }
    // Runs pending passes in order, including those queued while it runs.
    static void ProcessDirty();
    // A channel going away: its pending pass, if any, does nothing.
    static void Forget(void* channel);

private:
    static inline std::uint64_t s_activity = 0;
    static inline const void* s_idleWalkChannel = nullptr;
    // A FIFO as a vector with a read position (constant-initialised, so channels work during static init).
    static inline std::vector<Process> s_dirty;
    static inline std::size_t s_next = 0;
};

} // namespace Ruvadi::Core
