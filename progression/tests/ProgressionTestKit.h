#pragma once
// Fakes for the progression managers' tests: a game RPC client that holds each request until the test answers it,
// the player's entitlements, a tutorial manager that keeps the started steps, an encounter manager that keeps the
// started encounters, and the envelopes of queue and mission templates. Test-only; main thread.

#include "combat/presentation/api/IEncounterManager.h"
#include "core/Result.h"
#include "platform/network/IGameRpc.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::Testing
{

using DeferredRpc = Platform::Network::Testing::DeferredGameRpc;

// The player's entitlement records, by id.
class EntitlementInventory final : public State::Testing::ReadOnlyInventory
{
public:
    std::vector<Protos::Inventory::PlayerEntitlement> Entitlements;

    void Grant(std::string id, std::int32_t value)
    {
        auto& entitlement = Entitlements.emplace_back();
        entitlement.Id = std::move(id);
        entitlement.RefEnEntitlementId = entitlement.Id;
        entitlement.Value = value;
    }
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerEntitlement>())
            return std::nullopt;
        for (const auto& entitlement : Entitlements)
            if (entitlement.Id == key)
                return Protocol::RefTo(entitlement);
        return std::nullopt;
    }
};

// Keeps the steps started on it; the test completes them.
class RecordingTutorials final : public ITutorialManager
{
public:
    struct Started
    {
        std::string Id;
        std::function<void()> OnComplete;
    };
    std::vector<Started> Starts;
    int DevSkips = 0;

    void StartTutorial(std::string tutorialId, std::function<void()> onTutorialComplete) override
    {
        Starts.push_back({std::move(tutorialId), std::move(onTutorialComplete)});
    }
    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override { return std::nullopt; }
    void HideTutorialUI(bool) override {}
    void TryTutorialComplete(std::string_view, std::function<void()> callback, InteractionType, int, bool) override
    {
        if (callback)
            callback();
    }
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return false; }
    void ClearTutorial() override {}
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override { ++DevSkips; }
};

// Keeps the encounters started on it; the test resolves them.
class RecordingEncounters final : public Combat::Presentation::IEncounterManager
{
public:
    struct Started
    {
        std::string Id;
        Protos::Common::EncounterSource Source;
        EncounterComplete OnComplete;
        bool IsPlayerExperienceQueue = false;
        EncounterRefused OnRefused; // empty for a start through HandleEncounter
    };
    std::vector<Started> Starts;

    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool isPlayerExperienceQueue, std::function<void()>) override
    {
        Starts.push_back({encounterId, source.EncounterSource, std::move(onComplete), isPlayerExperienceQueue, {}});
    }
    void StartEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                        EncounterComplete onComplete, EncounterRefused onRefused, bool isPlayerExperienceQueue,
                        std::function<void()>) override
    {
        Starts.push_back({encounterId, source.EncounterSource, std::move(onComplete), isPlayerExperienceQueue,
                          std::move(onRefused)});
    }
    void ClearActiveEncounter() override {}
};

// The envelope of a template of kind T under its full id.
template <class T, class Set>
[[nodiscard]] Protos::Gmt::RuvadiGMTProto Envelope(std::string templateId, T payload, Set set)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(templateId);
    (envelope.*set)(std::move(payload));
    return envelope;
}

} // namespace Ruvadi::Progression::Testing
