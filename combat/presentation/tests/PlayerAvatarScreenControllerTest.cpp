// The avatar part of the character-select screen: the twenty kit entries, a pick that waits for the fight's start,
// None leaving the manager's style alone, the secondary style fixed when built, the popup's buttons and the model
// loads of an opening.

#include "combat/presentation/ui/PlayerAvatarScreenController.h"

#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/ModelElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/tests/ControllerTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Ruvadi::Core::Constants::FightingStyleType;

// Runs the avatar screen's controller through its buttons and the static event channels, with the
// visuals manager, the UI manager and the loadout observer replaced by recorders. A test may first
// set the manager's style, then calls Build, since the controller reads and writes the manager
// while it is being built. Picks press an entry's own button; the fight's start is an event that
// makes the controller pass the pick on. What reached the manager and what reached the observer
// are kept apart, so a test can tell a pick from its use.
class StyleVisuals final : public Testing::QuietCombatVisualsManager
{
public:
    [[nodiscard]] FightingStyleType AvatarFightingStyle() const override { return Style; }
    void SetAvatarFightingStyle(FightingStyleType style) override
    {
        Style = style;
        ++Sets;
    }
    [[nodiscard]] FightingStyleType AvatarSecondaryFightingStyle() const override { return Secondary; }
    void SetAvatarSecondaryFightingStyle(FightingStyleType style) override { Secondary = style; }
    FightingStyleType Style = FightingStyleType::None;
    FightingStyleType Secondary = FightingStyleType::None;
    // Counts writes rather than changes, so a repeated write of the same style still shows.
    int Sets = 0;
};

// Registers itself as the one global observer and clears that slot when destroyed. Copying is
// deleted because a copy's destructor would unregister the original, and two instances at once
// would replace each other.
class KitRoad final : public ILoadoutRoadObserver
{
public:
    KitRoad() { LoadoutRoad::SetObserver(this); }
    ~KitRoad() override { LoadoutRoad::SetObserver(nullptr); }
    KitRoad(const KitRoad&) = delete;
    KitRoad& operator=(const KitRoad&) = delete;
    void OnAnimKitPicked(std::string_view style) override { Picked.emplace_back(style); }
    void OnAvatarFightingStyle(std::string_view, std::string_view style) override { Started.emplace_back(style); }
    std::vector<std::string> Picked;
    std::vector<std::string> Started;
};

class PlayerAvatarScreen : public testing::Test
{
protected:
    // Kept out of the constructor so that a test can prepare the manager or install further
    // singletons before the controller exists.
    void Build()
    {
        Screen = std::make_shared<PlayerAvatarScreenController>();
        UI.RegisterController(Screen);
    }
    // The body runs before the members are destroyed, so the screen is released while the
    // swapped-in singletons are still installed.
    ~PlayerAvatarScreen() override
    {
        Screen.reset();
        UI.Clear();
    }
    // Presses the entry directly, whether or not the popup is open; an index past the list throws
    // from at().
    void Pick(int entry) { Screen->Entries().at(static_cast<std::size_t>(entry))->Button().GetData()._actionClick(); }
    static void FightStarts() { Ruvadi::Core::StaticCh<EvtConfirmCombatLoadout>::Send({}); }

    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    UI::Framework::Testing::RecordingUIManager UI;
    // Each Restore is declared after the object it installs. Members are destroyed in reverse
    // order, so the slot is put back before that object goes.
    Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Restore UISwap =
        Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Temp(UI);
    Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Temp(UI);
    StyleVisuals Visuals;
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore VisualsSwap =
        Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(Visuals);
    KitRoad Road;
    std::shared_ptr<PlayerAvatarScreenController> Screen;
};

TEST_F(PlayerAvatarScreen, TheListHoldsEveryStyleFromNoneToBoomerang)
{
    Build();
    ASSERT_EQ(Screen->Entries().size(), 20U);
    for (std::size_t i = 0; i < 20; ++i)
    {
        EXPECT_EQ(Screen->Entries()[i]->Id(), "animkit_selection.ak_" + std::to_string(i));
        EXPECT_EQ(Screen->Entries()[i]->Button().GetData()._text, Screen->AvailableAnimKits()[i]);
    }
    EXPECT_EQ(Screen->AvailableAnimKits().front(), "None");
    // The first, the seventh and the last name pin the order; the loop above only shows that
    // buttons and names agree with each other.
    EXPECT_EQ(Screen->AvailableAnimKits()[6], "Spellcaster");
    EXPECT_EQ(Screen->AvailableAnimKits().back(), "Boomerang");
    EXPECT_EQ(Screen->AnimKitList().GetData()._count, 20);
    EXPECT_FALSE(Screen->PopupParent().Visible());
}

TEST_F(PlayerAvatarScreen, BuildingFixesTheSecondaryStyleAndShowsTheManagersStyle)
{
    // Has to be set before Build, because the label is expected to show this style without any
    // event being sent.
    Visuals.Style = FightingStyleType::Rifle;
    Build();
    EXPECT_EQ(Visuals.Secondary, FightingStyleType::Spellcaster);
    EXPECT_EQ(Screen->CurrentAnimKitEntry().GetData()._text, "Rifle");
    EXPECT_TRUE(Screen->CurrentAnimKitEntry().Visible());
}

