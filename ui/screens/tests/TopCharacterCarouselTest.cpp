// The hero carousel: the row's width and pivot for its card count and the links' widths and gaps, the card nearest
// to the slot snapping in (the later card on a tie), taps, drags (one at a time, the line pulled after the held
// card) and releases with and without a slot, the cards' modes with an unknown one logged and ignored, the card
// art and its release, a tap and a drag played through the engine's input, and the cards a list control makes and
// replaces while the row is enabled.

#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/Chain.h"
#include "ui/controls/TopCharacterListUIControl.h"
#include "ui/controls/tests/ListTestKit.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/screens/TopCharacterContainerView.h"
#include "ui/screens/TopCharacterManagerView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Mode = Controls::TopCharacterContainer::ModeEnum;
using Framework::Testing::GroupLog;

constexpr float kCardWidth = 200.0F;
// Half a card's width plus the default gap.
constexpr float kStep = kCardWidth * 0.5F + 100.0F;

// A row of cards named A, B, C... under a carousel manager, each registered as the list control does (the last one
// selected), with the slot at the row's origin. With `onCanvas` the row sits on a canvas that takes hits and each
// card has an image, so that the engine's input reaches the cards.
class CarouselRig
{
public:
    explicit CarouselRig(int cards, bool onCanvas = false)
    {
        auto& content = Scene.Runtime().Content();
        for (const char* key : {TopCharacterManagerView::kFramePath, TopCharacterManagerView::kMaskPath,
                                TopCharacterManagerView::kGradientPath})
        {
            auto sprite = Engine::Sprite::FromTexture(key, std::make_shared<Engine::Texture2D>(4, 4));
            Art[key] = sprite.get();
            content.Register(key, sprite);
        }
        Engine::GameObject* parent = nullptr;
        if (onCanvas)
        {
            parent = &Scene.Object("canvas");
            parent->AddComponent<Engine::RectTransform>();
            parent->AddComponent<Engine::Canvas>();
            parent->AddComponent<Engine::GraphicRaycaster>();
        }
        Row = &Scene.Object("row", parent);
        RowRect = &Row->AddComponent<Engine::RectTransform>();
        (void)RowRect->SetSizeDelta({500.0F, 300.0F});
        (void)RowRect->SetPivot({0.5F, 0.25F});
        for (int i = 0; i < cards; ++i)
        {
            auto& card = Scene.Object(std::string(1, static_cast<char>('A' + i)), Row);
            (void)card.AddComponent<Engine::RectTransform>().SetSizeDelta({kCardWidth, 300.0F});
            if (onCanvas)
                card.AddComponent<Engine::Image>();
            card.AddComponent<Controls::Chain>();
            auto& container = card.AddComponent<TopCharacterContainerView>();
            container._onSelectedEvent = [this, name = card.Name()]
            {
                Selections.push_back(name);
            };
            Cards.push_back(&container);
        }
        // The slot stands beside the row (every child of the row is a card), at the row's origin.
        Slot = &Scene.Object("slot", parent).GetTransform();
        Slot->SetPositionAndRotation(Row->GetTransform().Position(), Slot->Rotation());
        Manager = &Row->AddComponent<TopCharacterManagerView>();
        Manager->_selectedSlot = Slot;
        for (int i = 0; i < cards; ++i)
            Cards[static_cast<std::size_t>(i)]->Register(i, i == cards - 1);
    }

    void Frame()
    {
        Scene.Clock().Advance(1.0 / 30);
        Scene.Runtime().Tick();
    }
    static float X(const TopCharacterContainerView* card) { return card->Owner().GetTransform().LocalPosition.x; }
    static void Place(TopCharacterContainerView* card, float x)
    {
        card->Owner().GetTransform().LocalPosition = {x, 0, 0};
    }
    [[nodiscard]] std::vector<Mode> Modes() const
    {
        std::vector<Mode> modes;
        for (const auto* card : Cards)
            modes.push_back(card->Mode());
        return modes;
    }
    [[nodiscard]] Engine::Vector2 ScreenPoint(const TopCharacterContainerView* card) const
    {
        const Engine::Vector3 world = card->Owner().GetTransform().Position();
        return {world.x, world.y};
    }

