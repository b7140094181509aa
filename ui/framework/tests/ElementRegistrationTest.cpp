// The data element's listing with its controller, floating until the controller registers, and its interaction
// reports to the trigger bus.

#include "core/Singleton.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/core/Trigger.msg.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/tests/ElementProbe.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::CounterElement;

// Contains no dot, which matters because the registry's Lookup splits a full id at its first dot:
// whatever follows is the element id, further dots included.
constexpr const char* kController = "Generic_Player_Message_Controller";

// Puts a frame loop, a listing registry and a recording trigger bus in the service locator for
// each test. No controller is registered here, so an element made by a test starts out floating
// until that test calls RegisterController. The tutorial manager is not replaced either; the gate
// test does that itself.
class ElementRegistration : public testing::Test
{
protected:
    // Elements reach the registry when they are destroyed, so the lists must be emptied while it
    // is still in the locator. After TearDown the members go in reverse order, each swap before
    // the object it installed.
    void TearDown() override { m_registry->Clear(); }

    std::shared_ptr<Testing::ReadableFrameLoop> m_loop = std::make_shared<Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<Testing::ListingRegistry> m_registry = std::make_shared<Testing::ListingRegistry>();
    Core::Singleton<IElementRegistry>::Restore m_registrySwap = Core::Singleton<IElementRegistry>::Temp(m_registry);
    std::shared_ptr<Testing::RecordingTriggers> m_triggers = std::make_shared<Testing::RecordingTriggers>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
};

TEST_F(ElementRegistration, AnElementFloatsUntilItsControllerRegisters)
{
    auto element = MakeElement<CounterElement>("txt_body", kController);
    EXPECT_TRUE(m_registry->IsFloating(*element));
    // Lookup leaves the tables as they are. Listed would not do here: it indexes the map with the
    // controller id and so creates the entry, after which AddToController would succeed as if the
    // controller had registered.
    EXPECT_EQ(m_registry->Lookup("Generic_Player_Message_Controller.txt_body"), nullptr);

    // Creates the controller's table first, then calls RegisterElement on each floating element
    // and drops from the floating table those that return true.
    m_registry->RegisterController(kController);
    EXPECT_FALSE(m_registry->IsFloating(*element));
    EXPECT_EQ(m_registry->Listed(kController, "txt_body").size(), 1U);
    EXPECT_EQ(m_registry->Lookup(element->FullId()), element.get());

    // Made while the controller is registered: attached at once.
    auto later = MakeElement<CounterElement>("btn_ok", kController);
    EXPECT_FALSE(m_registry->IsFloating(*later));
    EXPECT_EQ(m_registry->Lookup("Generic_Player_Message_Controller.btn_ok"), later.get());
}

TEST_F(ElementRegistration, UnregisteringAFloatingElementTakesItOutOfTheFloatingTable)
{
    auto element = MakeElement<CounterElement>("txt_body", kController);
    element->UnregisterElement();
    EXPECT_FALSE(m_registry->IsFloating(*element));
    m_registry->RegisterController(kController);
    // RegisterController offers only what is in the floating table at that moment, so an element
    // removed earlier gets no entry.
    EXPECT_TRUE(m_registry->Listed(kController, "txt_body").empty()) << "unregistered: not offered again";

    // A new RegisterElement lists it again.
    EXPECT_TRUE(element->RegisterElement());
    // The controller has its table by now, so the element is attached directly instead of
    // floating.
    EXPECT_EQ(m_registry->Listed(kController, "txt_body").size(), 1U);
}

// An element made in its controller's constructor floats, attaches when the controller registers, and is listed
// once more when the controller's own fields are passed to the controller: two entries under one id.
TEST_F(ElementRegistration, EachUnregistrationOfADoublyListedElementTakesOneEntryAndLeavesTheOthers)
{
    auto field = MakeElement<CounterElement>("txt_body", kController);
    m_registry->RegisterController(kController);
    auto other = MakeElement<CounterElement>("txt_body", kController); // another element of the same id
    // Calls the registry directly, past the element's own registration. The list keeps duplicates,
    // so the same object now stands at both ends with the other element between.
    ASSERT_TRUE(m_registry->AddToController(kController, field));
    // Returns a copy of the list, read anew at each call, so every check sees the state after the
    // latest unregistration.
    const auto listed = [&]
    {
        return m_registry->Listed(kController, "txt_body");
    };
    ASSERT_EQ(listed().size(), 3U); // field, other, field

    field->UnregisterElement();
    ASSERT_EQ(listed().size(), 2U);
    EXPECT_EQ(listed().front().get(), other.get()) << "the first entry of the element itself went";
    // The list is now other, field. Lookup takes the last entry, so it still finds the field
    // through its second listing.
    EXPECT_EQ(m_registry->Lookup(field->FullId()), field.get());

    field->UnregisterElement();
    ASSERT_EQ(listed().size(), 1U);
    // Both elements share one full id, so the field's id now resolves to the other element.
    EXPECT_EQ(m_registry->Lookup(field->FullId()), other.get());

    // Once more: it is not listed; the other element stays and nothing fails.
    field->UnregisterElement();
    ASSERT_EQ(listed().size(), 1U);
    EXPECT_EQ(listed().front().get(), other.get());
}

