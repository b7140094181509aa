#pragma once
// Fakes for the progression managers' tests: a game RPC client that holds each request until the test answers it, a
// UI manager that records pushes and runs their load step on demand, the player's entitlements, named conditions,
// a tutorial manager that keeps the started steps, an encounter manager that keeps the started encounters, and the
// envelopes of queue and mission templates. Test-only; main thread.

#include "combat/presentation/api/IEncounterManager.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "platform/network/IGameRpc.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::Testing
{

using DeferredRpc = Platform::Network::Testing::DeferredGameRpc;

// Records each push; LoadAll runs the load step of every pushed record not loaded yet, as the scene manager would.
class RecordingUI final : public UI::Framework::IUIManager
{
public:
    std::vector<std::shared_ptr<UI::Framework::UIScreenData>> Pushed;
    std::vector<std::string> Popped;
    State::FeatureState Feature = State::FeatureState::Map;
    // Each push loads inside the push, as a scene manager does whose scenes are all up already.
    bool LoadOnPush = false;

    void LoadAll()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("progression.tests", Core::LogLevel::Error);
        for (; m_loaded < Pushed.size(); ++m_loaded)
            if (Pushed[m_loaded]->SceneLoadData())
                Pushed[m_loaded]->SceneLoadData()->OnLoaded.RunAll(s_log, "test load");
    }

    void Push(std::shared_ptr<UI::Framework::UIScreenData> screenData) override
    {
        Pushed.push_back(std::move(screenData));
        if (LoadOnPush)
            LoadAll();
    }
    // Records the screen on top at each pop; the record stays in Pushed.
    void Pop(bool) override { Popped.push_back(Pushed.empty() ? std::string() : Pushed.back()->ScreenId()); }
    [[nodiscard]] std::shared_ptr<UI::Framework::UIScreenData> CurrScreen() const override
    {
        return Pushed.empty() ? nullptr : Pushed.back();
    }
    Core::Result<void> RegisterUIControl(UI::Framework::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(UI::Framework::IUIControl&) override {}
    [[nodiscard]] const UI::Framework::ColorConfig* ColorConfig() const override { return nullptr; }
    [[nodiscard]] UI::Framework::IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState feature) override { Feature = feature; }
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return Feature; }
    void RegisterController(std::shared_ptr<UI::Framework::IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<UI::Framework::IElementId>) override {}
    void RemoveFloatingElement(const UI::Framework::IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()> callback) override { callback(); }
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

private:
    std::size_t m_loaded = 0;
};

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

// "Yes" holds, "No" does not, anything else cannot be evaluated; every evaluation is counted.
class NamedConditions final : public State::IConditionalManager
{
public:
    mutable int Evaluations = 0;

    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        ++Evaluations;
        return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "inline");
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view id,
                                              const State::IExpressionVariableProvider*) const override
    {
        ++Evaluations;
        if (id == "Yes" || id == "No")
            return id == "Yes";
        return Core::Result<bool>::Fail(Core::ErrorCode::NotFound, "no such condition");
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                  const Protos::Gmt::ConditionalProto&) const override
    {
        return set;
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
    };
    std::vector<Started> Starts;

    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool isPlayerExperienceQueue, std::function<void()>) override
    {
        Starts.push_back({encounterId, source.EncounterSource, std::move(onComplete), isPlayerExperienceQueue});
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
