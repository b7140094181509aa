// The kill switches: a view control with a UI element template is forced inactive or disabled while the template's
// condition fails, at its registration and again after every inventory update.

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/world/Ui.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "ui/framework/manager/UIRegistries.h"
#include "ui/framework/tests/RegistryTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::RecordingControl;

// The enabled condition comes before the active one, so Record(id, "", "COND_x") sets only the
// active condition. An empty string means that side has no condition: it is not evaluated and the
// control gets no call for it.
Protos::Gmt::UIElementProto Record(std::string id, std::string enabledCondition, std::string activeCondition)
{
    Protos::Gmt::UIElementProto record;
    record.Id = std::move(id);
    record.RefCondEnabled = std::move(enabledCondition);
    record.RefCondActive = std::move(activeCondition);
    return record;
}

// Base of all the tests here. It puts a table of conditions in the place of the conditional
// manager, so a test decides what holds by editing m_conditions->Holding.
class Killswitches : public testing::Test
{
protected:
    // The tests check the control on the next line, so they rely on the registries handling the
    // event before Send returns.
    void InventoryUpdated() { Core::StaticCh<State::EvtInventoryUpdated>::Send(State::EvtInventoryUpdated{}); }

    // Declaration order matters for these three members. The table must exist before it is handed
    // to Temp, and m_registries is built after the swap and destroyed before it, so the registries
    // never outlive the table they evaluate against.
    std::shared_ptr<Testing::TableConditions> m_conditions = std::make_shared<Testing::TableConditions>();
    Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(m_conditions);
    UIRegistries m_registries;
};

// One template and what it must do to a control. The defaults describe a control left alone, so a
// case names only what differs. Designated initializers must follow the order of the fields, which
// matters when adding one.
struct KillswitchCase
{
    const char* Name = "";
    std::optional<Protos::Gmt::UIElementProto> Template;
    // Whether the registries keep an entry for the control. A template with two empty ids is still
    // kept; only a missing template is not.
    bool Kept = false;
    bool Active = true;
    bool ActiveOverridden = false;
    bool Enabled = true;
    bool EnabledOverridden = false;
    // Conditions evaluated in one application of the template, one per non-empty id: "" and
    // "COND_store_open" give 1, two ids give 2 even when they are the same.
    int Evaluations = 0;
};

class KillswitchCases : public Killswitches, public testing::WithParamInterface<KillswitchCase>
{
};

// Registers one control with the case's template, checks it, then sends an update and expects the
// same state with doubled counters.
TEST_P(KillswitchCases, AppliesTheTemplatesConditionsAtRegistration)
{
    const KillswitchCase& c = GetParam();
    // One condition holds and one fails. COND_nowhere is left out on purpose, since the case that
    // uses it needs an id the table does not know.
    m_conditions->Holding = {{"COND_store_open", true}, {"COND_vault_locked", false}};
    RecordingControl control("Map_Controller.btn_store");
    // A case without a template passes null, which is accepted: registration still succeeds, as
    // the assertion below requires, and simply keeps no killswitch.
    const auto registered = m_registries.RegisterUIControl(control, c.Template ? &*c.Template : nullptr);
    ASSERT_TRUE(registered);

    EXPECT_EQ(m_registries.HasKillswitch(control), c.Kept);
    EXPECT_EQ(control.Active, c.Active);
    EXPECT_EQ(control.ActiveOverridden, c.ActiveOverridden);
    EXPECT_EQ(control.Enabled, c.Enabled);
    EXPECT_EQ(control.EnabledOverridden, c.EnabledOverridden);
    EXPECT_EQ(m_conditions->Evaluations, c.Evaluations);
    // The look of a disabled control is checked only where the enabled side is overridden, because
    // the other cases say nothing about grayscale or message.
    if (c.EnabledOverridden)
    {
        EXPECT_TRUE(control.Grayscale);
        EXPECT_EQ(control.LastMessage, "");
    }

    // An inventory update applies the same template again, to the same effect.
    InventoryUpdated();
    EXPECT_EQ(control.Active, c.Active);
    EXPECT_EQ(control.ActiveOverridden, c.ActiveOverridden);
    EXPECT_EQ(control.Enabled, c.Enabled);
    EXPECT_EQ(control.EnabledOverridden, c.EnabledOverridden);
    // Registration and update evaluate alike, with no result remembered between them:
    // BothHoldingApplyBoth goes from 2 evaluations to 4.
    EXPECT_EQ(m_conditions->Evaluations, 2 * c.Evaluations);
    // Each evaluation leads to exactly one call on the control, whether the condition holds or
    // fails. A holding condition is therefore passed on too, which is how an earlier override gets
    // released.
    EXPECT_EQ(control.ActiveCalls + control.EnabledCalls, 2 * c.Evaluations);

    // Runs for the case without a template as well, so unregistering must cope with a control that
    // has no killswitch.
    m_registries.UnregisterUIControl(control);
    EXPECT_FALSE(m_registries.HasKillswitch(control));
}