    Framework::Testing::ControlScene Scene;
    GroupLog ManagerLog{TopCharacterManagerView::kLogGroup};
    GroupLog CardLog{TopCharacterContainerView::kLogGroup};
    std::map<std::string, const Engine::Sprite*> Art;
    Engine::GameObject* Row = nullptr;
    Engine::RectTransform* RowRect = nullptr;
    Engine::Transform* Slot = nullptr;
    std::vector<TopCharacterContainerView*> Cards;
    TopCharacterManagerView* Manager = nullptr;
    std::vector<std::string> Selections;
};

TEST(TopCharacterCarousel, TheRowIsSizedAndPivotedForItsCardsAndTheLinksGetHalfACardAndTheGap)
{
    struct Case
    {
        int Cards;
        float Width;
        float PivotX;
    };
    const Case cases[] = {{1, 300.0F, 0.9F - 0.4F / 3.0F},
                          {2, 600.0F, 0.9F - 0.8F / 3.0F},
                          {3, 900.0F, 0.5F},
                          {4, 1125.0F, 0.5F},
                          {6, 1125.0F, 0.5F}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Cards);
        CarouselRig rig(c.Cards);
        EXPECT_EQ(rig.Manager->Containers().size(), static_cast<std::size_t>(c.Cards));
        ASSERT_TRUE(rig.Manager->ResizeRequested());
        rig.Frame();
        EXPECT_FLOAT_EQ(rig.RowRect->GetRect().width, c.Width);
        EXPECT_NEAR(rig.RowRect->Pivot().x, c.PivotX, 1e-6);
        EXPECT_FLOAT_EQ(rig.RowRect->Pivot().y, 0.25F) << "only the pivot's x changes";
        EXPECT_FALSE(rig.Manager->ResizeRequested());
        EXPECT_TRUE(rig.Manager->SelectionRequested()) << "the selection follows in the next late frame";
        for (const auto* card : rig.Cards)
        {
            EXPECT_FLOAT_EQ(card->ChainLink()->Width(), kCardWidth * 0.5F);
            EXPECT_FLOAT_EQ(card->ChainLink()->ChainLength(), 100.0F);
        }
    }
}

TEST(TopCharacterCarousel, TheGapIsClampedToItsBounds)
{
    struct Case
    {
        float Scaled;
        float Gap;
    };
    for (const Case c : {Case{5.0F, 10.0F}, Case{10.0F, 10.0F}, Case{250.0F, 250.0F}, Case{800.0F, 500.0F}})
    {
        SCOPED_TRACE(c.Scaled);
        CarouselRig rig(2);
        rig.Manager->_scaledLength = c.Scaled;
        rig.Frame();
        EXPECT_FLOAT_EQ(rig.Cards[0]->ChainLink()->ChainLength(), c.Gap);
        EXPECT_FLOAT_EQ(rig.Cards[1]->ChainLink()->ChainLength(), c.Gap);
    }
}

TEST(TopCharacterCarousel, TheCardsAreLinkedInChildOrder)
{
    CarouselRig rig(3);
    const auto* a = rig.Cards[0]->ChainLink();
    const auto* b = rig.Cards[1]->ChainLink();
    const auto* c = rig.Cards[2]->ChainLink();
    EXPECT_EQ(a->GetLeftLink(), nullptr);
    EXPECT_EQ(a->GetRightLink(), b);
    EXPECT_EQ(b->GetLeftLink(), a);
    EXPECT_EQ(b->GetRightLink(), c);
    EXPECT_EQ(c->GetRightLink(), nullptr);
}

