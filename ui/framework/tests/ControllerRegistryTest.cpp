// The UI registries' controllers and floating table: registration by id, a refused second controller of an id, the
// elements that float until their controller registers, and the creation of every controller class of the table.

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/framework/manager/UIRegistries.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/TestController.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::CounterElement;
using Testing::TestController;

// Each test gets a fresh loop and a fresh pair of registries, so ids and floating elements of one
// test cannot reach the next.
class ControllerRegistry : public testing::Test
{
protected:
    // Runs after the test body's local elements and controllers have gone out of scope but before
    // the fixture's members are destroyed, so the shutdown still happens with both swaps in place.
    void TearDown() override { m_registries->Shutdown(); }

    // The order of these four members matters. The loop is swapped in before the registries are
    // built, and destruction runs in reverse: the registry swap goes first, then the registries,
    // then the loop swap and the loop itself.
    std::shared_ptr<Testing::ReadableFrameLoop> m_loop = std::make_shared<Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<UIRegistries> m_registries = std::make_shared<UIRegistries>();
    // Takes the same object the tests query through m_registries, so an element made with
    // MakeElement floats or attaches in the instance under test.
    Core::Singleton<IElementRegistry>::Restore m_registrySwap = Core::Singleton<IElementRegistry>::Temp(m_registries);
};

// Uses two ids at once: Map_Controller for the refused duplicate, and Roster_Controller for an
// element that must stay floating until its own controller comes.
TEST_F(ControllerRegistry, ASecondControllerOfAnIdIsRefusedAndItsElementsAttachToTheFirstLater)
{
    auto first = std::make_shared<TestController>("Map_Controller");
    m_registries->RegisterController(first);
    auto element = MakeElement<CounterElement>("txt_title", "Roster_Controller");
    // A precondition for the later checks: if the element were not floating here, finding it still
    // floating after the refusal would prove nothing.
    ASSERT_EQ(m_registries->FloatingElement("txt_title"), element.get());

    // Opened just before the duplicate is made, so the message count further down covers that
    // attempt and not the set-up above.
    Core::Testing::LogCapture log;
    auto second = std::make_shared<TestController>("Map_Controller");
    auto secondsElement = MakeElement<CounterElement>("btn_back", "Map_Controller");
    // Made while the first is registered, so it attached to the first at once.
    EXPECT_EQ(first->Listed(*secondsElement), 1);
    m_registries->RegisterController(second);

    EXPECT_EQ(log.Containing("Controller with the id Map_Controller is already instantiated").size(), 1U);
    EXPECT_EQ(m_registries->GetController("Map_Controller"), first.get());
    EXPECT_EQ(m_registries->ControllerCount(), 1U);
    // The refused controller is still a live object held by the test, but the element belongs to
    // the first one and is not listed in both.
    EXPECT_EQ(second->Listed(*secondsElement), 0);
    // The refused registration offered the floating elements nothing.
    EXPECT_EQ(m_registries->FloatingElement("txt_title"), element.get());

    auto roster = std::make_shared<TestController>("Roster_Controller");
    m_registries->RegisterController(roster);
    // This registration is accepted, so the floating element is offered, moves into the roster's
    // table once and leaves the floating table.
    EXPECT_EQ(roster->Listed(*element), 1);
    EXPECT_EQ(m_registries->FloatingElement("txt_title"), nullptr);
}

TEST_F(ControllerRegistry, AnUnknownIdFindsNoControllerAndLogsNothing)
{
    m_registries->RegisterController(std::make_shared<TestController>("Map_Controller"));
    Core::Testing::LogCapture log;
    EXPECT_EQ(m_registries->GetController("Store_Controller"), nullptr);
    EXPECT_EQ(m_registries->GetController(""), nullptr);
    // The lookup takes the whole string as a controller id. An element path that starts with a
    // registered id is not cut at the dot, so it finds nothing.
    EXPECT_EQ(m_registries->GetController("Map_Controller.txt_title"), nullptr);
    // A missing controller is an ordinary answer of nullptr and not an error, so callers may probe
    // for an id without filling the log.
    EXPECT_TRUE(log.Lines.empty());
}

