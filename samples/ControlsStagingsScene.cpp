/*
 * Equips a laid-out document with the components that make its reveal, carousel and door play.
 * Register hands AddControls to the scene helper as the builder; AddControls finds the three root
 * nodes and passes each to its own function, which adds a sequence, wires it to child nodes by
 * path and adds a tween control with the matching controller id. Small components defined here
 * draw what the sequences steer: the sub-rewards' growth, the carousel items' size and order, and
 * the placing of the stars. The paths and some sizes repeat what the layout document holds, so the
 * two must change together.
 */
#include "samples/ControlsStagingsScene.h"

#include "cinematics/audio/api/PlayerAudioActionHandler.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "samples/ControlsSampleScene.h"
#include "samples/ControlsStagingsController.h"
#include "ui/controls/TopCharacterContainer.h"
#include "ui/controls/tweens/DynamicTweenUIControl.h"
#include "ui/controls/tweens/LoopingTweenSequence.h"
#include "ui/controls/tweens/POITransitionSequence.h"
#include "ui/controls/tweens/RewardItemSequence.h"
#include "ui/controls/tweens/RewardStarSequence.h"
#include "ui/controls/tweens/ScaledRewardSequence.h"
#include "ui/controls/tweens/TextIntIncrementTween.h"
#include "ui/controls/tweens/TweenUIControl.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Tweens = UI::Controls::Tweens;
using Mode = UI::Controls::TopCharacterContainer::ModeEnum;

Engine::GameObject* At(Engine::GameObject& from, const char* path)
{
    return Engine::LayoutPaths::FindObject(from, path);
}

// Gives null when the path leads nowhere, so callers check the result before going through it.
Engine::Transform* TransformAt(Engine::GameObject& from, const char* path)
{
    Engine::GameObject* node = At(from, path);
    return node != nullptr ? &node->GetTransform() : nullptr;
}

// A sub-reward's show animation as the sample draws it: hidden (scale 0) while "Visibility" is false; when it turns
// true the item grows back over kItemShowSeconds and the animation's end reports to the item's sequence.
class RewardItemShow final : public Engine::Component
{
public:
    Tweens::RewardItemSequence* Item = nullptr;

protected:
    void Update() override
    {
        // Item is assigned just after the component is added, and the sequence may be destroyed
        // before this component; either way there is nothing to draw.
        if (Item == nullptr || Item->IsDestroyed() || Item->rewardItemAnimator == nullptr)
            return;
        // A parameter without a value counts as hidden.
        const bool visible = Item->rewardItemAnimator->GetBool(Item->visibilityHash).value_or(false);
        // Only the change from hidden to visible restarts the timer, so an item hidden halfway
        // through its growth starts again from zero at its next show.
        if (visible && !m_visible)
            m_shownFor = 0.0;
        m_visible = visible;
        if (!visible)
        {
            // Hiding works by scale and leaves the object's active state alone.
            Owner().GetTransform().LocalScale = Engine::Vector3{0.0f, 0.0f, 0.0f};
            return;
        }
        if (m_shownFor < 0.0)
            return;
        m_shownFor += GetRuntime().DeltaTime();
        // The scale is the elapsed share of the show time, capped at 1. With 0.025 s frames and a
        // 0.2 s show, four frames give 0.1 / 0.2 = 0.5 and the eighth reaches full size.
        const auto grown = static_cast<float>(std::min(1.0, m_shownFor / ControlsStagingsScene::kItemShowSeconds));
        Owner().GetTransform().LocalScale = Engine::Vector3{grown, grown, grown};
        if (grown >= 1.0f)
        {
            // The timer goes idle before the report, so the end is told once per show and the
            // following updates stop at the negative check above.
            m_shownFor = -1.0;
            Item->OnShowComplete();
        }
    }

private:
    bool m_visible = false;
    // Seconds since the current show began; negative while no growth is running, which is also the
    // state before the first show.
    double m_shownFor = -1.0;
};