TEST(TopCharacterCarousel, OnATieTheLaterCardIsSelectedAndTheLineIsArrangedAroundIt)
{
    CarouselRig rig(3);
    rig.Frame(); // sized; every link one step apart
    CarouselRig::Place(rig.Cards[0], -100.0F);
    CarouselRig::Place(rig.Cards[1], 100.0F);
    CarouselRig::Place(rig.Cards[2], 400.0F);
    rig.Selections.clear();

    rig.Manager->ProcessSelection();

    EXPECT_EQ(rig.Manager->SelectedContainer(), rig.Cards[1]);
    EXPECT_EQ(rig.Modes(), (std::vector<Mode>{Mode::STANDBY, Mode::SELECTED, Mode::STANDBY}));
    EXPECT_EQ(rig.Selections, std::vector<std::string>{"B"});
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[1]), 0.0F) << "in the slot";
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[0]), -kStep);
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[2]), kStep);
    EXPECT_FLOAT_EQ(rig.Cards[1]->Owner().GetTransform().LocalScale.x, 1.2F);
    EXPECT_EQ(rig.Row->GetTransform().Children().back(), &rig.Cards[1]->Owner().GetTransform()) << "drawn on top";
    EXPECT_FALSE(rig.Manager->SelectionRequested());
}

TEST(TopCharacterCarousel, TheNextLateFrameAfterTheResizeSnapsTheNearestCardIn)
{
    CarouselRig rig(3);
    rig.Frame();
    EXPECT_EQ(rig.Manager->SelectedContainer(), nullptr);
    rig.Frame();
    // The resize put every card at the row's origin, where the slot is: the last one wins the tie.
    EXPECT_EQ(rig.Manager->SelectedContainer(), rig.Cards[2]);
    EXPECT_EQ(rig.Modes(), (std::vector<Mode>{Mode::STANDBY, Mode::STANDBY, Mode::SELECTED}));
    EXPECT_FALSE(rig.Manager->SelectionRequested());
}

TEST(TopCharacterCarousel, ATapBringsTheCardIntoTheSlotAndSelectsIt)
{
    CarouselRig rig(3);
    rig.Frame();
    rig.Frame();
    rig.Selections.clear();
    rig.Cards[0]->OnTap();
    EXPECT_EQ(rig.Manager->SelectedContainer(), rig.Cards[0]);
    EXPECT_EQ(rig.Modes(), (std::vector<Mode>{Mode::SELECTED, Mode::STANDBY, Mode::STANDBY}));
    EXPECT_EQ(rig.Selections, std::vector<std::string>{"A"});
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[0]), 0.0F);
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[1]), kStep);
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[2]), 2 * kStep);
}

TEST(TopCharacterCarousel, ASecondDragWhileACardIsHeldIsIgnoredAndCannotEndTheFirst)
{
    CarouselRig rig(3);
    rig.Frame();
    rig.Frame();
    rig.Cards[0]->OnDrag();
    EXPECT_EQ(rig.Manager->Handle(), rig.Cards[0]);
    EXPECT_EQ(rig.Modes(), (std::vector<Mode>{Mode::STANDBY, Mode::STANDBY, Mode::STANDBY}));
    // A is held and moved next to the slot; the line follows it in the next late frame.
    Engine::PointerEventData move;
    move.Delta = {2 * kStep - 10.0F, 0.0F};
    rig.Cards[0]->OnDrag(move);
    rig.Frame();
    ASSERT_FLOAT_EQ(CarouselRig::X(rig.Cards[0]), -10.0F);

    rig.Cards[1]->OnDrag();
    EXPECT_EQ(rig.Manager->Handle(), rig.Cards[0]) << "the second drag start is ignored";
    rig.Cards[1]->OnDeselect();
    EXPECT_EQ(rig.Manager->Handle(), rig.Cards[0]) << "nor does its release end the first drag";
    EXPECT_FALSE(rig.Manager->SelectionRequested());

    rig.Cards[0]->OnDeselect();
    EXPECT_EQ(rig.Manager->Handle(), nullptr);
    EXPECT_TRUE(rig.Manager->SelectionRequested());
    rig.Frame();
    EXPECT_EQ(rig.Manager->SelectedContainer(), rig.Cards[0]) << "the held card stood nearest to the slot";
    EXPECT_FALSE(rig.Manager->SelectionRequested());
}