TEST_F(PlayerAvatarScreen, APickWaitsForTheFightAndStaysForTheNext)
{
    Build();
    Screen->CurrentAnimKitEntry().GetData()._actionClick();
    EXPECT_TRUE(Screen->PopupParent().Visible());
    Pick(2); // Brawler
    EXPECT_FALSE(Screen->PopupParent().Visible());
    EXPECT_EQ(Screen->CurrentAnimKitEntry().GetData()._text, "Brawler");
    // The observer hears of the pick at once, while the manager has not been written to yet.
    EXPECT_EQ(Road.Picked, std::vector<std::string>{"Brawler"});
    // Back instead of go: nothing reaches the manager.
    EXPECT_EQ(Visuals.Sets, 0);
    // A new opening must not drop the earlier pick, which is still Brawler when the fight starts.
    Ruvadi::Core::StaticCh<EvtStartCombatCharacterSelect>::Send({});
    FightStarts();
    EXPECT_EQ(Visuals.Style, FightingStyleType::Brawler);
    EXPECT_EQ(Road.Started, std::vector<std::string>{"Brawler"});
    FightStarts();
    // The second start had no new pick, yet the kept one is written again: one write for each
    // start.
    EXPECT_EQ(Visuals.Sets, 2);
}

TEST_F(PlayerAvatarScreen, PickingNoneLeavesTheManagersStyleUnchanged)
{
    // A style other than None, so that overwriting it with the picked None would be noticed.
    Visuals.Style = FightingStyleType::Whip;
    Build();
    Pick(0);
    EXPECT_EQ(Screen->CurrentAnimKitEntry().GetData()._text, "None");
    FightStarts();
    EXPECT_EQ(Visuals.Style, FightingStyleType::Whip);
    // Zero writes rules out even writing Whip back over itself.
    EXPECT_EQ(Visuals.Sets, 0);
    EXPECT_TRUE(Road.Started.empty());
}

TEST_F(PlayerAvatarScreen, TheCloseButtonHidesThePopup)
{
    Build();
    Screen->SetAvaliableAnimKitsVisible(true);
    Screen->PopupClose().GetData()._actionClick();
    EXPECT_FALSE(Screen->PopupParent().Visible());
}

TEST_F(PlayerAvatarScreen, AnOpeningLoadsTheAvatarAndAFightUnloadsBothModels)
{
    Build();
    Ruvadi::Core::StaticCh<EvtStartCombatCharacterSelect>::Send({});
    // The loader's _isAvatar flag serves as the sign that the avatar is loaded: set by the
    // opening, cleared by the fight's start or by a hero's model.
    EXPECT_TRUE(Screen->AvatarModelLoader().GetData()._isAvatar);
    FightStarts();
    EXPECT_FALSE(Screen->AvatarModelLoader().GetData()._isAvatar);
    // A hero's model takes the other loader, and the avatar's goes.
    Ruvadi::Core::StaticCh<EvtStartCombatCharacterSelect>::Send({});
    Screen->LoadModel("Ace");
    EXPECT_EQ(Screen->ModelLoader().GetData()._charId, "Ace");
    EXPECT_FALSE(Screen->AvatarModelLoader().GetData()._isAvatar);
}

// The screen's other views learn which character is shown once its model has loaded: the avatar, then a hero.
TEST_F(PlayerAvatarScreen, ALoadedModelTellsTheScreenWhichCharacterIsShown)
{
    using Ruvadi::Core::StaticCh;
    using UI::Framework::EvtCurrentCharacter;
    UI::Framework::Testing::RecordingTriggers triggers; // a load reports the UI interaction to the trigger bus
    // Installed before Build and held to the end of the test, so that both load reports below find
    // it.
    const auto triggersSwap = Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Temp(triggers);
    Build();
    // The channel keeps its last value, so a known one is set first; otherwise an id left from
    // elsewhere could hide a report that came too early.
    StaticCh<EvtCurrentCharacter>::Set(EvtCurrentCharacter("nobody yet"));
    StaticCh<EvtStartCombatCharacterSelect>::Send({});
    EXPECT_EQ(StaticCh<EvtCurrentCharacter>::Get().CharacterId, "nobody yet") << "told only once it has loaded";
    Screen->AvatarModelLoader().OnInteraction(); // the avatar's model control reports the load
    EXPECT_EQ(StaticCh<EvtCurrentCharacter>::Get().CharacterId, "PlayerAvatar");
    Screen->LoadModel("Ace");
    // LoadModel alone is a request; the hero becomes the current character when its own loader
    // reports.
    Screen->ModelLoader().OnInteraction();
    EXPECT_EQ(StaticCh<EvtCurrentCharacter>::Get().CharacterId, "Ace");
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