TEST_F(ElementRegistration, AfterOneOfTwoUnregistrationsTheLookupStillFindsTheElement)
{
    auto field = MakeElement<CounterElement>("txt_body", kController);
    m_registry->RegisterController(kController);
    ASSERT_TRUE(m_registry->AddToController(kController, field));
    field->UnregisterElement();
    // Two entries of the same object, less one: removal erases a single match, not every match.
    EXPECT_EQ(m_registry->Listed(kController, "txt_body").size(), 1U);
    EXPECT_EQ(m_registry->Lookup("Generic_Player_Message_Controller.txt_body"), field.get());
}

TEST_F(ElementRegistration, AReplacedFloatingElementThatGoesLeavesItsReplacementFloating)
{
    auto first = MakeElement<CounterElement>("txt_body", "Store_Controller");
    auto second = MakeElement<CounterElement>("txt_body", kController);
    // The floating table holds one element per element id and ignores the controller id, so the
    // second txt_body took the first one's place although their controllers differ.
    EXPECT_FALSE(m_registry->IsFloating(*first));
    // The table no longer holds the first element. RemoveFloatingElement matches by id alone, so a
    // removal made on its behalf while it goes would take out the second one.
    first.reset();
    EXPECT_TRUE(m_registry->IsFloating(*second));
    m_registry->RegisterController(kController);
    EXPECT_EQ(m_registry->Lookup("Generic_Player_Message_Controller.txt_body"), second.get());
}

// Parts is the number of dot-separated pieces expected in FullId, the controller id included.
struct InteractionCase
{
    const char* Name;
    const char* ElementId;
    const char* FullId;
    std::size_t Parts;
};

TEST_F(ElementRegistration, AnInteractionActivatesOneUIInteractionTriggerWithTheFullId)
{
    const std::vector<InteractionCase> cases = {
        {"a controller's element", "txt_body", "Generic_Player_Message_Controller.txt_body", 2},
        {"a sub-controller's element", "hero_card_3.char_btn", "Generic_Player_Message_Controller.hero_card_3.char_btn",
         3},
    };
    for (const InteractionCase& c : cases)
    {
        // The recorder accumulates across the loop, and each case expects exactly one trigger.
        m_triggers->Activated.clear();
        auto element = MakeElement<CounterElement>(c.ElementId, kController);
        element->Interact(true);
        // Must stop the test on failure, since front() on an empty vector is undefined.
        ASSERT_EQ(m_triggers->Activated.size(), 1U) << c.Name;
        const Protos::Common::TriggerProto& trigger = m_triggers->Activated.front();
        ASSERT_EQ(trigger.TriggerTypeCase(), Protos::Common::TriggerProto::TriggerTypeOneofCase::UiInteractionTrigger)
            << c.Name;
        const std::string& id = trigger.UiInteractionTrigger().ElementId;
        EXPECT_EQ(id, c.FullId) << c.Name;
        // Pieces are dots plus one: the sub-controller's id has two dots, hence 3.
        EXPECT_EQ(static_cast<std::size_t>(std::count(id.begin(), id.end(), '.')) + 1, c.Parts) << c.Name;
        EXPECT_TRUE(trigger.UiInteractionTrigger().BeforeInteractionAction) << c.Name;
    }
}

