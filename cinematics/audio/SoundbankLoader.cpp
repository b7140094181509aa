/*
 * Runs bank loads and unloads as small state machines stepped by a routine host. A public call
 * resolves the reference, and Start then puts the wait's state on the heap and hands the host a
 * step function. That function returns the next pause until the bank settles or time runs out, and
 * completes the handle just before it finishes. Callers hold a copy of that handle, so every way
 * out of a step function must complete it first.
 */
#include "cinematics/audio/SoundbankLoader.h"

#include "engine/RoutineHost.h"
#include "engine/Runtime.h"
#include "engine/sound/SoundBankManager.h"
#include "engine/sound/SoundEngine.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

using Handle = Engine::AsyncOperationHandle<LoadingResult>;
using Engine::SoundBankLoadState;

constexpr double kSecondsPerMs = 0.001;

// The raw pointer is taken before the call because argument evaluation order is unspecified:
// reading it beside the move could give null. The shared pointer goes along to keep the result
// alive.
void Finish(const Handle& handle, LoadingResult result)
{
    auto value = std::make_shared<LoadingResult>(result);
    LoadingResult* raw = value.get();
    handle.Complete(raw, {}, std::move(value));
}

// Returns a handle that is already completed with the error, so no routine is started for a bad
// reference.
Handle Failed(std::string error)
{
    Handle handle;
    handle.Complete(nullptr, std::move(error));
    return handle;
}

// One load or unload: the request made, then waits while the bank's state says it has not settled.
struct Wait
{
    Engine::Runtime& Runtime;
    Engine::SoundBankReference Bank;
    Handle Done;
    // Where the step function resumes; it must be set before a pause is returned, or the next call
    // repeats the same stage.
    int Stage = 0;
    // Belongs to the current wait only. A load sets it again between the init bank and the bank
    // itself, so each wait gets the full limit.
    double WaitStartedAt = 0;

    [[nodiscard]] SoundBankLoadState State() const { return Engine::SoundEngine::Of(Runtime).Banks().State(Bank); }
    [[nodiscard]] double Now() const { return Runtime.RealtimeSinceStartup(); }

    // One poll of a wait while condition holds: the next poll, or nothing when the wait is over (then timedOut says
    // whether its time ran out first).
    std::optional<Engine::RoutineWait> Poll(const std::function<bool()>& condition, bool& timedOut) const
    {
        timedOut = false;
        // Tested before the clock, so a bank that settles just as the limit passes still counts as
        // settled. With 3000 ms and 250 ms, a stuck state is polled about 12 times after the first
        // look.
        if (!condition())
            return std::nullopt;
        if (Now() - WaitStartedAt >= SoundbankLoader::TIMEOUT_MS * kSecondsPerMs)
        {
            timedOut = true;
            return std::nullopt;
        }
        return Engine::RoutineWait::ForRealSeconds(SoundbankLoader::ASYNC_WAIT_TIME * kSecondsPerMs);
    }
};

// Stage 0 makes the request, 1 looks for a missing init bank, 2 waits for that bank, 3 starts the
// clock for the bank itself and 4 polls it. A bank that needs no init bank goes 0, 1, 3, 4. The
// two waits are timed apart, so a load can take a little over 6 s before it ends as Timeout.
Engine::RoutineWait StepLoad(Wait& wait)
{
    auto& banks = Engine::SoundEngine::Of(wait.Runtime).Banks();
    const auto waitingForInit = [&wait]
    {
        return wait.State() == SoundBankLoadState::WaitingForInitBank;
    };
    const auto loading = [&wait]
    {
        return wait.State() == SoundBankLoadState::Loading;
    };
    bool timedOut = false;
    switch (wait.Stage)
    {
    case 0:
        if (wait.State() == SoundBankLoadState::Loaded)
        {
            Finish(wait.Done, LoadingResult::AlreadyLoaded);
            return Engine::RoutineWait::Finish();
        }
        banks.LoadBank(wait.Bank);
        wait.Stage = 1;
        // Gives the request a moment to show in the bank's state before stage 1 reads it.
        return Engine::RoutineWait::ForRealSeconds(1 * kSecondsPerMs);
    case 1:
        if (waitingForInit())
        {
            banks.LoadInitBank();
            wait.WaitStartedAt = wait.Now();
            wait.Stage = 2;
            // No pause comes back when the init bank request clears the waiting state at once;
            // control then drops to the settle pause below and stage 2 is skipped.
            if (auto next = wait.Poll(waitingForInit, timedOut))
                return *next;
        }
        wait.Stage = 3;
        return Engine::RoutineWait::ForRealSeconds(SoundbankLoader::kSettleMs * kSecondsPerMs);
    case 2:
        if (auto next = wait.Poll(waitingForInit, timedOut))
            return *next;
        if (timedOut)
        {
            Finish(wait.Done, LoadingResult::Timeout);
            return Engine::RoutineWait::Finish();
        }
        wait.Stage = 3;
        return Engine::RoutineWait::ForRealSeconds(SoundbankLoader::kSettleMs * kSecondsPerMs);
    case 3:
        // The clock starts after the settle pause, so those 100 ms do not count against the limit.
        wait.WaitStartedAt = wait.Now();
        wait.Stage = 4;
        [[fallthrough]];
    default:
        if (auto next = wait.Poll(loading, timedOut))
            return *next;
        // A load that ended in the failed state (or was given up) did not load the bank: that is not Loaded.
        Finish(wait.Done, timedOut                                     ? LoadingResult::Timeout
                          : wait.State() == SoundBankLoadState::Loaded ? LoadingResult::Loaded
                                                                       : LoadingResult::Unknown);
        return Engine::RoutineWait::Finish();
    }
}

