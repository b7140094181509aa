// The whole life of the services owner with its real rows and the real boot table: what the rows fill is empty
// again after Clear, and a second run in the same process starts from nothing.
#include "app/Services.h"
#include "app/tests/FreshDataDir.h"
#include "app/tests/GuestServices.h"
#include "avatar/IAvatarSettings.h"
#include "boot/IMirrinPluginInitializer.h"
#include "boot/ISceneManager.h"
#include "boot/LandingSignal.h"
#include "cinematics/CinematicHelper.h"
#include "cinematics/actors/PlayerAvatarActor.h"
#include "combat/presentation/ui/ICombatCostView.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/SlotJournal.h"
#include "economy/packopening/PackOpeningCutsceneHelper.h"
#include "economy/storescreens/StoreRuleValue.h"
#include "engine/ISecureStore.h"
#include "engine/Runtime.h"
#include "login/api/IAccountDeletionManager.h"
#include "login/api/ISharedLoginTokenProviderManager.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/PoiMapEntity.h"
#include "platform/ObjectPool.h"
#include "platform/network/IGameRpc.h"
#include "state/api/IAbilityLoadoutManager.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IConsumableManager.h"
#include "state/api/IEventSystemManager.h"
#include "state/api/IFactionManager.h"
#include "state/api/IMessageManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/IVaultManager.h"
#include "state/rules/INumExpressionManager.h"
#include "state/rules/IValueCurveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using testing::IsEmpty;

// Whether a slot holds something, with the interface's name for the failure message.
struct SlotProbe
{
    std::string_view Name;
    // A plain function pointer, so a probe can hold a static member function or a lambda without
    // captures, but no state of its own.
    bool (*Filled)();
};

// The lambda captures nothing because T is fixed at compile time: each instantiation yields its
// own function, which asks the singleton slot of that one interface.
template <typename T> SlotProbe Probe(std::string_view name)
{
    return {name, []
            {
                return Core::Singleton<T>::Get() != nullptr;
            }};
}

// Services the boot installs, among them every manager whose slot the owner once forgot to empty.
std::vector<SlotProbe> BootSlots()
{
    // The list is checked in both directions: every entry must be filled after Install and empty
    // after Clear. An interface that the guest boot doesn't install would therefore fail the first
    // check.
    return {
        Probe<Engine::Runtime>("Engine::Runtime"),
        Probe<Engine::ISecureStore>("ISecureStore"),
        Probe<Core::ISystemManager>("ISystemManager"),
        Probe<Boot::ISceneManager>("ISceneManager"),
        Probe<Boot::IMirrinPluginInitializer>("IMirrinPluginInitializer"),
        Probe<Platform::Network::IGameRpc>("IGameRpc"),
        Probe<State::IPlayerManager>("IPlayerManager"),
        Probe<State::IVaultManager>("IVaultManager"),
        Probe<State::IAbilityLoadoutManager>("IAbilityLoadoutManager"),
        Probe<State::IAltRealitiesManager>("IAltRealitiesManager"),
        Probe<State::IConsumableManager>("IConsumableManager"),
        Probe<State::IEventSystemManager>("IEventSystemManager"),
        Probe<State::IFactionManager>("IFactionManager"),
        Probe<State::IMessageManager>("IMessageManager"),
        Probe<State::IQuestGiverManager>("IQuestGiverManager"),
        Probe<State::IRosterManager>("IRosterManager"),
        Probe<State::IConditionalManager>("IConditionalManager"),
        Probe<State::Rules::INumExpressionManager>("INumExpressionManager"),
        Probe<State::Rules::IValueCurveManager>("IValueCurveManager"),
        Probe<Login::IAccountDeletionManager>("IAccountDeletionManager"),
        Probe<Corvane::Platform::Auth::ISharedLoginTokenProviderManager>("ISharedLoginTokenProviderManager"),
        Probe<Avatar::IAvatarSettings>("IAvatarSettings"),
        Probe<Combat::Presentation::ICombatCostViewFactory>("ICombatCostViewFactory"),
    };
}

