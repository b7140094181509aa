/*
 * Checks a registry that hands out one instance for each type it was registered under. Each test
 * gets an empty locator from the fixture, and the recorded log tells a reported refusal from a
 * silent one. The instances are locals of the tests or components of the scene, registered by
 * address.
 */
#include "contacts/common/ServiceLocator.h"

#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

class IGreeter
{
public:
    virtual ~IGreeter() = default;
    [[nodiscard]] virtual std::string Greet() const = 0;
};

class Greeter final : public IGreeter
{
public:
    explicit Greeter(std::string word) : m_word(std::move(word)) {}
    [[nodiscard]] std::string Greet() const override { return m_word; }

private:
    std::string m_word;
};

// Unrelated to IGreeter. The virtual destructor makes it polymorphic, so an object's real type can
// be tested at run time through this pointer.
class ICounter
{
public:
    virtual ~ICounter() = default;
};

class Counter final : public ICounter
{
};

class Panel final : public Ruvadi::Engine::Component
{
};

class Registry : public GuiFrameworkCommon::Testing::ScreenTestScene
{
protected:
    ServiceLocator Locator{"AddressBookImport"};
};

TEST_F(Registry, GivesBackTheInstanceRegisteredUnderItsInterface)
{
    Greeter greeter("hello");
    EXPECT_TRUE(Locator.AddInstance<IGreeter>(&greeter));
    ASSERT_NE(Locator.TryGet<IGreeter>(), nullptr);
    EXPECT_EQ(Locator.TryGet<IGreeter>()->Greet(), "hello");
    // Only the type it was registered under finds it.
    EXPECT_EQ(Locator.TryGet<Greeter>(), nullptr);
    // The lookups under IGreeter logged nothing; this one line comes from asking for Greeter.
    EXPECT_EQ(PlatformLines("Have not registered type"), 1);
}

TEST_F(Registry, KeepsTheFirstRegistrationOfATypeAndReportsTheSecond)
{
    Greeter first("first");
    Greeter second("second");
    EXPECT_TRUE(Locator.AddInstance<IGreeter>(&first));
    EXPECT_FALSE(Locator.AddInstance<IGreeter>(&second));
    // The refused second call leaves the first entry in place and doesn't replace it.
    EXPECT_EQ(Locator.TryGet<IGreeter>()->Greet(), "first");
    EXPECT_EQ(PlatformLines("already registered"), 1);
    EXPECT_EQ(Locator.Count(), 1U);
}

TEST_F(Registry, RefusesAnInstanceThatIsNotOfTheKeyType)
{
    Counter counter;
    ICounter* asCounter = &counter;
    // The pointer's type differs from the key's and the call still compiles, so the mismatch is
    // found at run time.
    EXPECT_FALSE(Locator.AddInstance<IGreeter>(asCounter));
    EXPECT_FALSE(Locator.Has<IGreeter>());
    EXPECT_EQ(PlatformLines("Registering object with invalid type"), 1);
    // The same base pointer of a real greeter is accepted.
    Greeter greeter("g");
    // An absent instance registers nothing, so the key is still free for the real greeter below.
    ICounter* none = nullptr;
    EXPECT_FALSE(Locator.AddInstance<IGreeter>(none));
    EXPECT_TRUE(Locator.AddInstance<IGreeter>(static_cast<IGreeter*>(&greeter)));
}

TEST_F(Registry, IgnoresAnAbsentInstanceSilently)
{
    // The cast gives the null pointer the interface's type. Unlike a wrong type or a duplicate, an
    // absent instance leaves no line in the log.
    EXPECT_FALSE(Locator.AddInstance<IGreeter>(static_cast<IGreeter*>(nullptr)));
    EXPECT_EQ(Locator.Count(), 0U);
    EXPECT_TRUE(Log->Lines.empty());
}

TEST_F(Registry, WarnsWhenRemovingATypeNeverRegistered)
{
    Locator.RemoveInstance<IGreeter>();
    EXPECT_EQ(PlatformLines("Attempting to remove instance for type"), 1);
    Greeter greeter("g");
    Locator.AddInstance<IGreeter>(&greeter);
    Locator.RemoveInstance<IGreeter>();
    EXPECT_FALSE(Locator.Has<IGreeter>());
    // Still 1: removing a type that is registered adds no warning.
    EXPECT_EQ(PlatformLines("Attempting to remove instance for type"), 1);
}

TEST_F(Registry, ReadsADestroyedComponentAsAbsent)
{
    auto& object = Runtime->CreateObject("Panel");
    auto& panel = object.AddComponent<Panel>();
    ASSERT_TRUE(Locator.AddInstance<Panel>(&panel));
    EXPECT_EQ(Locator.TryGet<Panel>(), &panel);
    Runtime->Destroy(object);
    // A frame passes after Destroy, so the panel is gone when the locator is asked again.
    Step();
    // The entry was never removed by hand. TryGet notices that the component is gone, logs it, and
    // gives null instead of a dangling pointer.
    EXPECT_EQ(Locator.TryGet<Panel>(), nullptr);
    EXPECT_EQ(PlatformLines("has been destroyed"), 1);
}

TEST_F(Registry, ClearTakesEveryRegistrationOff)
{
    Greeter greeter("g");
    Counter counter;
    Locator.AddInstance<IGreeter>(&greeter);
    Locator.AddInstance<ICounter>(&counter);
    // Takes off the entries alone; the greeter and the counter are locals and live on to the end
    // of the test.
    Locator.Clear();
    EXPECT_EQ(Locator.Count(), 0U);
    EXPECT_FALSE(Locator.Has<ICounter>());
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Internal