TEST(TopCharacterCarousel, AHeldCardPullsTheLineAfterItAndCanBeDrawnOnTop)
{
    CarouselRig rig(3);
    rig.Manager->_setHandleAsTopCard = true;
    rig.Frame();
    rig.Frame();
    rig.Cards[0]->OnDrag();
    EXPECT_EQ(rig.Row->GetTransform().Children().back(), &rig.Cards[0]->Owner().GetTransform());

    Engine::PointerEventData move;
    move.Delta = {70.0F, 0.0F};
    rig.Cards[0]->OnDrag(move);
    rig.Cards[1]->OnDrag(move); // a card that is not held does not follow the finger
    const float held = CarouselRig::X(rig.Cards[0]);
    rig.Frame();
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[0]), held);
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[1]), held + kStep);
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[2]), held + 2 * kStep);
}

TEST(TopCharacterCarousel, ReleasingWithoutASlotRequestsNoSelection)
{
    CarouselRig rig(3);
    rig.Manager->_selectedSlot = nullptr;
    rig.Cards[1]->OnDrag();
    rig.Cards[1]->OnDeselect();
    EXPECT_EQ(rig.Manager->Handle(), nullptr) << "the handle goes in any case";
    EXPECT_FALSE(rig.Manager->SelectionRequested());
}

TEST(TopCharacterCarousel, WithoutASlotNothingIsSelectedAndATapIsLogged)
{
    CarouselRig rig(2);
    rig.Manager->_selectedSlot = nullptr;
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.Manager->SelectedContainer(), nullptr);
    EXPECT_TRUE(rig.Manager->SelectionRequested()) << "the request waits";
    rig.Cards[0]->OnTap();
    EXPECT_EQ(rig.Manager->SelectedContainer(), nullptr);
    EXPECT_EQ(rig.ManagerLog.Lines.size(), 1U) << testing::PrintToString(rig.ManagerLog.Lines);
}

TEST(TopCharacterCarousel, ARowWithoutCardsSelectsNothingAndKeepsTheRequest)
{
    CarouselRig rig(0);
    rig.Frame();
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.RowRect->GetRect().width, 0.0F);
    EXPECT_NEAR(rig.RowRect->Pivot().x, 0.9F, 1e-6);
    EXPECT_EQ(rig.Manager->SelectedContainer(), nullptr);
    EXPECT_TRUE(rig.Manager->SelectionRequested());
}

TEST(TopCharacterCarousel, RegisteringStoresTheIndexFindsTheManagerAndTheLinkAndSetsTheMode)
{
    CarouselRig rig(3);
    auto* card = rig.Cards[1];
    EXPECT_EQ(card->StartingIndex(), 1);
    EXPECT_EQ(card->CurrentSlotIndex(), 1);
    EXPECT_EQ(card->Manager(), rig.Manager);
    EXPECT_EQ(card->ChainLink(), card->Owner().GetComponent<Controls::Chain>());
    EXPECT_EQ(rig.Modes(), (std::vector<Mode>{Mode::STANDBY, Mode::STANDBY, Mode::SELECTED}));
    EXPECT_FLOAT_EQ(rig.Cards[2]->Owner().GetTransform().LocalScale.x, 1.2F);

    // A card outside any carousel registers without a manager and ignores its input.
    auto& lone = rig.Scene.Object("lone");
    lone.AddComponent<Controls::Chain>();
    auto& loneCard = lone.AddComponent<TopCharacterContainerView>();
    loneCard.Register(4, true);
    EXPECT_EQ(loneCard.Manager(), nullptr);
    EXPECT_EQ(loneCard.Mode(), Mode::SELECTED);
    loneCard.OnTap();
    loneCard.OnDrag();
    loneCard.OnDeselect();
    EXPECT_EQ(rig.Manager->Handle(), nullptr);
}