// The class-wide state that the game keeps once per process but that belongs to one run.
std::vector<SlotProbe> RunStates()
{
    // These states live outside the singleton slots, so each row needs its own way of asking; a
    // count is turned into a yes or no by comparing it with zero.
    return {
        {"CinematicHelper", &Cinematics::CinematicHelper::HoldsState},
        {"PackOpeningCutsceneHelper", &Economy::PackOpening::PackOpeningCutsceneHelper::HoldsState},
        {"MapEntityBuilder queue", &Map::Entities::MapEntityBuilder::HoldsState},
        {"PoiMapEntity subscriptions",
         []
         {
             return Map::Entities::PoiMapEntity::SubscribedPois() != 0;
         }},
        {"StoreRuleValue reports",
         []
         {
             return Corvane::Store::StoreRuleValue::ReportedCount() != 0;
         }},
        {"LandingSignal", &Boot::LandingSignal::Pending},
        {"PlayerAvatarActor lookups",
         []
         {
             // One lookup left set is enough to count as held, so the probe reads empty only when
             // both functions are unset.
             return Cinematics::Actors::PlayerAvatarActor::GetPlayerAvatarVariantFunc() ||
                    Cinematics::Actors::PlayerAvatarActor::GetAvatarPartFunc();
         }},
    };
}

// Returns names instead of a bool so that a failed IsEmpty prints which probes were still filled.
// The names keep the order of the probe list.
std::vector<std::string_view> Filled(const std::vector<SlotProbe>& probes)
{
    std::vector<std::string_view> names;
    for (const auto& probe : probes)
        if (probe.Filled())
            names.push_back(probe.Name);
    return names;
}

// The complement of Filled: an empty result means that every probe holds something, which is how
// the tests check that there is something to clear.
std::vector<std::string_view> Empty(const std::vector<SlotProbe>& probes)
{
    std::vector<std::string_view> names;
    for (const auto& probe : probes)
        if (!probe.Filled())
            names.push_back(probe.Name);
    return names;
}

class ServicesLife : public testing::Test
{
protected:
    [[nodiscard]] std::unique_ptr<Services> MakeServices(const std::string& name)
    {
        return Testing::GuestServices(name, m_options);
    }

    // As a fixture member it is destroyed after the test body's locals, so it is still there when
    // a services object made from it goes.
    AppOptions m_options;
};

TEST_F(ServicesLife, ClearEmptiesEverySlotTheBootFilled)
{
    // A slot left filled by an earlier test would make the last check fail for a reason that has
    // nothing to do with this boot, so the test stops here.
    ASSERT_THAT(Core::SlotJournal::FilledSlots(), IsEmpty()) << "the process starts with empty slots";
    auto services = MakeServices("services-life-clear");
    ASSERT_TRUE(services->Install());
    // Without this check the one after Clear could pass on slots that were never filled.
    EXPECT_THAT(Empty(BootSlots()), IsEmpty()) << "the boot installs each of these";

    services->Clear();

    EXPECT_THAT(Filled(BootSlots()), IsEmpty());
    // The journal also reports filled slots that the hand-written list doesn't name, so a newly
    // added service is covered without a new probe.
    EXPECT_THAT(Core::SlotJournal::FilledSlots(), IsEmpty());
}

TEST_F(ServicesLife, ClearingAgainOrGoingAfterAClearTouchesNothingTwice)
{
    auto services = MakeServices("services-life-again");
    ASSERT_TRUE(services->Install());
    ASSERT_NE(Core::Singleton<Core::ISystemManager>::Get(), nullptr);
    // At least one system must be registered, otherwise the repeated clears below would have
    // nothing they could dispose twice.
    ASSERT_FALSE(Core::Singleton<Core::ISystemManager>::Require().AllSystemStatusesInfo().empty());

    services->Clear();
    services->Clear(); // a second clear finds every row cleared: no system is disposed twice
    // Destroying the owner here, not at the end of the test, puts its destructor before the final
    // check.
    services.reset();  // nor by the owner's destructor

    EXPECT_THAT(Core::SlotJournal::FilledSlots(), IsEmpty());
}

TEST_F(ServicesLife, ASecondInstallInTheSameProcessStartsFromEmptySlots)
{
    // The names are read again after the first services object is destroyed, so the views must
    // point at text that doesn't belong to it.
    std::vector<std::string_view> firstRun;
    {
        auto services = MakeServices("services-life-first");
        ASSERT_TRUE(services->Install());
        firstRun = Core::SlotJournal::FilledSlots();
        services->Clear();
    }
    // Checked between the runs, because a slot left over from the first would also show up in the
    // second list and hide there.
    ASSERT_THAT(Core::SlotJournal::FilledSlots(), IsEmpty());

    auto services = MakeServices("services-life-second");
    ASSERT_TRUE(services->Install());
    // Compares whole vectors, so the second boot must report the same slots in the same order, not
    // just the same number of them.
    EXPECT_EQ(Core::SlotJournal::FilledSlots(), firstRun);
    services->Clear();
    EXPECT_THAT(Core::SlotJournal::FilledSlots(), IsEmpty());
}

