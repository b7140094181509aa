/*
 * Constructing a DeepLinkServices puts four in-memory services behind their Core::Singleton
 * locators, so code that asks a locator for templates, conditions, popups or the current screen
 * meets these objects. The test then changes their public members, such as Conditions.Result or
 * Screens.ScreenId, and the next call sees the change. The free functions near the end build
 * template envelopes with the id prefixes SCI_, DL_ and COND_, and MemoryTemplates finds them
 * again by the full id.
 */
#pragma once
// What the deep-link system reads, as the tests and the fuzz target script it: templates held in memory, a popup
// state, a current screen and a condition that holds, fails or cannot be evaluated as told. Test-only.

#include "boot/tests/BootTestServices.h"
#include "core/Result.h"
#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/testing/QuietPopupManager.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Testing
{

class MemoryTemplates final : public State::IGmtManager
{
public:
    void Add(Protos::Gmt::RuvadiGMTProto envelope)
    {
        // The id is copied out before the move. The right side of the assignment below runs first,
        // so a key read from the envelope there would come from a moved-from object.
        auto id = envelope.TemplateId;
        // Adding an id a second time replaces the earlier envelope. A raw pointer that
        // FindTemplate gave out for the old one then stays valid only while a list from GetAllOf
        // still shares that envelope.
        m_all[id] = std::make_shared<const Protos::Gmt::RuvadiGMTProto>(std::move(envelope));
    }
    void Clear() { m_all.clear(); }

    std::size_t Count() const override { return m_all.size(); }
    std::int64_t BasisBatchId() const override { return 0; }
    const Protos::Gmt::RuvadiGMTProto* FindTemplate(std::string_view templateId) const override
    {
        // The result is borrowed from the map, and an unknown id gives null rather than an error.
        const auto found = m_all.find(templateId);
        return found != m_all.end() ? found->second.get() : nullptr;
    }
    const Protos::Gmt::RuvadiGMTProto* FindTemplate(State::TemplateKey key) const override
    {
        // The key's prefix comes without the underscore: "DL" and "Deeplinking" are joined to
        // "DL_Deeplinking", the form in which Add stored the id.
        std::string id(key.Prefix);
        id += '_';
        id += key.Name;
        return FindTemplate(id);
    }
    // In template id order, as the template manager lists them.
    std::shared_ptr<const State::GmtEnvelopeList> GetAllOf(const Protocol::MessageInfo& type) const override
    {
        // The list shares ownership of the envelopes, so it stays usable after Clear or a
        // replacing Add, but it does not pick up templates added later.
        auto list = std::make_shared<State::GmtEnvelopeList>();
        for (const auto& [id, envelope] : m_all)
        {
            const auto payload = Protos::Gmt::OneofMessage(*envelope);
            // Types are compared by the address of their MessageInfo, so the caller must pass the
            // very descriptor object the payload points to. An envelope without a payload is
            // skipped.
            if (payload && payload->Type == &type)
                list->push_back(envelope);
        }
        return list;
    }
    std::vector<std::int32_t> DebugGetExperimentList() const override { return {}; }
    void DebugDownloadGmts() override {}

private:
    // The ordered map gives GetAllOf its id order, and std::less<> lets find take a string_view
    // without building a string.
    std::map<std::string, std::shared_ptr<const Protos::Gmt::RuvadiGMTProto>, std::less<>> m_all;
};

// Evaluates every condition to Result: true, false, or an error when Result is empty.
class ScriptedConditions final : public State::IConditionalManager
{
public:
    std::optional<bool> Result = true;
    // Mutable because Evaluate is const. Failed evaluations count as well, since the counter goes
    // up before Result is looked at.
    mutable int Evaluations = 0;
    // One entry per evaluation in call order, so its size equals Evaluations unless a test resets
    // one of them.
    mutable std::vector<bool> ProviderWasNull;

    Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                const State::IExpressionVariableProvider* provider) const override
    {
        ++Evaluations;
        ProviderWasNull.push_back(provider == nullptr);
        // This asks whether Result holds a value, not whether the value is true. With Result =
        // false the call succeeds and returns false; only std::nullopt gives the InvalidInput
        // error.
        if (!Result)
            return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "scripted failure");
        return *Result;
    }
    Core::Result<bool> Evaluate(std::string_view, const State::IExpressionVariableProvider* provider) const override
    {
        // Passing on to the overload above keeps the records common to both: one call with a text
        // condition adds one evaluation, not two.
        return Evaluate(Protos::Gmt::ConditionalProto{}, provider);
    }
    std::vector<std::string> FilterCharacterSetByCondition(const std::vector<std::string>&,
                                                           const Protos::Gmt::ConditionalProto&) const override
    {
        return {};
    }
};