TEST(TopCharacterCarousel, ModesScaleAndOrderTheCardOnlyWhenTheyChange)
{
    CarouselRig rig(2);
    auto& object = rig.Scene.Object("card", rig.Row);
    auto& card = object.AddComponent<TopCharacterContainerView>();
    Engine::Transform& transform = object.GetTransform();
    transform.LocalScale = {0.7F, 0.7F, 0.7F};
    rig.Cards[0]->Owner().GetTransform().SetAsLastSibling();

    card.SetMode(Mode::STANDBY);
    EXPECT_FLOAT_EQ(transform.LocalScale.x, 0.7F) << "already standing by: the authored scale stays";
    EXPECT_NE(rig.Row->GetTransform().Children().back(), &transform);

    card.SetMode(Mode::SELECTED);
    EXPECT_EQ(card.Mode(), Mode::SELECTED);
    EXPECT_FLOAT_EQ(transform.LocalScale.y, 1.2F);
    EXPECT_EQ(rig.Row->GetTransform().Children().back(), &transform);

    card.SetMode(Mode::TRANSITION);
    EXPECT_EQ(card.Mode(), Mode::TRANSITION);
    EXPECT_FLOAT_EQ(transform.LocalScale.x, 1.2F) << "the animation owns the scale";
    card.SetMode(Mode::HIDDEN);
    EXPECT_EQ(card.Mode(), Mode::HIDDEN);

    card.StandbyScaleMultiplier = 0.9F;
    card.SetMode(Mode::STANDBY);
    EXPECT_FLOAT_EQ(transform.LocalScale.z, 0.9F);
}

TEST(TopCharacterCarousel, AnUnknownModeIsLoggedAndIgnoredEvenFromAListener)
{
    CarouselRig rig(2);
    auto* card = rig.Cards[0];
    const Engine::Vector3 scale = card->Owner().GetTransform().LocalScale;
    EXPECT_NO_THROW(card->SetMode(static_cast<Mode>(7)));
    EXPECT_EQ(card->Mode(), Mode::STANDBY);
    EXPECT_FLOAT_EQ(card->Owner().GetTransform().LocalScale.x, scale.x);
    ASSERT_EQ(rig.CardLog.Lines.size(), 1U);
    EXPECT_NE(rig.CardLog.Lines[0].find("unknown mode 7"), std::string::npos) << rig.CardLog.Lines[0];

    // The selected event's listener passes a bad mode: the tap still selects the card.
    card->_onSelectedEvent = [card]
    {
        card->SetMode(static_cast<Mode>(-1));
    };
    rig.Frame();
    EXPECT_NO_THROW(card->OnTap());
    EXPECT_EQ(rig.Manager->SelectedContainer(), card);
    EXPECT_EQ(card->Mode(), Mode::SELECTED);
    EXPECT_EQ(rig.CardLog.Lines.size(), 2U);
}

TEST(TopCharacterCarousel, TheCardArtIsLoadedLookedUpWithinItsBoundsAndReleasedWithTheRow)
{
    CarouselRig rig(1);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.Manager->GetBackgroundSprite(0), rig.Art[TopCharacterManagerView::kFramePath]);
    EXPECT_EQ(rig.Manager->GetMaskSprite(0), rig.Art[TopCharacterManagerView::kMaskPath]);
    EXPECT_EQ(rig.Manager->GetGradientSprite(0), rig.Art[TopCharacterManagerView::kGradientPath]);
    EXPECT_TRUE(rig.ManagerLog.Lines.empty()) << testing::PrintToString(rig.ManagerLog.Lines);

    EXPECT_EQ(rig.Manager->GetBackgroundSprite(1), nullptr);
    EXPECT_EQ(rig.Manager->GetGradientSprite(-1), nullptr);
    EXPECT_EQ(rig.Manager->GetMaskSprite(3), nullptr);
    EXPECT_EQ(
        rig.ManagerLog.Lines,
        (std::vector<std::string>{"Tried to retrieve a background sprite. Available indexes: 1 - Requested Index: 1",
                                  "Tried to retrieve a gradient sprite. Available indexes: 1 - Requested Index: -1",
                                  "Tried to retrieve a mask sprite. Available indexes: 1 - Requested Index: 3"}));

    auto& content = rig.Scene.Runtime().Content();
    EXPECT_EQ(content.CountsOf(TopCharacterManagerView::kFramePath).Released, 0);
    rig.Scene.Runtime().Destroy(*rig.Row);
    rig.Frame();
    for (const char* key : {TopCharacterManagerView::kFramePath, TopCharacterManagerView::kMaskPath,
                            TopCharacterManagerView::kGradientPath})
        EXPECT_EQ(content.CountsOf(key).Released, 1) << key;
}

