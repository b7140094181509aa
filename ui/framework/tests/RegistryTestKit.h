#pragma once
// What the UI registries' tests and benchmark share: a view control that records the overrides the kill switches
// apply and keeps the base behaviour (a released override leaves the control as it is), and a condition evaluator
// answering from a table. Test-only.

#include "core/Result.h"
#include "state/api/IConditionalManager.h"
#include "ui/framework/api/IUIControl.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

// The base behaviour of a view control towards the overrides: forcing changes the state, releasing only clears
// the flag, and the control itself decides when it shows again (SetActiveByItself).
class RecordingControl final : public IUIControl
{
public:
    explicit RecordingControl(std::string id) : m_id(std::move(id)) {}

    void Dispose() override {}
    [[nodiscard]] std::string OriginalId() override { return m_id; }
    [[nodiscard]] std::string Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    [[nodiscard]] UIControlType UIType() const override { return UIControlType::Default; }
    Core::Result<void> Register(bool /*registerFromList*/) override { return Core::Result<void>::Ok(); }
    void Unregister() override {}
    [[nodiscard]] bool IsRegistered() const override { return true; }
    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override
    {
        ++EnabledCalls;
        EnabledOverridden = shouldOverride;
        if (shouldOverride)
        {
            Enabled = enable;
            Grayscale = addGrayscale;
        }
        LastMessage = message;
        if (OnOverride)
            OnOverride();
    }
    void OverrideSetActive(bool shouldOverride, bool active) override
    {
        ++ActiveCalls;
        ActiveOverridden = shouldOverride;
        if (shouldOverride)
            Active = active;
        if (OnOverride)
            OnOverride();
    }
    // What the control does on its own (a screen showing it again); an override in force wins.
    void SetActiveByItself(bool active)
    {
        if (!ActiveOverridden)
            Active = active;
    }

    bool Active = true;
    bool Enabled = true;
    bool Grayscale = false;
    bool ActiveOverridden = false;
    bool EnabledOverridden = false;
    int ActiveCalls = 0;
    int EnabledCalls = 0;
    std::string LastMessage = "unset";
    std::function<void()> OnOverride;

private:
    std::string m_id;
};

// Conditions answered from a table: an id it lacks does not hold, as a condition without a template.
class TableConditions final : public State::IConditionalManager
{
public:
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto& /*conditionalProto*/,
                                              const State::IExpressionVariableProvider* /*provider*/) const override
    {
        return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "inline conditions are not in the table");
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view conditionalId,
                                              const State::IExpressionVariableProvider* /*provider*/) const override
    {
        ++Evaluations;
        const auto found = Holding.find(conditionalId);
        return Core::Result<bool>::Ok(found != Holding.end() && found->second);
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& /*characterSet*/,
                                  const Protos::Gmt::ConditionalProto& /*condition*/) const override
    {
        return {};
    }

    std::map<std::string, bool, std::less<>> Holding;
    mutable int Evaluations = 0; // counts the questions asked, for the tests of what is not evaluated
};

} // namespace Ruvadi::UI::Framework::Testing
