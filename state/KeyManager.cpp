/*
 * Answers questions about free keys straight from the inventory, template and clock singletons at
 * each call, and hands updates and collections to the allowance manager together with the caller's
 * callbacks. The countdown is the part with state: a caller runs Restart to load the time left,
 * then Advance once a frame. When the time runs out, Advance sends an update through the key
 * manager, and the reply comes back through Answered, which reads the records again and sets the
 * pause before another request. The vault reader and the timer text are plain functions that keep
 * nothing between calls.
 */
#include "state/KeyManager.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "economy/api/IAllowanceManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/AllowanceKeys.h"
#include "protocol/inventory/AllowanceTracker.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace Ruvadi::State
{
namespace
{

using Protos::Inventory::AllowanceTracker;
using Tracking = AllowanceTracker::TrackingTypeOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.key", Core::LogLevel::Error);
    return s_log;
}

// The time tracker of the free-key record, or null.
const Protos::Inventory::AllowanceTimeTracker* FreeKeysTimeTracker()
{
    // A tracker whose oneof holds another tracking type is treated like a missing record, so
    // callers have one null case to handle.
    const auto* tracker = Core::Singleton<IInventoryManager>::Require().Get<AllowanceTracker>(KeyManager::kTrackerId);
    if (tracker == nullptr || tracker->TrackingTypeCase() != Tracking::AllowanceTimeTracker)
        return nullptr;
    return &tracker->AllowanceTimeTracker();
}

} // namespace