// Needs one wait only, so stage 0 runs on into the first poll within the same step. A bank that is
// already unloaded ends as Unloaded without a request.
Engine::RoutineWait StepUnload(Wait& wait)
{
    const auto notUnloaded = [&wait]
    {
        return wait.State() != SoundBankLoadState::Unloaded;
    };
    bool timedOut = false;
    if (wait.Stage == 0)
    {
        if (!notUnloaded())
        {
            Finish(wait.Done, LoadingResult::Unloaded);
            return Engine::RoutineWait::Finish();
        }
        Engine::SoundEngine::Of(wait.Runtime).Banks().UnloadBank(wait.Bank);
        wait.WaitStartedAt = wait.Now();
        wait.Stage = 1;
    }
    if (auto next = wait.Poll(notUnloaded, timedOut))
        return *next;
    Finish(wait.Done, timedOut ? LoadingResult::Timeout : LoadingResult::Unloaded);
    return Engine::RoutineWait::Finish();
}

Handle Start(Engine::Runtime& runtime, Engine::RoutineHost& host, Engine::SoundBankReference bank,
             Engine::RoutineWait (*step)(Wait&))
{
    // Shared with the routine's closure, so stage and start time survive from one step to the next
    // after this function has returned.
    auto wait = std::make_shared<Wait>(Wait{runtime, std::move(bank), Handle{}, 0, 0.0});
    Handle done = wait->Done;
    const auto id = host.StartRoutine([wait, step] { return step(*wait); },
                                      [done] { done.Complete(nullptr, "SoundBankLoader: the wait's host went"); });
    // A refused routine never steps, so the handle is completed here; otherwise the caller would
    // wait for ever.
    if (id == Engine::RoutineHost::kRefused)
        done.Complete(nullptr, "SoundBankLoader: the wait's host is inactive");
    return done;
}

} // namespace

std::string_view LoadingResultName(LoadingResult result)
{
    switch (result)
    {
    case LoadingResult::Unknown:
        return "Unknown";
    case LoadingResult::AlreadyLoaded:
        return "AlreadyLoaded";
    case LoadingResult::Unloaded:
        return "Unloaded";
    case LoadingResult::Loaded:
        return "Loaded";
    case LoadingResult::Timeout:
        return "Timeout";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "Unknown";
}

std::optional<Engine::SoundBankReference> SoundbankLoader::BankOf(const std::any& bankRef)
{
    Engine::SoundBankReference bank;
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact type: a std::any made from a bare string literal holds a const char* and is turned
    // down.
    if (const auto* name = std::any_cast<std::string>(&bankRef))
        bank.Name = *name;
    else if (const auto* reference = std::any_cast<Engine::SoundBankReference>(&bankRef))
        bank = *reference;
    else
        return std::nullopt;
    if (bank.Name.empty())
        return std::nullopt;
    return bank;
}

Engine::AsyncOperationHandle<LoadingResult> SoundbankLoader::Load_Async(std::uint32_t /*bankId*/,
                                                                        const std::any& bankRef) const
{
    auto bank = BankOf(bankRef);
    if (!bank)
        return Failed("SoundBankLoader: not a sound bank reference");
    return Start(m_runtime, m_host, std::move(*bank), &StepLoad);
}

Engine::AsyncOperationHandle<LoadingResult> SoundbankLoader::Unload_Async(const std::any& bankRef) const
{
    auto bank = BankOf(bankRef);
    if (!bank)
        return Failed("SoundBankLoader: not a sound bank reference");
    return Start(m_runtime, m_host, std::move(*bank), &StepUnload);
}

} // namespace Ruvadi::Cinematics::Audio
