#pragma once
// The one IKeyManager: reads the free-key tracker from the inventory and the time from the clock manager, and
// forwards the update and the collection to the allowance manager. No state. System "key_manager" (after
// "gmt_manager", "inventory_manager" and "allowance_manager"); log group "manager.key". Main thread only.
//
// Beside it, what the key panel shows, computed from the records so that the panel only copies it out:
// ReadKeyVault (the keys held against the capacity, the warnings, whether collecting is allowed), FormatKeyTimer
// (the countdown's text) and FreeKeyCountdown (the countdown to the next key, which asks for the tracker update
// when it runs out).

#include "core/ISystem.h"
#include "protocol/inventory/AllowanceKeys.h"
#include "state/api/IKeyManager.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::State
{

class KeyManager final : public IKeyManager, public Core::ISystem
{
public:
    static constexpr std::string_view kTrackerId = Protos::Inventory::kFreeKeysTrackerId;
    static constexpr std::string_view kKeyItemId = "Key_Briefcase_Default";
    static constexpr std::string_view kKeyVaultTypeId = "Keys";

    KeyManager();
    KeyManager(const KeyManager&) = delete;
    KeyManager& operator=(const KeyManager&) = delete;

    // Traces "Key Manager Created" and installs a manager as Singleton<IKeyManager>.
    static void Create();

    void UpdateAllFreeKeysTrackers(UpdateSuccess onSuccess, Failure onFailure) override;
    void CollectFreeKeysByTrackerId(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure) override;
    [[nodiscard]] std::int32_t GetNumFreeKeysAvailable() const override;
    [[nodiscard]] std::chrono::milliseconds GetTimeUntilNextFreeKey() const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
};

// The key vault against its capacity, for the number of free keys waiting.
struct KeyVaultState
{
    std::int32_t Current = 0;   // keys held ("Key_Briefcase_Default"), 0 without the record
    std::int32_t Capacity = -1; // the soft limit of the vault type "Keys", -1 without the template
    bool Full = false;          // Current >= Capacity
    bool AlmostFull = false;    // not full, but collecting the waiting keys would pass the capacity
    std::int32_t RoomLeft = 0;  // Capacity - Current, the number the almost-full warning names
    bool CanCollect = false;    // keys are waiting and the vault is not full
    std::string CurrentText;    // Current in decimal
    std::string CapacityText;   // "/" and Capacity
};
[[nodiscard]] KeyVaultState ReadKeyVault(std::int32_t keysWaiting);

// "hh:mm:ss" of the span: the hours of its day part, no days, and no sign for a negative span.
[[nodiscard]] std::string FormatKeyTimer(std::chrono::milliseconds span);

// The countdown to the next free key. Each frame takes the frame time off the time left; when it runs out it asks
// the key manager for the tracker update and reads the time left again from the records. While an update is in
// flight no second one is sent, and after an answer that leaves the reset time in the past (or a failure) the next
// waits kRetryWait: a tracker that the server does not move costs one request every few seconds, not one every
// frame. An update that has no answer after kUnanswered counts as lost (a failed call answers neither callback).
// Main thread; the callbacks it hands out do nothing once it is destroyed.
class FreeKeyCountdown
{
public:
    static constexpr std::chrono::milliseconds kRetryWait{5000};
    static constexpr std::chrono::milliseconds kUnanswered{30000};

    explicit FreeKeyCountdown(IKeyManager& keys);
    ~FreeKeyCountdown();
    FreeKeyCountdown(const FreeKeyCountdown&) = delete;
    FreeKeyCountdown& operator=(const FreeKeyCountdown&) = delete;

    // The frame time in whole milliseconds (rounded).
    [[nodiscard]] static std::chrono::milliseconds FrameMillis(float deltaSeconds);

    // Reads the time left from the records held now.
    void Restart();
    // One frame; true when the time left was read again (the free-key indicators should be refreshed).
    bool Advance(std::chrono::milliseconds frame);

    [[nodiscard]] std::chrono::milliseconds TimeUntilNextKey() const { return m_left; }
    [[nodiscard]] bool UpdateInFlight() const { return m_inFlight; }

private:
    void Answered(bool succeeded);

    IKeyManager& m_keys;
    std::chrono::milliseconds m_left{0};
    std::chrono::milliseconds m_wait{0};
    std::chrono::milliseconds m_inFlightFor{0};
    bool m_inFlight = false;
    bool m_reread = false;
    std::shared_ptr<FreeKeyCountdown*> m_self; // the callbacks' weak way back
};

} // namespace Ruvadi::State
