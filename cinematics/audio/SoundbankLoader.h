#pragma once
// Turns the bank manager's fire-and-forget requests into operations with a result: a load or an unload asks the
// sound engine's bank manager and polls the bank's load state until it settles, as a routine on the host's object
// on the runtime's unscaled clock (polls every ASYNC_WAIT_TIME ms, gives up after TIMEOUT_MS). A timeout is a
// result, not an error: the request stays with the bank manager. A bank whose load failed ends as Unknown, never as
// Loaded. A reference that is not a bank's (a std::string naming the bank, or an Engine::SoundBankReference) fails
// the operation with an error, as does a host that goes before the wait ends. Main thread only.
//
//     SoundbankLoader loader(runtime, host);
//     loader.Load_Async(bankId, std::string("Music")).OnCompleted([](const auto& done) { ... *done.Result() ... });

#include "engine/AsyncOperationHandle.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Ruvadi::Engine
{
class RoutineHost;
class Runtime;
struct SoundBankReference;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Audio
{

enum class LoadingResult
{
    Unknown = 0,
    AlreadyLoaded = 1,
    Unloaded = 2,
    Loaded = 3,
    Timeout = 4,
};

// "Unknown", "AlreadyLoaded", "Unloaded", "Loaded", "Timeout".
[[nodiscard]] std::string_view LoadingResultName(LoadingResult result);

class SoundbankLoader
{
public:
    // The longest wait for a state change and the polling interval, ms.
    static constexpr int TIMEOUT_MS = 3000;
    static constexpr int ASYNC_WAIT_TIME = 250;
    // The pause after a request before its state is first read, ms.
    static constexpr int kSettleMs = 100;

    // host: where the waits run; the loader borrows both, which outlive it.
    SoundbankLoader(Engine::Runtime& runtime, Engine::RoutineHost& host) : m_runtime(runtime), m_host(host) {}

    // bankId is accepted for the callers' logs and not used: the reference names the bank.
    [[nodiscard]] Engine::AsyncOperationHandle<LoadingResult> Load_Async(std::uint32_t bankId,
                                                                         const std::any& bankRef) const;
    [[nodiscard]] Engine::AsyncOperationHandle<LoadingResult> Unload_Async(const std::any& bankRef) const;

    // The bank a reference names; empty for a value of another kind or a bank without a name.
    [[nodiscard]] static std::optional<Engine::SoundBankReference> BankOf(const std::any& bankRef);

private:
    Engine::Runtime& m_runtime;
    Engine::RoutineHost& m_host;
};

} // namespace Ruvadi::Cinematics::Audio