TEST(TopCharacterCarousel, ArtThatFailsToLoadLeavesItsEntryEmptyAndEnablingAgainHoldsEachSpriteOnce)
{
    CarouselRig rig(1);
    rig.Frame();
    auto& content = rig.Scene.Runtime().Content();
    content.SetLoadBehaviour(TopCharacterManagerView::kMaskPath, Engine::LoadBehaviour::Fail("no such art"));
    rig.Row->SetActive(false);
    rig.Row->SetActive(true);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.Manager->GetMaskSprite(0), nullptr);
    EXPECT_EQ(rig.Manager->GetBackgroundSprite(0), rig.Art[TopCharacterManagerView::kFramePath]);
    EXPECT_EQ(content.CountsOf(TopCharacterManagerView::kFramePath).Released, 1) << "the first enabling's load";
    EXPECT_EQ(content.CountsOf(TopCharacterManagerView::kFramePath).Live, 1);
}

TEST(TopCharacterCarousel, ATapAndADragPlayedThroughTheEnginesInputMoveTheSelection)
{
    CarouselRig rig(3, true);
    rig.Frame();
    rig.Frame();
    ASSERT_EQ(rig.Manager->SelectedContainer(), rig.Cards[2]);

    auto& input = rig.Scene.Runtime().Extension<Engine::InputState>();
    input.Play(Engine::InputScript().Tap(rig.Scene.Runtime().FrameCount() + 1, rig.ScreenPoint(rig.Cards[0])));
    for (int i = 0; i < 4; ++i)
        rig.Frame();
    EXPECT_EQ(rig.Manager->SelectedContainer(), rig.Cards[0]);
    EXPECT_EQ(rig.Modes(), (std::vector<Mode>{Mode::SELECTED, Mode::STANDBY, Mode::STANDBY}));

    // Drag B from its place a card's width to the left; it ends nearest to the slot.
    const Engine::Vector2 from = rig.ScreenPoint(rig.Cards[1]);
    input.Play(
        Engine::InputScript().Drag(rig.Scene.Runtime().FrameCount() + 1, 0, from, {from.x - kStep + 20.0F, from.y}, 6));
    for (int i = 0; i < 4; ++i)
        rig.Frame();
    ASSERT_EQ(rig.Manager->Handle(), rig.Cards[1]);
    const float held = CarouselRig::X(rig.Cards[1]);
    EXPECT_LT(held, kStep) << "the held card follows the finger";
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[0]), held - kStep);
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[2]), held + kStep);
    for (int i = 0; i < 6; ++i)
        rig.Frame();
    EXPECT_EQ(rig.Manager->Handle(), nullptr);
    EXPECT_EQ(rig.Manager->SelectedContainer(), rig.Cards[1]);
    EXPECT_EQ(rig.Modes(), (std::vector<Mode>{Mode::STANDBY, Mode::SELECTED, Mode::STANDBY}));
    EXPECT_FLOAT_EQ(CarouselRig::X(rig.Cards[1]), 0.0F);
}