// A carousel item as the sample draws it: the front one larger and drawn last.
class CarouselItem final : public UI::Controls::TopCharacterContainer
{
public:
    void SetMode(ModeEnum mode) override
    {
        // A repeated mode changes nothing, so a selected item is not moved among its siblings
        // again. Since items start in STANDBY, registering an unselected one leaves the scale from
        // the document untouched.
        if (mode == m_mode)
            return;
        m_mode = mode;
        // Other modes are recorded but leave both scale and order as they were.
        if (mode == ModeEnum::SELECTED)
        {
            Owner().GetTransform().LocalScale = Engine::Vector3{1.2f, 1.2f, 1.2f};
            // This reorders the carousel's children, so code that needs a particular item must
            // find it by name and not by child index.
            Owner().GetTransform().SetAsLastSibling();
        }
        else if (mode == ModeEnum::STANDBY)
        {
            Owner().GetTransform().LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
        }
    }
    void Register(int /*index*/, bool selected) override { SetMode(selected ? ModeEnum::SELECTED : ModeEnum::STANDBY); }
    [[nodiscard]] Engine::Vector3 StartingLocation() const override { return Owner().GetTransform().Position(); }
    [[nodiscard]] ModeEnum Current() const { return m_mode; }

private:
    ModeEnum m_mode = ModeEnum::STANDBY;
};

// The star row: the stars the reveal makes (each at the row's origin) side by side, centred in the row.
class StarRow final : public Engine::Component
{
protected:
    void LateUpdate() override
    {
        const auto& stars = Owner().GetTransform().Children();
        const auto count = static_cast<float>(stars.size());
        // Centre of the first star, measured from the middle of the row. Three stars span 3 * 44 +
        // 2 * 15 = 162, so the first sits at -81 + 22 = -59 and the others at 0 and 59. A single
        // star lands on 0, and with no stars the value goes unused.
        const float start = -(count * kStarSize + (count - 1.0f) * kSpacing) / 2.0f + kStarSize / 2.0f;
        for (std::size_t i = 0; i < stars.size(); ++i)
        {
            const Engine::Vector2 at{start + static_cast<float>(i) * (kStarSize + kSpacing), 0.0f};
            if (auto* rect = stars[i]->Owner().GetComponent<Engine::RectTransform>())
                (void)rect->SetAnchoredPosition(at);
            // A star switched on again keeps the place it had while off until its rectangle is next refreshed.
            // The row's pivot is its top left corner; a star's is its centre.
            stars[i]->LocalPosition = Engine::Vector3{kRowWidth / 2.0f + at.x, -kRowHeight / 2.0f, 0.0f};
        }
    }

private:
    // Must equal the size that StarTemplate gives a star, or the row is no longer centred and
    // evenly spaced.
    static constexpr float kStarSize = 44.0f;
    static constexpr float kSpacing = 15.0f;
    // The row's size in the layout document.
    static constexpr float kRowWidth = 260.0f;
    static constexpr float kRowHeight = 50.0f;
};

// Describes how to build one star: a root with the sequence and a child with the picture that the
// sequence refers to. The function captures nothing, so it can run long after the scene was built.
// It leaves the star's place to StarRow.
std::shared_ptr<Engine::ObjectTemplate> StarTemplate()
{
    return std::make_shared<Engine::ObjectTemplate>(
        "Star",
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& star = runtime.CreateObject("Star");
            (void)star.AddComponent<Engine::RectTransform>().SetSizeDelta(Engine::Vector2{44.0f, 44.0f});
            auto& sequence = star.AddComponent<Tweens::RewardStarSequence>();
            auto& image = runtime.CreateObject("StarImage");
            image.GetTransform().SetParent(&star.GetTransform());
            (void)image.AddComponent<Engine::RectTransform>().SetSizeDelta(Engine::Vector2{44.0f, 44.0f});
            auto& picture = image.AddComponent<Engine::Image>();
            (void)picture.SetColor(Engine::Color{1.0f, 0.76f, 0.03f, 1.0f});
            picture.SetRaycastTarget(false);
            sequence._starImage = &picture;
            sequence._startingScale = Engine::Vector3{1.6f, 1.6f, 1.6f};
            sequence._starScaleDuration = 0.2f;
            return star;
        });
}