TEST_F(ServicesLife, WhatARunLeftInTheClassWideStateIsGoneBeforeTheNextRun)
{
    auto services = MakeServices("services-life-run-state");
    ASSERT_TRUE(services->Install());
    // What a run may leave there: a cutscene on its way, the vault road's observer, queue steps, a catalogue fault
    // reported, a landing pending, preview lookups.
    Cinematics::CinematicHelper::PlayCutsceneDbg("services-life-cutscene", [] {});
    Economy::PackOpening::PackOpeningCutsceneHelper::SetObserver(
        {.OnPlay = [](const std::string&, std::string_view, const std::string&) {}, .OnFinished = {}});
    Map::Entities::MapEntityBuilder::ProcessUpdateQueue();
    // The trailing x makes the parse fail, and that failure is what raises the reported count that
    // the StoreRuleValue probe reads.
    ASSERT_FALSE(Corvane::Store::StoreRuleValue::Parse("order", "12x").has_value());
    Boot::LandingSignal::MarkPending();
    // Both lookups return null, which is enough here: the probe asks whether a function is set,
    // not what it finds.
    Cinematics::Actors::PlayerAvatarActor::SetLookups(
        [](const std::string&) { return std::shared_ptr<const Protos::Gmt::PlayerAvatarVariantProto>(); },
        [](const std::string&) { return std::shared_ptr<const Protos::Gmt::AvPartProto>(); });
    // Of the seven probes six must be filled at this point, so the one name left is the whole
    // expected list. If a call above stopped leaving state behind, its probe's name would appear
    // here too.
    EXPECT_THAT(Empty(RunStates()), testing::ElementsAre("PoiMapEntity subscriptions"))
        << "each holds something of the run (but the POI subscriptions, which need a POI entity on the map)";

    services->Clear();

    EXPECT_THAT(Filled(RunStates()), IsEmpty());
    EXPECT_THAT(Core::SlotJournal::FilledSlots(), IsEmpty());
}

// A type of this test's own, so no game code puts objects into its pool and the idle count can be
// compared with exact numbers.
struct PooledThing
{
    int Value = 0;
};

TEST_F(ServicesLife, TheRunsIdlePooledObjectsAreNotThereForTheNextRun)
{
    // The pool is created before the services exist, while the object is put into it during the
    // run. Clear must therefore empty a pool that was already there, taking the idle count from 1
    // to 0.
    Corvane::Platform::ObjectPool::CreatePool<PooledThing>();
    auto services = MakeServices("services-life-pools");
    ASSERT_TRUE(services->Install());
    Corvane::Platform::ObjectPool::PutObject(std::make_unique<PooledThing>());
    ASSERT_EQ(Corvane::Platform::ObjectPool::IdleCount<PooledThing>(), 1u);

    services->Clear();

    EXPECT_EQ(Corvane::Platform::ObjectPool::IdleCount<PooledThing>(), 0u);
}

TEST_F(ServicesLife, AWholeRunLeavesNoServiceNorChannelValueBehind)
{
    // A guest's run logs in, lands and shuts down: the services, and the values the managers stored on their
    // channels on the way (the player record among them), must all be gone when it returns.
    for (const char* name : {"services-life-run-1", "services-life-run-2"})
    {
        // Each pass uses its own data directory, so the second run can't pick up files saved by
        // the first; what they share is the process.
        const auto run = Testing::RunGuest(Testing::FreshDataDir(name));
        EXPECT_EQ(run.Exit, 0) << name;
        // These checks don't stop the test, so a leftover from the first run is reported and the
        // second still plays.
        EXPECT_THAT(Core::SlotJournal::FilledSlots(), IsEmpty()) << name;
        EXPECT_THAT(Filled(RunStates()), IsEmpty()) << name << ": the next run starts from the defaults";
    }
}

} // namespace
} // namespace Ruvadi::App