TEST_F(ControllerRegistry, OnlyTheElementsOfTheControllerNowRegisteredLeaveTheFloatingTable)
{
    // The store's two elements are made second and fourth, with other controllers' elements around
    // them, so the registration has to pick them out of a mixed table: four floating before, two
    // after.
    auto map = MakeElement<CounterElement>("txt_map", "Map_Controller");
    auto store = MakeElement<CounterElement>("txt_store", "Store_Controller");
    auto vault = MakeElement<CounterElement>("txt_vault", "Vault_Controller");
    auto storeToo = MakeElement<CounterElement>("btn_buy", "Store_Controller");
    ASSERT_EQ(m_registries->FloatingCount(), 4U);

    auto controller = std::make_shared<TestController>("Store_Controller");
    m_registries->RegisterController(controller);

    EXPECT_EQ(controller->Listed(*store), 1);
    EXPECT_EQ(controller->Listed(*storeToo), 1);
    EXPECT_EQ(m_registries->FloatingCount(), 2U);
    EXPECT_EQ(m_registries->FloatingElement("txt_map"), map.get());
    EXPECT_EQ(m_registries->FloatingElement("txt_vault"), vault.get());
    EXPECT_EQ(m_registries->FloatingElement("txt_store"), nullptr);
}

// The floating table is keyed by the element id alone. Two elements called txt_title share one
// slot even though they name different controllers.
TEST_F(ControllerRegistry, ALaterFloatingElementOfTheSameIdReplacesTheEarlierWhichIsNoLongerOffered)
{
    auto earlier = MakeElement<CounterElement>("txt_title", "Map_Controller");
    auto later = MakeElement<CounterElement>("txt_title", "Store_Controller");
    EXPECT_EQ(m_registries->FloatingCount(), 1U);
    EXPECT_EQ(m_registries->FloatingElement("txt_title"), later.get());

    auto map = std::make_shared<TestController>("Map_Controller");
    // Only the later element is offered here. It names Store_Controller, so it is not taken by the
    // map and keeps floating, while the earlier one has lost its slot for good.
    m_registries->RegisterController(map);
    EXPECT_EQ(map->Listed(*earlier), 0) << "replaced: not offered registration";
    EXPECT_EQ(m_registries->FloatingElement("txt_title"), later.get());

    // Removal goes by the key, whichever element it holds; a key not floating is nothing.
    auto vault = MakeElement<CounterElement>("txt_title", "Vault_Controller");
    // A bystander with another id: it must survive both removals below, which shows that they
    // touch one key only.
    auto other = MakeElement<CounterElement>("txt_body", "Vault_Controller");
    // The slot txt_title now holds the vault's element, yet passing the store's element empties
    // it, because only the id counts. The table goes from two entries to one.
    m_registries->RemoveFloatingElement(*later);
    EXPECT_EQ(m_registries->FloatingElement("txt_title"), nullptr) << "took the vault's element out";
    // The key is already gone, so this second removal changes nothing and the count stays at one.
    m_registries->RemoveFloatingElement(*vault);
    EXPECT_EQ(m_registries->FloatingCount(), 1U);
    EXPECT_EQ(m_registries->FloatingElement("txt_body"), other.get());
}

// Controller classes as a feature writes them: elements made in the constructor (so they float) and kept in fields.
int s_created = 0; // instances made, counted by the test classes' constructors

// Both elements are built in the initializer list, before the constructor body runs and before
// anyone can register the controller, so they cannot attach to it yet.
class StoreController final : public TestController
{
public:
    static constexpr const char* kId = "Store_Controller";
    StoreController()
        : TestController(kId), m_title(MakeElement<CounterElement>("txt_title", kId)),
          m_buy(MakeElement<CounterElement>("btn_buy", kId))
    {
        ++s_created;
        Order.push_back(kId);
    }
    // Hands out the elements held in fields. Creation through the table lists these once more, on
    // top of the entries they gained when they left the floating table.
    [[nodiscard]] FieldElementList FieldElements() const { return {m_title, m_buy}; }

    // Shared by the whole process and also written by VaultController, so a test that reads it has
    // to clear it first.
    static inline std::vector<std::string> Order; // creation order across the test classes

private:
    std::shared_ptr<CounterElement> m_title;
    std::shared_ptr<CounterElement> m_buy;
};

// Has no elements of its own, which shows that the table also accepts a class without field
// elements.
class VaultController final : public TestController
{
public:
    static constexpr const char* kId = "Vault_Controller";
    VaultController() : TestController(kId)
    {
        ++s_created;
        StoreController::Order.push_back(kId);
    }
};