// The carousel as the incident overview builds it: a carousel list whose cards go under the row that holds the
// manager, made for each list the overview sends while the row is enabled.
TEST(TopCharacterCarousel, TheCardsAListMakesAreGatheredAndTheLeadingOneSelectedEachTimeTheListChanges)
{
    Controls::Testing::ListScene list;
    for (const char* key : {TopCharacterManagerView::kFramePath, TopCharacterManagerView::kMaskPath,
                            TopCharacterManagerView::kGradientPath})
        list.Scene.Runtime().Content().Register(
            key, Engine::Sprite::FromTexture(key, std::make_shared<Engine::Texture2D>(4, 4)));
    auto& control = list.View<Controls::TopCharacterListUIControl>();
    control.SetMaxItemsInView(30);
    control.SetSubControllerPrefix("sub_");
    // A scroll view that never scrolls: the carousel moves the cards.
    control.SetHorizontal(false);
    control.SetVertical(false);
    control.SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    control.SetPrefab(
        list.RowTemplate("Card",
                         [](Engine::GameObject& card)
                         {
                             (void)card.GetComponent<Engine::RectTransform>()->SetSizeDelta({kCardWidth, 300.0F});
                             card.AddComponent<Controls::Chain>().SetLooping(true);
                             card.AddComponent<TopCharacterContainerView>();
                         }));
    auto& manager = list.Content->Owner().AddComponent<TopCharacterManagerView>();
    auto& slot = list.Scene.Object("slot", &control.Owner());
    slot.GetTransform().SetPositionAndRotation(list.Content->Owner().GetTransform().Position(),
                                               slot.GetTransform().Rotation());
    manager._selectedSlot = &slot.GetTransform();
    const auto frames = [&list](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            list.Scene.Pass();
            list.Scene.Clock().Advance(1.0 / 30);
            list.Scene.Runtime().Tick();
        }
    };
    const auto cards = [&control]
    {
        std::vector<TopCharacterContainerView*> made;
        for (const auto& row : control.InstantiatedObjects())
            made.push_back(row.Get()->GetComponent<TopCharacterContainerView>());
        return made;
    };

    (void)list.Registered(control, Controls::Testing::ListRecord(3));
    frames(3);
    auto three = cards();
    ASSERT_EQ(three.size(), 3U);
    ASSERT_EQ(manager.Containers().size(), 3U) << "the cards made after the row was enabled are gathered";
    EXPECT_FLOAT_EQ(list.Content->GetRect().width, 900.0F);
    EXPECT_EQ(manager.SelectedContainer(), three[2]) << "the leading card, the last";
    EXPECT_EQ(three[2]->Mode(), Mode::SELECTED);
    EXPECT_FLOAT_EQ(CarouselRig::X(three[2]), 0.0F);
    EXPECT_FLOAT_EQ(CarouselRig::X(three[1]), -kStep) << "a looping line ends on the right at the selected card";
    EXPECT_FLOAT_EQ(CarouselRig::X(three[0]), -2.0F * kStep);
    (void)list.Content->SetSizeDelta({1125.0F, 300.0F}); // a refresh of the row's rects keeps the cards' places
    EXPECT_FLOAT_EQ(CarouselRig::X(three[0]), -2.0F * kStep);

    list.Element->Write(Controls::Testing::ListRecord(2));
    frames(3);
    const auto two = cards();
    ASSERT_EQ(two.size(), 2U);
    ASSERT_EQ(manager.Containers().size(), 2U) << "the destroyed cards went with their list";
    EXPECT_FLOAT_EQ(list.Content->GetRect().width, 600.0F);
    EXPECT_EQ(manager.SelectedContainer(), two[1]);
    EXPECT_EQ(two[0]->ChainLink()->GetRightLink(), two[1]->ChainLink()) << "the new cards make one line";
    EXPECT_FLOAT_EQ(CarouselRig::X(two[0]), -kStep);
}

} // namespace
} // namespace Ruvadi::UI::Screens