TEST_F(ElementRegistration, AnInteractionIsReportedBeforeAndAfterItsActionAsTwoTriggers)
{
    auto element = MakeElement<CounterElement>("btn_ok", kController);
    element->Interact(true);
    // Write only sets the value and sends no trigger, so the count below stays at two.
    element->Write(1); // the interaction's own action
    element->Interact(false);
    ASSERT_EQ(m_triggers->Activated.size(), 2U);
    const auto& before = m_triggers->Activated[0].UiInteractionTrigger();
    const auto& after = m_triggers->Activated[1].UiInteractionTrigger();
    EXPECT_EQ(before.ElementId, after.ElementId);
    EXPECT_TRUE(before.BeforeInteractionAction);
    EXPECT_FALSE(after.BeforeInteractionAction);
    // The ids are equal, so the before flag is what tells the two apart.
    EXPECT_FALSE(before == after);
}

TEST_F(ElementRegistration, AnInteractionRunsItsActionBetweenItsTwoTriggersAndStillReportsWithoutOne)
{
    auto element = MakeElement<CounterElement>("btn_ok", kController);
    // Starts at 0, so an action that never ran would fail the check for 1 as well.
    std::size_t triggersDuringAction = 0;
    element->Act([&] { triggersDuringAction = m_triggers->Activated.size(); });
    // Exactly one trigger recorded while the action runs: the before trigger is out, the after
    // trigger not yet.
    EXPECT_EQ(triggersDuringAction, 1U);
    ASSERT_EQ(m_triggers->Activated.size(), 2U);
    EXPECT_TRUE(m_triggers->Activated[0].UiInteractionTrigger().BeforeInteractionAction);
    EXPECT_FALSE(m_triggers->Activated[1].UiInteractionTrigger().BeforeInteractionAction);

    element->Act({}); // no callback set: the triggers still fire
    // Two from the first call plus two from this one.
    EXPECT_EQ(m_triggers->Activated.size(), 4U);
}

TEST_F(ElementRegistration, AnActionThatThrowsStillSendsTheAfterTriggerAndItsFailurePassesOn)
{
    auto element = MakeElement<CounterElement>("btn_ok", kController);
    // The exception has to leave Act itself; swallowing it after sending the after trigger would
    // fail here.
    EXPECT_THROW(element->Act([] { throw std::runtime_error("listener failed"); }), std::runtime_error);
    ASSERT_EQ(m_triggers->Activated.size(), 2U);
    EXPECT_TRUE(m_triggers->Activated[0].UiInteractionTrigger().BeforeInteractionAction);
    EXPECT_FALSE(m_triggers->Activated[1].UiInteractionTrigger().BeforeInteractionAction);
    EXPECT_EQ(m_triggers->Activated[1].UiInteractionTrigger().ElementId, element->FullId());
}

TEST_F(ElementRegistration, TheTutorialGateRunsKeepsOrDropsTheContinuation)
{
    int runs = 0;
    const auto count = [&runs]
    {
        ++runs;
    };
    CounterElement::TutorialGate("btn_ok", -1, count); // no tutorial manager: at once
    EXPECT_EQ(runs, 1);

    using Answer = Testing::GateTutorials::Answer;
    auto tutorials = std::make_shared<Testing::GateTutorials>();
    auto swap = Core::Singleton<Progression::ITutorialManager>::Temp(tutorials);
    CounterElement::TutorialGate("btn_ok", -1, count);
    EXPECT_EQ(runs, 2);
    tutorials->Given = Answer::Drop;
    // Drop neither runs nor stores the continuation, so the count stays at 2, but the request is
    // still recorded in Asked.
    CounterElement::TutorialGate("list_rows", 3, count);
    EXPECT_EQ(runs, 2);
    tutorials->Given = Answer::Keep;
    CounterElement::TutorialGate("btn_ok", -1, count);
    // Keep moved the continuation into Kept without running it.
    EXPECT_EQ(runs, 2);
    // Calling an empty std::function throws, so the test stops here if nothing was kept.
    ASSERT_TRUE(tutorials->Kept);
    tutorials->Kept(); // the step's completion confirmed
    EXPECT_EQ(runs, 3);
    // Four gate calls but three entries: the first ran before this manager was installed. Each
    // entry is the target and the list index, -1 where the call names no row.
    EXPECT_EQ(tutorials->Asked, (std::vector<std::string>{"btn_ok/-1", "list_rows/3", "btn_ok/-1"}));
    // The default interaction (0), never an automatic completion request.
    EXPECT_EQ(tutorials->Kinds, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(tutorials->AutoRequests, (std::vector<bool>{false, false, false}));
}

} // namespace
} // namespace Ruvadi::UI::Framework