// Wires the reward reveal to the nodes below the given one. Parts that are dereferenced here are
// checked first, so a document without a quantity text, star row, move group or grids still gets
// through; the reveal then simply holds null for them.
void AddReveal(Engine::GameObject& node)
{
    auto& reveal = node.AddComponent<Tweens::ScaledRewardSequence>();
    reveal._delay = 0.2f;
    reveal._mainRewardPlate = Engine::LayoutPaths::Find<Engine::Image>(node, "MoveGroup/Plate");
    reveal._mainRewardPlateDuration = 0.3f;
    reveal._mainRewardPortrait = Engine::LayoutPaths::Find<Engine::Image>(node, "MoveGroup/Plate/Portrait");
    reveal._mainRewardPortraitDuration = 0.3f;
    reveal._mainRewardQuantity = Engine::LayoutPaths::Find<Engine::CanvasGroup>(node, "MoveGroup/Quantity");
    reveal._mainRewardQuantityDuration = 0.3f;
    if (Engine::GameObject* quantity = At(node, "MoveGroup/Quantity/QuantityText"))
    {
        auto& counter = quantity->AddComponent<Tweens::TextIntIncrementTween>();
        // The counter writes to the text on its own node, so that node needs a Text component.
        counter.textAssets = {quantity->GetComponent<Engine::Text>()};
        counter.incrementDuration = 0.25f;
        reveal._mainRewardQuantityIncrementTween = &counter;
    }
    reveal._starContent = TransformAt(node, "MoveGroup/StarContent");
    // StarRow goes on the very node given to the reveal as its star content, because it lays out
    // whatever children it finds there.
    if (reveal._starContent != nullptr)
        reveal._starContent->Owner().AddComponent<StarRow>();
    reveal._starPrefab = StarTemplate();
    reveal._timeBetweenStars = 0.3f;
    reveal._resultTextParent = TransformAt(node, "MoveGroup/ResultLine");
    reveal._resultTextAsset = Engine::LayoutPaths::Find<Engine::Text>(node, "MoveGroup/ResultLine");
    reveal._resultTextDuration = 0.3f;
    reveal._starResultTexts = {"Good", "Great", "Perfect!"};
    reveal._moveGroup = TransformAt(node, "MoveGroup");
    // Takes the height the document gave the group, so this has to be read before a sequence moves
    // it.
    if (reveal._moveGroup != nullptr)
        reveal._moveGroupYPos = reveal._moveGroup->LocalPosition.y;
    reveal._moveGroupDuration = 0.2f;
    reveal._rewardGridViewContent = TransformAt(node, "Grids");
    reveal._subRewardBaseDuration = 0.2f;
    reveal._subRewardDurationOffset = 0.1f;
    reveal._audioPlayer = &node.AddComponent<Cinematics::Audio::PlayerAudioActionHandler>();
    if (reveal._rewardGridViewContent != nullptr)
    {
        // Each grid scrolls its own "Content" child, and the children of that node become the
        // sub-rewards. A grid without such a child gets neither a scroll view nor items.
        for (Engine::Transform* grid : reveal._rewardGridViewContent->Children())
        {
            Engine::GameObject* content = At(grid->Owner(), "Content");
            if (content == nullptr)
                continue;
            grid->Owner().AddComponent<Engine::ScrollRect>().SetContent(content->GetComponent<Engine::RectTransform>());
            for (Engine::Transform* child : content->GetTransform().Children())
            {
                auto& animator = child->Owner().AddComponent<Engine::Animator>();
                // RewardItemShow polls this Bool through the item's hash, so the parameter is what
                // links the sequence to the visible growth.
                animator.AddParameter("Visibility", Engine::AnimatorParameterType::Bool);
                auto& item = child->Owner().AddComponent<Tweens::RewardItemSequence>();
                item.rewardItemAnimator = &animator;
                child->Owner().AddComponent<RewardItemShow>().Item = &item;
            }
        }
    }
    // The control's id must be the controller's full id, here "Sample_Controller.Reveal", to bind
    // to the right element.
    node.AddComponent<Tweens::TweenUIControl>().SetId(
        ControlsStagingsController::FullId(ControlsStagingsController::kReveal));
}