// The state is the test's: the deep links only read it.
using ScriptedPopups = UI::Framework::Testing::QuietPopupManager;

// Only the current screen is read; the rest does nothing.
class CurrentScreenUIManager final : public UI::Framework::IUIManager
{
public:
    std::string ScreenId = "map";
    bool Throws = false; // CurrScreen throws, as a broken service would
    void Pop(bool) override {}
    void Push(std::shared_ptr<UI::Framework::UIScreenData>) override {}
    std::shared_ptr<UI::Framework::UIScreenData> CurrScreen() const override
    {
        if (Throws)
            throw std::runtime_error("screen stack unavailable");
        // A new object is built at each call, so a changed ScreenId shows at the next call, while
        // screens handed out earlier keep their old id. Two calls never return the same pointer
        // while both results are held.
        return std::make_shared<UI::Framework::UIScreenData>(ScreenId, UI::Framework::UIScreenData::ContextMap{}, true,
                                                             std::nullopt, false, std::string());
    }
    Core::Result<void> RegisterUIControl(UI::Framework::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(UI::Framework::IUIControl&) override {}
    const UI::Framework::ColorConfig* ColorConfig() const override { return nullptr; }
    UI::Framework::IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState feature) override { m_feature = feature; }
    State::FeatureState GetCurrentFeature() const override { return m_feature; }
    void RegisterController(std::shared_ptr<UI::Framework::IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<UI::Framework::IElementId>) override {}
    void RemoveFloatingElement(const UI::Framework::IElementId&) override {}
    // The delay is ignored and the callback runs before this returns, so a test need not advance
    // time. An empty callback would throw std::bad_function_call.
    void InvokeActionOnUIControlOnDelay(int, std::function<void()> callback) override { callback(); }
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

private:
    State::FeatureState m_feature{};
};

// The id is the prefix plus the screen id: "map" becomes "SCI_map", so the caller passes the bare
// screen id.
inline Protos::Gmt::RuvadiGMTProto ScreenTemplate(std::string screenId, bool supportsDeepLinks)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::string("SCI_") + screenId;
    envelope.MutableScreenInfo().SupportsDeepLinkingNavigation = supportsDeepLinks;
    return envelope;
}

// Only the template's own id gets a prefix here. The condition id is stored as given, so
// "DeepLinksOpen" is the bare name that ConditionTemplate turns into "COND_DeepLinksOpen".
inline Protos::Gmt::RuvadiGMTProto DeepLinkTemplate(std::string name, std::string conditionId)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::string("DL_") + name;
    envelope.MutableDeeplinking().RefCondDeeplinkingCondition = std::move(conditionId);
    return envelope;
}

inline Protos::Gmt::RuvadiGMTProto ConditionTemplate(std::string name)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::string("COND_") + name;
    // The returned reference is dropped: the call is made for its effect on the envelope, as there
    // is no field to fill in.
    envelope.MutableConditional();
    return envelope;
}

// The locator entries of the deep-link system: a map screen that allows links, one deep-link template
// "DL_Deeplinking" whose condition "DeepLinksOpen" holds, no popup running.
struct DeepLinkServices : BootTestServices
{
    DeepLinkServices()
    {
        Templates.Add(ScreenTemplate("map", true));
        Templates.Add(DeepLinkTemplate("Deeplinking", "DeepLinksOpen"));
        Templates.Add(ConditionTemplate("DeepLinksOpen"));
    }

    // The order of these members matters. They are built from top to bottom, so each service
    // exists before Temp receives it, and destroyed in reverse, so the Restore objects go while
    // the services are still alive. A swap declared above its service would be given an object not
    // yet constructed.
    MemoryTemplates Templates;
    ScriptedConditions Conditions;
    ScriptedPopups Popups;
    CurrentScreenUIManager Screens;
    Core::Singleton<State::IGmtManager>::Restore TemplatesSwap = Core::Singleton<State::IGmtManager>::Temp(Templates);
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    Core::Singleton<UI::Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<UI::Framework::IPopupManager>::Temp(Popups);
    Core::Singleton<UI::Framework::IUIManager>::Restore ScreensSwap =
        Core::Singleton<UI::Framework::IUIManager>::Temp(Screens);
};

} // namespace Ruvadi::Boot::Testing
