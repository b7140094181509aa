#pragma once
// The base of a family of the fake game server's handlers whose next calls can be scripted to fail: in transport
// (the client hears no reply and nothing changes) or with a failing status, which the family answers as its refusal.
// Each scripted failure holds for one call of its code, and a transport failure comes before a status. A family of a
// single call offers the two scripts without the code. The family answers under m_lock, which guards the scripts as
// well: the plug-in's thread calls the answers, while tests and the app's scripted runs script failures from others.
//
//     class FakeHeroHandlers : public ScriptableHandlers { ... };
//
//     std::lock_guard lock(m_lock);                        // in the family's answer to a call of code
//     if (auto scripted = TakeScripted(code, Failing))     // Failing(code, status): the family's refusal
//         return std::move(*scripted);

#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>

namespace Ruvadi::Plugin::FakeGame
{

struct MutatingAnswer;

class ScriptableHandlers
{
public:
    // The next call of code answers status, changing nothing.
    void ScriptStatus(std::int32_t code, Protos::StatusCode status);
    // The next call of code fails in transport: the client hears no reply and nothing changes.
    void ScriptTransportFailure(std::int32_t code);

protected:
    // The family's answer refusing a call of code with a scripted status.
    using RefuseFn = std::function<MutatingAnswer(std::int32_t code, Protos::StatusCode status)>;

    ScriptableHandlers() = default;
    ~ScriptableHandlers() = default;

    // The answer scripted for this call of code, which it uses up: a failure in transport, else refuse's answer to
    // the scripted status; none when nothing is scripted. Under m_lock.
    [[nodiscard]] std::optional<MutatingAnswer> TakeScripted(std::int32_t code, const RefuseFn& refuse);
    // The two halves of TakeScripted, for a family that marks a scripted failure in its own way. Under m_lock.
    [[nodiscard]] bool TakeTransportFailure(std::int32_t code);
    [[nodiscard]] std::optional<Protos::StatusCode> TakeStatus(std::int32_t code);
    // The answer of a call that fails in transport.
    [[nodiscard]] static MutatingAnswer TransportFailure();

    mutable std::mutex m_lock; // guards the scripts and the family's own state

private:
    StatusScript m_statuses;                    // the statuses of the next answers by code
    std::set<std::int32_t> m_transportFailures; // the codes whose next call fails in transport
};

} // namespace Ruvadi::Plugin::FakeGame