// The last argument turns Name into the test's name, so names must be unique and made of letters,
// digits and underscores. In the first case COND_vault_locked is false, so the active side is
// overridden while the enabled side, having no id, keeps its default. An id unknown to the table
// counts as failing, so a control with a mistyped condition ends up switched off rather than on.
INSTANTIATE_TEST_SUITE_P(
    Templates, KillswitchCases,
    testing::Values(KillswitchCase{.Name = "FailingActiveForcesInactive",
                                   .Template = Record("Map_Controller.btn_store", "", "COND_vault_locked"),
                                   .Kept = true,
                                   .Active = false,
                                   .ActiveOverridden = true,
                                   .Evaluations = 1},
                    KillswitchCase{.Name = "HoldingActiveReleasesTheOverride",
                                   .Template = Record("Map_Controller.btn_store", "", "COND_store_open"),
                                   .Kept = true,
                                   .Evaluations = 1},
                    KillswitchCase{.Name = "FailingEnabledDisablesWithGrayscale",
                                   .Template = Record("Map_Controller.btn_store", "COND_vault_locked", ""),
                                   .Kept = true,
                                   .Enabled = false,
                                   .EnabledOverridden = true,
                                   .Evaluations = 1},
                    KillswitchCase{.Name = "BothHoldingApplyBoth",
                                   .Template = Record("Map_Controller.btn_store", "COND_store_open", "COND_store_open"),
                                   .Kept = true,
                                   .Evaluations = 2},
                    KillswitchCase{.Name = "AConditionWithoutATemplateFails",
                                   .Template = Record("Map_Controller.btn_store", "COND_nowhere", "COND_nowhere"),
                                   .Kept = true,
                                   .Active = false,
                                   .ActiveOverridden = true,
                                   .Enabled = false,
                                   .EnabledOverridden = true,
                                   .Evaluations = 2},
                    KillswitchCase{.Name = "BothIdsEmptyKeptAndNothingApplied",
                                   .Template = Record("Map_Controller.btn_store", "", ""),
                                   .Kept = true},
                    KillswitchCase{.Name = "NoRecordKeepsNothing", .Template = std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// Follows one control through failing, holding and unregistered. Both sides use the same
// condition, so a single entry in the table flips them together.
TEST_F(Killswitches, AControlMadeInactiveStaysSoAfterTheConditionHoldsUntilItActivatesItself)
{
    m_conditions->Holding = {{"COND_store_open", false}};
    RecordingControl control("Map_Controller.btn_store");
    const auto record = Record("Map_Controller.btn_store", "COND_store_open", "COND_store_open");
    ASSERT_TRUE(m_registries.RegisterUIControl(control, &record));
    ASSERT_FALSE(control.Active);
    ASSERT_FALSE(control.Enabled);

    InventoryUpdated();
    EXPECT_FALSE(control.Active) << "still failing";
    // One call from the registration and one from the update: the override is sent again although
    // nothing has changed.
    EXPECT_EQ(control.ActiveCalls, 2);

    m_conditions->Holding["COND_store_open"] = true;
    InventoryUpdated();
    // Releasing the override and being active are separate. The flag clears here, but Active stays
    // false until the control acts, whereas a control that was active when its condition held
    // stays active.
    EXPECT_FALSE(control.ActiveOverridden);
    EXPECT_FALSE(control.EnabledOverridden);
    EXPECT_FALSE(control.Active) << "the manager never restores a control itself";
    control.SetActiveByItself(true);
    EXPECT_TRUE(control.Active);

    m_registries.UnregisterUIControl(control);
    m_conditions->Holding["COND_store_open"] = false;
    InventoryUpdated();
    EXPECT_TRUE(control.Active) << "unregistered: no longer switched";
    // Registration, failing update and holding update make 3. The update after unregistering adds
    // none, although the condition fails again.
    EXPECT_EQ(control.ActiveCalls, 3);
}

// The two templates differ in outcome: the first holds and the second fails, so a replaced
// template would show as an inactive control.
TEST_F(Killswitches, ASecondRegistrationOfAControlIsRefusedAndTheFirstTemplateStays)
{
    m_conditions->Holding = {{"COND_store_open", true}, {"COND_vault_locked", false}};
    RecordingControl control("Map_Controller.btn_store");
    const auto first = Record("Map_Controller.btn_store", "", "COND_store_open");
    const auto second = Record("Map_Controller.btn_store", "", "COND_vault_locked");
    ASSERT_TRUE(m_registries.RegisterUIControl(control, &first));

    const auto again = m_registries.RegisterUIControl(control, &second);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.Error().Code, Core::ErrorCode::InvalidInput);
    // The message must name the control, so that a double registration can be traced to its place
    // in the UI.
    EXPECT_NE(again.Error().Message.find("Map_Controller.btn_store"), std::string::npos);
    EXPECT_EQ(control.ActiveCalls, 1) << "the refused template is not applied";
    EXPECT_EQ(m_registries.KillswitchCount(), 1U);

    InventoryUpdated();
    // Had the second template taken over, COND_vault_locked would have made the control inactive
    // in this update.
    EXPECT_TRUE(control.Active) << "the first template holds";
    // The control is a local while m_registries belongs to the fixture and lives longer, so its
    // entry is taken out before the control goes.
    m_registries.UnregisterUIControl(control);
}

// A control switched by its template registers one control and unregisters another while the map is re-applied:
// every entry present before and after is applied once, the one that left is not touched again.
TEST_F(Killswitches, ControlsRegisteredOrUnregisteredDuringAnUpdateLeaveTheOthersAppliedOnce)
{
    m_conditions->Holding = {{"COND_on", true}};
    // One record with an empty Id serves all four controls, so their entries cannot be told apart
    // by the template's Id.
    const auto record = Record("", "", "COND_on");
    RecordingControl first("A.first");
    RecordingControl second("A.second");
    RecordingControl third("A.third");
    RecordingControl added("A.added");
    ASSERT_TRUE(m_registries.RegisterUIControl(first, &record));
    ASSERT_TRUE(m_registries.RegisterUIControl(second, &record));
    ASSERT_TRUE(m_registries.RegisterUIControl(third, &record));
    bool switched = false;
    // Set after the three registrations, so their own applications do not trigger it. It first
    // runs while the update is applying the template to first, which is when the entries change
    // under the loop.
    first.OnOverride = [&]
    {
        // Lets the change happen once. On the second update it would otherwise register added
        // again, which is refused and would fail the assertion below.
        if (switched)
            return;
        switched = true;
        m_registries.UnregisterUIControl(second);
        ASSERT_TRUE(m_registries.RegisterUIControl(added, &record));
    };

    InventoryUpdated();
    EXPECT_EQ(first.ActiveCalls, 2);
    // Expects first to be visited before second; its single call is the one from its registration.
    EXPECT_EQ(second.ActiveCalls, 1) << "left before its turn";
    EXPECT_EQ(third.ActiveCalls, 2);
    EXPECT_EQ(added.ActiveCalls, 1) << "applied by its registration";
    // Three entries, less second, plus added.
    EXPECT_EQ(m_registries.KillswitchCount(), 3U);
    EXPECT_FALSE(m_registries.HasKillswitch(second));

    // added was present before this update started, so now it takes part and reaches 2 calls.
    InventoryUpdated();
    EXPECT_EQ(added.ActiveCalls, 2);
    EXPECT_EQ(second.ActiveCalls, 1);
    for (auto* control : {&first, &third, &added})
        m_registries.UnregisterUIControl(*control);
}

} // namespace
} // namespace Ruvadi::UI::Framework