// A second class that claims the store's id.
class StoreTwinController final : public TestController
{
public:
    // Counts itself but does not write to Order. That is why the test below sees three instances
    // made and only two names in the order.
    StoreTwinController()
        : TestController(StoreController::kId), m_note(MakeElement<CounterElement>("txt_note", StoreController::kId))
    {
        ++s_created;
    }
    [[nodiscard]] FieldElementList FieldElements() const { return {m_note}; }

private:
    std::shared_ptr<CounterElement> m_note;
};

// Throws after its base is built, so no complete object exists: it is not counted and there is
// nothing to register.
class BrokenController final : public TestController
{
public:
    BrokenController() : TestController("Broken_Controller") { throw std::runtime_error("no layout"); }
};

// Fails with one exception wrapped in another, to show which of the two messages ends up in the
// log.
class NestedFailureController final : public TestController
{
public:
    NestedFailureController() : TestController("Nested_Controller")
    {
        try
        {
            throw std::runtime_error("template missing");
        }
        catch (...)
        {
            // Has to be called inside the handler, because it stores the exception being handled
            // at that moment as the nested one. The outer message is "construction failed", the
            // inner one "template missing".
            std::throw_with_nested(std::runtime_error("construction failed"));
        }
    }
};

// One failing class must not stop the classes after it: the store follows the broken one in the
// table and is still made.
TEST_F(ControllerRegistry, TheTableMakesEachClassOnceInItsOrderWithItsFieldElementsListedTwice)
{
    // The counter and the order are statics that outlive a test, so a repeated run in the same
    // process would otherwise start from old values.
    s_created = 0;
    StoreController::Order.clear();
    // Traced by row: the vault is made (1), the broken one throws, the store is made (2), the
    // nested failure throws, the second vault row is reported and skipped, and the twin is made
    // (3) but refused as a duplicate id.
    static constexpr std::array table{
        ControllerRegistrar::Of<VaultController>("Ruvadi.Tests.VaultController"),
        ControllerRegistrar::Of<BrokenController>("Ruvadi.Tests.BrokenController"),
        ControllerRegistrar::Of<StoreController>("Ruvadi.Tests.StoreController"),
        ControllerRegistrar::Of<NestedFailureController>("Ruvadi.Tests.NestedFailureController"),
        ControllerRegistrar::Of<VaultController>("Ruvadi.Tests.VaultController"),
        ControllerRegistrar::Of<StoreTwinController>("Ruvadi.Tests.StoreTwinController"),
    };
    Core::Testing::LogCapture log;
    m_registries->GetAndCreateControllers(table);

    EXPECT_TRUE(m_registries->ControllersRegistered());
    EXPECT_EQ(s_created, 3) << "the twin is made, and refused";
    EXPECT_EQ(StoreController::Order, (std::vector<std::string>{"Vault_Controller", "Store_Controller"}));
    // The vault and the store. The twin shares the store's id and both failing classes never
    // became controllers.
    EXPECT_EQ(m_registries->ControllerCount(), 2U);
    EXPECT_EQ(m_registries->GetController("Broken_Controller"), nullptr);
    // Nothing is left waiting, not even the twin's note, which names the store's id.
    EXPECT_EQ(m_registries->FloatingCount(), 0U);

    // Attached through the floating table at the registration, then listed again as a field.
    auto* store = dynamic_cast<StoreController*>(m_registries->GetController("Store_Controller"));
    ASSERT_NE(store, nullptr);
    const auto& titles = store->Elements().at("txt_title");
    ASSERT_EQ(titles.size(), 2U);
    // The same element twice, not two elements with the same id.
    EXPECT_EQ(titles[0], titles[1]);
    EXPECT_EQ(store->Elements().at("btn_buy").size(), 2U);

    EXPECT_EQ(log.Containing("Error creating Controller: <color=red>Ruvadi.Tests.BrokenController</color>. Ex: "
                             "no layout")
                  .size(),
              1U);
    EXPECT_EQ(log.Containing("Error creating Controller: <color=red>Ruvadi.Tests.NestedFailureController</color>. "
                             "Ex: template missing")
                  .size(),
              1U)
        << "the inner failure's message";
    EXPECT_EQ(log.Containing("The controller class Ruvadi.Tests.VaultController is listed more than once").size(), 1U);

    // Once in the registries' life.
    m_registries->GetAndCreateControllers(table);
    // The second call makes no instance and lists no field again: a rerun would have raised the
    // count above three and the title's list above two.
    EXPECT_EQ(s_created, 3);
    EXPECT_EQ(store->Elements().at("txt_title").size(), 2U);
}

} // namespace
} // namespace Ruvadi::UI::Framework