// Collects slots and items by their numbered names, Slot0 to Slot4 and Item0 to Item4. A missing
// node is left out instead of being stored as null, which shifts the later entries of its list
// forward.
void AddCarousel(Engine::GameObject& node)
{
    auto& carousel = node.AddComponent<Tweens::LoopingTweenSequence>();
    std::vector<Engine::Transform*> items;
    constexpr int n = ControlsStagingsScene::kCarouselItems;
    for (int k = 0; k < n; ++k)
    {
        const std::string slot = "Slot" + std::to_string(k);
        if (Engine::GameObject* marker = At(node, slot.c_str()))
            carousel._leftSideSlots.push_back(marker);
        const std::string name = "Item" + std::to_string(k);
        if (Engine::GameObject* item = At(node, name.c_str()))
        {
            // The ring runs backwards through the slots: the item in slot k has the place (n - k) % n.
            auto& container = item->AddComponent<CarouselItem>();
            // For five items, slots 0, 1, 2, 3, 4 get the places 0, 4, 3, 2, 1. The remainder
            // matters for slot 0, which would otherwise get 5, one past the ring.
            container.SetStartingIndex((n - k) % n);
            container.SetCurrentSlotIndex(k);
            // Item0 starts as the front one and moves to the end of the child list at once. The
            // loop goes on unharmed because it looks the other nodes up by name.
            container.Register(k, k == 0);
            items.push_back(&item->GetTransform());
        }
    }
    // The list is in item order, not in the order of the children, which the selection has already
    // changed.
    carousel.SetTargetList(std::move(items));
    carousel._leftSideGutter = TransformAt(node, "LeftGutter");
    carousel._rightSideGutter = TransformAt(node, "RightGutter");
    carousel._duration = ControlsStagingsScene::kCarouselSeconds;
    node.AddComponent<Tweens::DynamicTweenUIControl>().SetId(
        ControlsStagingsController::FullId(ControlsStagingsController::kCarousel));
}

// Wires the door's leaves to the open and closed markers that lie beside them in the same
// container, so leaves and markers share one parent.
void AddDoor(Engine::GameObject& node)
{
    auto& door = node.AddComponent<Tweens::POITransitionSequence>();
    door._doorContainer = TransformAt(node, "DoorContainer");
    door._ltDoor = TransformAt(node, "DoorContainer/LeftDoor");
    door._rtDoor = TransformAt(node, "DoorContainer/RightDoor");
    door._leftOpen = TransformAt(node, "DoorContainer/LeftOpen");
    door._leftClosed = TransformAt(node, "DoorContainer/LeftClosed");
    door._rightOpen = TransformAt(node, "DoorContainer/RightOpen");
    door._rightClosed = TransformAt(node, "DoorContainer/RightClosed");
    // Shaking the container carries the leaves, their markers and the flash along together, which
    // keeps their places relative to each other.
    door._shakeTransform = door._doorContainer;
    door._flashImage = Engine::LayoutPaths::Find<Engine::Image>(node, "DoorContainer/Flash");
    node.AddComponent<Tweens::TweenUIControl>().SetId(
        ControlsStagingsController::FullId(ControlsStagingsController::kDoor));
}

} // namespace

// Searches inactive items too, so a switched-off front item is still found. The answer follows the
// mode last set on each item, not its position; if two were selected at once, the first one found
// would win.
std::string ControlsStagingsScene::FrontItem(Engine::GameObject& node)
{
    for (auto* item : node.GetComponentsInChildren<CarouselItem>(Engine::IncludeInactive::Yes))
        if (item->Current() == Mode::SELECTED)
            return item->Owner().Name();
    return {};
}

// The three parts are independent: a document that lacks one of the root nodes still gets the
// controls for the others.
void ControlsStagingsScene::AddControls(Engine::GameObject& document)
{
    if (Engine::GameObject* node = At(document, kReveal))
        AddReveal(*node);
    if (Engine::GameObject* node = At(document, kCarousel))
        AddCarousel(*node);
    if (Engine::GameObject* node = At(document, kDoor))
        AddDoor(*node);
}

void ControlsStagingsScene::Register(Engine::Runtime& runtime)
{
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