KeyManager::KeyManager()
{
    Core::SystemHelper::Register(*this, "key_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
    Core::SystemHelper::AddDependency(*this, "allowance_manager");
}

void KeyManager::Create()
{
    Log().Trace("Key Manager Created");
    Core::Singleton<IKeyManager>::Set(std::make_shared<KeyManager>());
}

Core::RepeatCall KeyManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall KeyManager::Shutdown(float /*deltaTime*/)
{
    Log().Trace("Key Manager shutdown");
    return Core::RepeatCall::Done;
}

void KeyManager::UpdateAllFreeKeysTrackers(UpdateSuccess onSuccess, Failure onFailure)
{
    // On this path onFailure runs before the method returns, so a caller must have its own state
    // ready before calling. FreeKeyCountdown::Advance relies on that order.
    auto* allowances = Core::Singleton<Economy::IAllowanceManager>::Get(); // Get: none: the update fails
    if (allowances == nullptr)
    {
        Log().Error("No allowance manager: the free keys cannot be updated");
        if (onFailure)
            onFailure();
        return;
    }
    allowances->UpdateAllowanceTrackerById(kTrackerId, std::move(onSuccess), std::move(onFailure));
}

void KeyManager::CollectFreeKeysByTrackerId(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure)
{
    auto* allowances = Core::Singleton<Economy::IAllowanceManager>::Get(); // Get: none: the collection fails
    if (allowances == nullptr)
    {
        Log().Error("No allowance manager: the free keys cannot be collected");
        if (onFailure)
            onFailure();
        return;
    }
    allowances->CollectAllowanceById(trackerId, std::move(onSuccess), std::move(onFailure));
}

std::int32_t KeyManager::GetNumFreeKeysAvailable() const
{
    const auto* tracker = Core::Singleton<IInventoryManager>::Require().Get<AllowanceTracker>(kTrackerId);
    const std::int64_t sum = Protos::Inventory::KeysAvailable(tracker);
    // The sum is 64-bit and is clamped before narrowing: 3,000,000,000 becomes 2,147,483,647
    // instead of wrapping to a negative count.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Negative once the reset time has passed, and zero without an interval tracker. FreeKeyCountdown
// takes both as run out and asks for an update.
std::chrono::milliseconds KeyManager::GetTimeUntilNextFreeKey() const
{
    const auto* time = FreeKeysTimeTracker();
    if (time == nullptr || !time->AllowanceFromTimeIntervalTracker)
        return std::chrono::milliseconds{0};
    const auto reset = time->AllowanceFromTimeIntervalTracker.Get().ResetTime;
    const auto now = static_cast<std::int64_t>(Core::Singleton<IClockManager>::Require().GetNowUtcInMilliseconds());
    // Saturating, so that a reset time from the wire at either end of the range cannot overflow.
    std::int64_t left = 0;
    // The builtin returns true when the difference does not fit, and the order of the operands
    // then tells which end to saturate to.
    if (__builtin_sub_overflow(reset, now, &left))
        left = reset < now ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return std::chrono::milliseconds{left};
}

// With 8 keys held, a capacity of 10 and 3 waiting, 8 + 3 passes 10: AlmostFull is set, RoomLeft
// is 2 and CanCollect stays true. Without the template the capacity stays -1, so even 0 keys count
// as full and collecting is refused.
KeyVaultState ReadKeyVault(std::int32_t keysWaiting)
{
    KeyVaultState state;
    if (const auto* held = Core::Singleton<IInventoryManager>::Require().Get<Protos::Inventory::PlayerVaultItem>(
            KeyManager::kKeyItemId))
        state.Current = held->Quantity;
    if (const auto* type =
            Core::Singleton<IGmtManager>::Require().TryGet<Protos::Gmt::VaultTypeProto>(KeyManager::kKeyVaultTypeId))
        state.Capacity = type->SoftLimit;
    const auto current = static_cast<std::int64_t>(state.Current);
    const auto capacity = static_cast<std::int64_t>(state.Capacity);
    state.Full = current >= capacity;
    state.AlmostFull = !state.Full && current + keysWaiting > capacity;
    // Negative when more keys are held than the capacity: 12 of 10 gives -2.
    state.RoomLeft = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        capacity - current, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    state.CanCollect = keysWaiting > 0 && current < capacity;
    state.CurrentText = std::to_string(state.Current);
    state.CapacityText = Core::Format("/{0}", state.Capacity);
    return state;
}

std::string FormatKeyTimer(std::chrono::milliseconds span)
{
    // Magnitude in unsigned arithmetic, so the most negative span has one too.
    const auto count = span.count();
    const auto magnitude = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const auto seconds = magnitude / 1000;
    char text[16];
    // 90,061,000 ms is 90,061 s, or 25 h 1 min 1 s, and prints as "01:01:01". Part seconds are cut
    // off, so 999 ms shows as zero.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", static_cast<unsigned>(seconds / 3600 % 24),
                  static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    return text;
}

// The time left starts at zero, so an Advance before any Restart sends an update at once. The key
// manager is held by reference and must outlive the countdown.
FreeKeyCountdown::FreeKeyCountdown(IKeyManager& keys) : m_keys(keys), m_self(std::make_shared<FreeKeyCountdown*>(this))
{
}

FreeKeyCountdown::~FreeKeyCountdown() = default;

std::chrono::milliseconds FreeKeyCountdown::FrameMillis(float deltaSeconds)
{
    const double millis = static_cast<double>(deltaSeconds) * 1000.0;
    // NaN, infinite and negative frame times count as no time. The cap of one day below keeps the
    // value within what llround can return.
    if (!std::isfinite(millis) || millis <= 0)
        return std::chrono::milliseconds{0};
    return std::chrono::milliseconds{std::llround(std::min(millis, 86'400'000.0))};
}

void FreeKeyCountdown::Restart()
{
    m_left = m_keys.GetTimeUntilNextFreeKey();
}

bool FreeKeyCountdown::Advance(std::chrono::milliseconds frame)
{
    m_left -= frame;
    if (m_wait > std::chrono::milliseconds{0})
        m_wait -= frame;
    if (m_inFlight)
    {
        m_inFlightFor += frame;
        if (m_inFlightFor >= kUnanswered)
            m_inFlight = false; // lost on the way: the next update may go
    }
    // Reports an answer that came since the last frame exactly once.
    bool reread = std::exchange(m_reread, false);
    if (m_left <= std::chrono::milliseconds{0} && !m_inFlight && m_wait <= std::chrono::milliseconds{0})
    {
        // Set before the call, because the callbacks may run inside it. Answered then clears the
        // flag, and the check after the call skips a second read of the records.
        m_inFlight = true;
        m_inFlightFor = std::chrono::milliseconds{0};
        // The countdown owns the only strong pointer, so lock() fails once it is destroyed and a
        // late reply does nothing.
        const std::weak_ptr<FreeKeyCountdown*> self = m_self;
        m_keys.UpdateAllFreeKeysTrackers(
            [self](const auto&)
            {
                if (const auto alive = self.lock())
                    (*alive)->Answered(true);
            },
            [self]
            {
                if (const auto alive = self.lock())
                    (*alive)->Answered(false);
            });
        // The records held now, before the reply: the countdown goes on from them until the reply moves them.
        if (m_inFlight)
            m_left = m_keys.GetTimeUntilNextFreeKey();
        reread = true;
    }
    return reread;
}

void FreeKeyCountdown::Answered(bool succeeded)
{
    m_inFlight = false;
    m_left = m_keys.GetTimeUntilNextFreeKey();
    m_reread = true;
    // Uses the time just read: a success that moved the reset time ahead sets no pause. Otherwise,
    // at 16 ms a frame, the next request goes out on the 313th frame.
    if (!succeeded || m_left <= std::chrono::milliseconds{0})
        m_wait = kRetryWait;
}

} // namespace Ruvadi::State
