/*
 * Puts the tween sequences on the nodes of the sample's layout and gives each a control whose id
 * matches an element of the controller. Register hands AddControls to the document scene;
 * AddControls walks kCells, finds each cell's node under the grid and calls its builder. A builder
 * adds the sequence component, fills its fields with nodes found by path and its timings with
 * constants, and adds the control last. BuildPedestal is called separately, from the controller's
 * start.
 */
#include "samples/ControlsSequencesScene.h"

#include "cinematics/audio/api/PlayerAudioActionHandler.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGradient.h"
#include "samples/ControlsSampleScene.h"
#include "samples/ControlsSequencesController.h"
#include "samples/ControlsSequencesSample.h"
#include "ui/controls/tweens/AlphaFadeSequence.h"
#include "ui/controls/tweens/AlphaTween.h"
#include "ui/controls/tweens/CrimeTransitionSequence.h"
#include "ui/controls/tweens/DynamicPedestalSequence.h"
#include "ui/controls/tweens/DynamicTweenUIControl.h"
#include "ui/controls/tweens/FaderTween.h"
#include "ui/controls/tweens/HomeDynamicButtonSequence.h"
#include "ui/controls/tweens/HomeTweenInSequence.h"
#include "ui/controls/tweens/ImageFillTween.h"
#include "ui/controls/tweens/ImageFillTweenScaled.h"
#include "ui/controls/tweens/ImageGradientTween.h"
#include "ui/controls/tweens/ImageHighlightSequence.h"
#include "ui/controls/tweens/IncidentCharacterScrollSequence.h"
#include "ui/controls/tweens/LevelUpSequences.h"
#include "ui/controls/tweens/ListItemsSlideTweenSequence.h"
#include "ui/controls/tweens/MessageDetailSequence.h"
#include "ui/controls/tweens/MessagePanelSequence.h"
#include "ui/controls/tweens/NonMainRewardPosSequence.h"
#include "ui/controls/tweens/PopupModelToRosterTween.h"
#include "ui/controls/tweens/PopupUITweenSequence.h"
#include "ui/controls/tweens/ScaleToTween.h"
#include "ui/controls/tweens/ScrollingListSequence.h"
#include "ui/controls/tweens/SimpleRewardSequence.h"
#include "ui/controls/tweens/TextIntIncrementTween.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/controls/tweens/UIPulseTween.h"
#include "ui/framework/controls/UIControlHelper.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Tweens = UI::Controls::Tweens;
using Names = ControlsSequencesController;

// Paths are relative to the given node, with "/" between levels. A missing node gives null, and
// most builders store that result straight in the sequence's field, so a renamed layout node shows
// up as an empty field and not as an error here.
Engine::GameObject* At(Engine::GameObject& from, const char* path)
{
    return Engine::LayoutPaths::FindObject(from, path);
}

// Checks the node first because a reference to its transform cannot be taken from null.
Engine::Transform* TransformAt(Engine::GameObject& from, const char* path)
{
    Engine::GameObject* node = At(from, path);
    return node != nullptr ? &node->GetTransform() : nullptr;
}

// Null when the path leads nowhere, like At, but it asks for the component and not the node.
Engine::RectTransform* RectAt(Engine::GameObject& from, const char* path)
{
    return Engine::LayoutPaths::Find<Engine::RectTransform>(from, path);
}

Engine::Image* ImageAt(Engine::GameObject& from, const char* path)
{
    return Engine::LayoutPaths::Find<Engine::Image>(from, path);
}

// The local position of the marker, for the sequences that take a place as a vector.
Engine::Vector3 PlaceOf(Engine::GameObject& cell, const char* marker)
{
    const Engine::Transform* place = TransformAt(cell, marker);
    // A missing marker gives the zero vector, so the caller cannot tell it from a marker at its
    // parent's origin.
    return place != nullptr ? place->LocalPosition : Engine::Vector3{};
}

// The single control over the sequence on the node, which it finds there.
void AddTweenControl(Engine::GameObject& node, const char* name)
{
    // The sequence has to be on this same node. The builders therefore add it before calling this,
    // and name must be one of kTweens for the id to match an element of the controller.
    node.AddComponent<Tweens::TweenUIControl>().SetId(Names::FullId(name));
}

// The pictures the home showcase cycles through: plain sprites of its colours, which it keeps for the run.
class ShowcasePictures final : public Engine::Component
{
public:
    // Returns bare pointers for the showcase's lists while m_sprites keeps the ownership. A second
    // call appends to m_sprites, so the pointers from the first stay valid for as long as this
    // component lives.
    std::vector<Engine::Sprite*> Make(const std::vector<Engine::Color>& colours)
    {
        std::vector<Engine::Sprite*> sprites;
        for (const Engine::Color& colour : colours)
        {
            auto texture = std::make_shared<Engine::Texture2D>(4, 4);
            const auto byte = [](float channel)
            {
                // Rounds to the nearest step by adding a half before the cast cuts off the
                // fraction: 0.76 gives 193.8 + 0.5 = 194.3, so 194, and 1.0 gives 255.5, so 255.
                // Channels must lie between 0 and 1, as there is no clamp.
                return static_cast<std::uint8_t>(channel * 255.0f + 0.5f);
            };
            const Engine::Color32 pixel{byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    texture->SetPixel(x, y, pixel);
            // Called after the pixel loop, so that the sprite is made from a texture whose 16
            // pixels are all set and applied.
            texture->Apply();
            m_sprites.push_back(UI::Framework::UIControlHelper::GetSpriteFromTexture2D(texture));
            sprites.push_back(m_sprites.back().get());
        }
        return sprites;
    }

private:
    // Grows with each Make and is not emptied; the showcase's pointers depend on it.
    std::vector<std::shared_ptr<Engine::Sprite>> m_sprites;
};

// The home groups' holder: kept at the world's origin with a world scale of 1 after every frame's steps, so that the
// local positions the home fly-in gives its groups are world positions, as on the game's home screen (whose groups
// sit under an object at the origin). Until the sample's start its groups wait on a marker of the cell.
class WorldOriginHolder final : public Engine::Component
{
public:
    Engine::Transform* WaitOn = nullptr; // borrowed: a marker of the same cell

protected:
    // Corrects the holder first and places the groups afterwards, since moving or scaling the
    // holder carries its children along. It runs each frame because a change above the holder
    // would otherwise shift it away from the origin.
    void LateUpdate() override
    {
        Engine::Transform& transform = Owner().GetTransform();
        const Engine::Transform* parent = transform.Parent();
        // Without a parent the scale above counts as 1, which makes the local scale 1 as well.
        const Engine::Vector3 above = parent != nullptr ? parent->LossyScale() : Engine::Vector3{1.0f, 1.0f, 1.0f};
        // The inverse cancels the scale above: under a parent scaled to 0.5 the local scale
        // becomes 2, and 0.5 * 2 = 1. If an axis is 0 the division is impossible, so the last
        // local scale is kept.
        if (above.x != 0.0f && above.y != 0.0f && above.z != 0.0f)
            transform.LocalScale = Engine::Vector3{1.0f / above.x, 1.0f / above.y, 1.0f / above.z};
        // Only the position is forced to the origin; the present rotation is passed back
        // unchanged.
        transform.SetPositionAndRotation(Engine::Vector3{}, transform.Rotation());
        // From the start frame on the groups belong to the fly-in. Placing them any longer would
        // undo its movement at the end of each frame.
        if (WaitOn == nullptr || GetRuntime().FrameCount() >= ControlsSequencesSample::kStartFrame)
            return;
        // Sets world positions, so the groups wait on the marker although it sits under another
        // parent.
        for (Engine::Transform* group : transform.Children())
            group->SetPositionAndRotation(WaitOn->Position(), group->Rotation());
    }
};

// ---- the basic tweens

void AddFillScale(Engine::GameObject& cell)
{
    // The same pattern recurs in the builders below: sequence component first, then its fields,
    // then the control with the cell's name.
    auto& fill = cell.AddComponent<Tweens::ImageFillTweenScaled>();
    fill.fillImage = ImageAt(cell, "Bar");
    fill.fillDuration = 0.8f;
    AddTweenControl(cell, "FillScale");
}

void AddGradient(Engine::GameObject& cell)
{
    auto& gradient = cell.AddComponent<Tweens::ImageGradientTween>();
    // The gradient component is not part of the layout and is added here. Its four colours are not
    // set here; they come from the controller's values for this cell.
    if (Engine::GameObject* swatch = At(cell, "Swatch"))
        gradient._uiGradient = &swatch->AddComponent<Engine::UIGradient>();
    AddTweenControl(cell, "Gradient");
}

void AddScaleTo(Engine::GameObject& cell)
{
    auto& scale = cell.AddComponent<Tweens::ScaleToTween>();
    scale.objectToScale = RectAt(cell, "Box");
    // Grows x and y to 1.8 and leaves z at 1, so the flat box keeps its depth.
    scale.scaleSize = Engine::Vector3{1.8f, 1.8f, 1.0f};
    scale.duration = 0.6f;
    AddTweenControl(cell, "ScaleTo");
}

void AddListScroll(Engine::GameObject& cell)
{
    auto& scroll = cell.AddComponent<Tweens::ScrollingListSequence>();
    // The layout holds only plain nodes, so the scroll rect is made here on the view, with the
    // content looked up below the view and not below the cell. Without a view the sequence is
    // still added, but its scrollRect is left unset.
    if (Engine::GameObject* view = At(cell, "View"))
    {
        auto& rect = view->AddComponent<Engine::ScrollRect>();
        rect.SetContent(RectAt(*view, "Content"));
        rect.SetHorizontal(false);
        rect.SetVertical(true);
        // Clamped and without inertia, the content stays within its bounds and does not coast on
        // after a move, so the position the sequence sets is where the list rests. The row to
        // reach, 6, comes from the controller.
        rect.SetMovementType(Engine::ScrollRect::MovementType::Clamped);
        rect.SetInertia(false);
        scroll.scrollRect = &rect;
    }
    scroll.scrollDuration = 0.6f;
    scroll.waitTimeAfterScroll = 0.3f;
    AddTweenControl(cell, "ListScroll");
}

void AddSlideIn(Engine::GameObject& cell)
{
    auto& slide = cell.AddComponent<Tweens::ListItemsSlideTweenSequence>();
    slide._content = RectAt(cell, "Items");
    // The node "Items" serves three fields: as the content, as the owner of the layout group and
    // as the content's end position. The cell's "Start" and "End" markers give the items' own
    // path.
    if (Engine::GameObject* items = At(cell, "Items"))
        slide._layoutGroup = items->GetComponent<Engine::LayoutGroup>();
    slide._contentEndPos = TransformAt(cell, "Items");
    slide._itemsStartPos = TransformAt(cell, "Start");
    slide._itemsEndPos = TransformAt(cell, "End");
    slide._delayBetweenItems = 0.15f;
    slide._slideDuration = 0.4f;
    slide._moveY = false;
    AddTweenControl(cell, "SlideIn");
}

void AddFader(Engine::GameObject& cell)
{
    auto& fader = cell.AddComponent<Tweens::FaderTween>();
    // The direction is not chosen here: the controller passes OPEN as true for this cell, and the
    // same for CrimeFrame.
    fader._faderImage = ImageAt(cell, "Curtain");
    fader._fadeDuration = 0.6f;
    AddTweenControl(cell, "Fader");
}

void AddAlpha(Engine::GameObject& cell)
{
    auto& alpha = cell.AddComponent<Tweens::AlphaTween>();
    alpha._image = ImageAt(cell, "Dot");
    alpha._duration = 0.5f;
    AddTweenControl(cell, "Alpha");
}

void AddAlphaFade(Engine::GameObject& cell)
{
    auto& fade = cell.AddComponent<Tweens::AlphaFadeSequence>();
    fade._image = ImageAt(cell, "Dot");
    fade._fadeDuration = 0.5f;
    // The fade ends at 0.2 and not at 0, so the dot should stay faintly visible beside the Alpha
    // cell's.
    fade._toValue = 0.2f;
    AddTweenControl(cell, "AlphaFade");
}

// ---- the screen transitions

void AddHomeFlyIn(Engine::GameObject& cell)
{
    // Two sequences share this cell: the showcase that cycles pictures and the fly-in that moves
    // the groups. The fly-in gets a pointer to the showcase, so both must live equally long, which
    // being on one node gives them.
    auto& showcase = cell.AddComponent<Tweens::HomeDynamicButtonSequence>();
    const std::vector<Engine::Color> colours = {{0.31f, 0.76f, 0.97f, 1.0f}, {1.0f, 0.72f, 0.30f, 1.0f}};
    auto& pictures = cell.AddComponent<ShowcasePictures>();
    // The lists hold bare sprite pointers, so the pictures component has to stay on the cell as
    // long as the showcase. Backgrounds, characters and accents have two entries each, and accent
    // i has the colour of background i.
    showcase.backgrounds = pictures.Make(colours);
    showcase.characters = pictures.Make({{0.51f, 0.78f, 0.52f, 1.0f}, {0.73f, 0.41f, 0.78f, 1.0f}});
    showcase.accentColors = colours;
    showcase.backgroundImage = ImageAt(cell, "Showcase");
    showcase.underlayBackground = ImageAt(cell, "Showcase/Underlay");
    showcase.characterImage = ImageAt(cell, "Showcase/Hero");
    showcase.backgroundTransform = TransformAt(cell, "Showcase");
    showcase.target = TransformAt(cell, "ShowcaseTarget");
    showcase.timeBetweenTransitions = 1.0f;
    showcase.charFadeDelay = 0.4f;
    showcase.backgroundFadeDuration = 0.2f;
    showcase.characterFadeDuration = 0.2f;

    auto& home = cell.AddComponent<Tweens::HomeTweenInSequence>();
    // The groups fly to their markers' world positions as local ones, so their holder stays at the world's origin.
    if (Engine::GameObject* flight = At(cell, "Flight"))
        flight->AddComponent<WorldOriginHolder>().WaitOn = TransformAt(cell, "FlightStart");
    // The four groups lie under the "Flight" holder while their targets lie directly under the
    // cell, so a target's world position is unaffected by the holder's scale and position.
    home.campaignGroup = TransformAt(cell, "Flight/Campaign");
    home.missionGroup = TransformAt(cell, "Flight/Missions");
    home.heroGroup = TransformAt(cell, "Flight/Heroes");
    home.shopGroup = TransformAt(cell, "Flight/Shop");
    home.campaignTarget = TransformAt(cell, "CampaignTarget");
    home.missionTarget = TransformAt(cell, "MissionsTarget");
    home.heroTarget = TransformAt(cell, "HeroesTarget");
    home.shopTarget = TransformAt(cell, "ShopTarget");
    home.rectFlyInDuration = 0.4f;
    home.timeBetweenFlyIns = 0.2f;
    home.dynamicButtonTween = &showcase;
    AddTweenControl(cell, "HomeFlyIn");
}

void AddMessagePanel(Engine::GameObject& cell)
{
    // Each moving part is paired with a target node of the same name plus "Target", and the two
    // must be assigned to matching fields. The durations are left at the component's own values.
    auto& panel = cell.AddComponent<Tweens::MessagePanelSequence>();
    panel.characterPanel = TransformAt(cell, "Character");
    panel.panel1 = TransformAt(cell, "Panel1");
    panel.panel2 = TransformAt(cell, "Panel2");
    panel.panel3 = TransformAt(cell, "Panel3");
    panel.characterPanelTarget = TransformAt(cell, "CharacterTarget");
    panel.panel1Target = TransformAt(cell, "Panel1Target");
    panel.panel2Target = TransformAt(cell, "Panel2Target");
    panel.panel3Target = TransformAt(cell, "Panel3Target");
    AddTweenControl(cell, "MessagePanel");
}

void AddMessageDetail(Engine::GameObject& cell)
{
    auto& detail = cell.AddComponent<Tweens::MessageDetailSequence>();
    detail.charNameTop = TransformAt(cell, "NameTop");
    detail.charNameBottom = TransformAt(cell, "NameBottom");
    detail.charPortrait = TransformAt(cell, "Portrait");
    detail.charBackground = TransformAt(cell, "Background");
    detail.charEcho = TransformAt(cell, "Echo");
    // Taken as a node where the other parts are taken as transforms. Portrait and echo have no
    // target node; the echo gets a largest scale of 1.6 instead.
    detail.infoText = At(cell, "Info");
    detail.charBackgroundTarget = TransformAt(cell, "BackgroundTarget");
    detail.charNameTopTarget = TransformAt(cell, "NameTopTarget");
    detail.charNameBottomTarget = TransformAt(cell, "NameBottomTarget");
    detail.charBackgroundDuration = 0.6f;
    detail.maxCharEchoScale = Engine::Vector3{1.6f, 1.6f, 1.0f};
    AddTweenControl(cell, "MessageDetail");
}

void AddHighlight(Engine::GameObject& cell)
{
    auto& highlight = cell.AddComponent<Tweens::ImageHighlightSequence>();
    highlight._imageHighlight = ImageAt(cell, "Flash");
    AddTweenControl(cell, "Highlight");
}

void AddCrimeFrame(Engine::GameObject& cell)
{
    auto& crime = cell.AddComponent<Tweens::CrimeTransitionSequence>();
    // The frame is taken as an image and the tape as a transform, but both get a transform as
    // their target.
    crime._frame = ImageAt(cell, "Frame");
    crime._frameTarget = TransformAt(cell, "FrameTarget");
    crime._crimeTape = TransformAt(cell, "Tape");
    crime._crimeTapeTarget = TransformAt(cell, "TapeTarget");
    AddTweenControl(cell, "CrimeFrame");
}

// ---- the carousel and target-list sequences

void AddPedestal(Engine::GameObject& cell)
{
    // Prepares the targets without building the sequence. That waits for BuildPedestal, after the
    // controller has selected its target.
    auto& pedestal = cell.AddComponent<Tweens::DynamicPedestalSequence>();
    std::vector<Engine::Transform*> targets;
    // A missing item is left out, which moves the later ones down by one. The controller's target
    // index 2 therefore means "Item2" only while "Item0" and "Item1" are both in the layout.
    for (const char* item : {"Item0", "Item1", "Item2", "Item3"})
        if (Engine::Transform* target = TransformAt(cell, item))
            targets.push_back(target);
    pedestal.SetTargetList(std::move(targets));
    pedestal.selectedObjectSlot = TransformAt(cell, "Slot");
    pedestal.maxVerticalOffset = 30.0f;
    pedestal.maxHorizontalOffset = 40.0f;
    pedestal.maxScaleOffset = 0.3f;
    pedestal.animationDuration = 0.6f;
    // Adds the dynamic control instead of calling AddTweenControl, because the controller's
    // element for this name is a DynamicTweenElement.
    cell.AddComponent<Tweens::DynamicTweenUIControl>().SetId(Names::FullId(Names::kPedestal));
}

// Serves both scroll directions, which share these field names; Scroll picks the sequence.
// Sequence and control sit on the "Scroller" node and not on the cell, and without that node
// neither is added.
template <typename Scroll> void AddHeroScroll(Engine::GameObject& cell, const char* name)
{
    Engine::GameObject* scroller = At(cell, "Scroller");
    if (scroller == nullptr)
        return;
    auto& scroll = scroller->AddComponent<Scroll>();
    // The editor's list: the back scroll counts it before its first play rebuilds it.
    if (const Engine::Transform* content = TransformAt(cell, "Content"))
        scroll.buttons = content->Children();
    scroll.animationDuration = 0.5f;
    scroll.centerLocation = TransformAt(cell, "Center");
    scroll.maxPositiveOffset = TransformAt(cell, "MaxOffset");
    AddTweenControl(*scroller, name);
}

// ---- the level-up and unlock stagings

void AddHeroModel(Engine::GameObject& cell)
{
    auto& model = cell.AddComponent<Tweens::HeroLevelUpModelTweenSequence>();
    model.modelParent = TransformAt(cell, "Model");
    model.modelRotateDuration = 1.0f;
    AddTweenControl(cell, "HeroModel");
}

void AddHeroStats(Engine::GameObject& cell)
{
    auto& stats = cell.AddComponent<Tweens::HeroLevelUpStatsTweenSequence>();
    // Pointers to the sequence's own fields, so the loop can fill each one by index. The three
    // arrays run in parallel: entry k of counters, texts and values must describe the same figure,
    // and a new figure needs an entry in all of them.
    Tweens::TextIntIncrementTween** counters[] = {&stats.shieldText, &stats.healthText, &stats.attackText,
                                                  &stats.defenseText, &stats.levelText};
    const char* texts[] = {"Shield", "Health", "Attack", "Defense", "Level"};
    // Each pair is the start value and the amount added, not the end value: Health starts at 300
    // and rises by 45 to 345, Level goes from 11 to 12.
    const std::int32_t values[][2] = {{40, 10}, {300, 45}, {60, 12}, {50, 8}, {11, 1}};
    for (std::size_t k = 0; k < std::size(texts); ++k)
    {
        Engine::GameObject* text = At(cell, texts[k]);
        // A missing text leaves its field of the sequence untouched, and the others are still
        // filled.
        if (text == nullptr)
            continue;
        // These counters have no element in the controller, so their values are given and their
        // Setup is called here. The values come first, so that they are in place when Setup runs.
        auto& counter = text->AddComponent<Tweens::TextIntIncrementTween>();
        counter.textAssets = {text->GetComponent<Engine::Text>()};
        counter.incrementDuration = 0.8f;
        (void)counter.SetContextualData({{std::string(Tweens::ContextKeys::INCREMENT_START_VALUE_KEY), values[k][0]},
                                         {std::string(Tweens::ContextKeys::INCREMENT_BY_VALUE_KEY), values[k][1]}});
        (void)counter.Setup();
        *counters[k] = &counter;
    }
    AddTweenControl(cell, "HeroStats");
}

void AddPlayerLevel(Engine::GameObject& cell)
{
    auto& level = cell.AddComponent<Tweens::PlayerLevelUpUITweenSequence>();
    level.cornerLeft = TransformAt(cell, "CornerLeft");
    level.cornerRight = TransformAt(cell, "CornerRight");
    level.levelText = TransformAt(cell, "LevelText");
    level.closeButton = At(cell, "Close");
    // The corner and text places are fixed vectors here, not marker nodes, so they do not follow
    // when the layout's nodes are moved.
    level.cornerLeftPosition = Engine::Vector3{-80.0f, 40.0f, 0.0f};
    level.cornerRightPosition = Engine::Vector3{80.0f, -100.0f, 0.0f};
    level.levelTextPosition = Engine::Vector3{0.0f, 10.0f, 0.0f};
    AddTweenControl(cell, "PlayerLevel");
}

void AddUnlock(Engine::GameObject& cell)
{
    auto& unlock = cell.AddComponent<Tweens::UnlockModelTweenSequence>();
    unlock.modelParent = TransformAt(cell, "Model");
    // The model's start is 60 units below in y, and its move and turn are given the same 0.8 s, to
    // end together if they start together.
    unlock.modelStartingPosYOffset = -60.0f;
    unlock.modelMoveDuration = 0.8f;
    unlock.modelRotateDuration = 0.8f;
    unlock.unlockEffect = At(cell, "Effect");
    AddTweenControl(cell, "Unlock");
}

void AddToRoster(Engine::GameObject& cell)
{
    auto& roster = cell.AddComponent<Tweens::PopupModelToRosterTween>();
    roster.modelParent = TransformAt(cell, "Model");
    // The slot to fly to, 1, is not set here; it reaches the sequence through the controller's
    // values.
    roster.rosterContent = TransformAt(cell, "Roster");
    roster.modelToPortraitDuration = 0.6f;
    roster.positionToRemoveModelInSeconds = 0.5f;
    AddTweenControl(cell, "ToRoster");
}

void AddPopupParts(Engine::GameObject& cell)
{
    auto& popup = cell.AddComponent<Tweens::PopupUITweenSequence>();
    popup.cornerLeft = TransformAt(cell, "CornerLeft");
    popup.cornerRight = TransformAt(cell, "CornerRight");
    popup.mainName = TransformAt(cell, "MainName");
    popup.dividerLine = TransformAt(cell, "Divider");
    popup.secondaryName = TransformAt(cell, "SecondaryName");
    popup.skillsHeader = TransformAt(cell, "SkillsHeader");
    popup.skillsList = TransformAt(cell, "SkillsList");
    // The corners get fixed places, while the five parts in the loop below derive theirs from the
    // layout.
    popup.cornerLeftPosition = Engine::Vector3{-90.0f, 70.0f, 0.0f};
    popup.cornerRightPosition = Engine::Vector3{90.0f, -110.0f, 0.0f};
    // Pairs each position field with the node it is read from. The pair holds a pointer, so
    // writing through it changes the sequence although the loop variable is a copy.
    for (auto [position, node] :
         {std::pair{&popup.mainNamePosition, "MainName"}, std::pair{&popup.dividerLinePosition, "Divider"},
          std::pair{&popup.secondaryNamePosition, "SecondaryName"},
          std::pair{&popup.skillsHeaderPosition, "SkillsHeader"}, std::pair{&popup.skillsListPosition, "SkillsList"}})
    {
        // Each part comes in from where the layout put it to the same place 20 units to the right.
        *position = PlaceOf(cell, node);
        // A part laid out at x = -30 gets the place x = -10, with y and z unchanged. The layout is
        // read once, here, so moving the node later does not change the place.
        position->x += 20.0f;
    }
    AddTweenControl(cell, "PopupParts");
}

void AddPulse(Engine::GameObject& cell)
{
    Engine::GameObject* badge = At(cell, "Badge");
    // Without a badge there is nothing to pulse, so the cell gets neither sequence nor control.
    if (badge == nullptr)
        return;
    auto& pulse = badge->AddComponent<Tweens::UIPulseTween>();
    // The pulse sits on the badge and uses the image there, fading between 0.3 and 1.0. The
    // sequence that plays it is a second component, on the cell, where the control expects to find
    // it.
    pulse._pulseImage = badge->GetComponent<Engine::Image>();
    pulse._doShine = false;
    pulse._fadeMin = 0.3f;
    pulse._fadeMax = 1.0f;
    pulse._pulseRate = 0.4f;
    pulse._pulseSpeed = 1.0f;
    auto& sequence = cell.AddComponent<Tweens::PulseTweenSequence>();
    sequence._pulseTween = &pulse;
    AddTweenControl(cell, "Pulse");
}

// ---- the reward stagings

void AddSimpleReward(Engine::GameObject& cell)
{
    auto& reveal = cell.AddComponent<Tweens::SimpleRewardSequence>();
    // Result, main reward and track are all below "Group", which is also the move group, so they
    // travel with it when it moves.
    reveal._resultTextParent = TransformAt(cell, "Group/Result");
    reveal._mainReward = TransformAt(cell, "Group/Main");
    reveal._moveGroup = TransformAt(cell, "Group");
    reveal._resultTextDuration = 0.3f;
    reveal._mainRewardScaleDuration = 0.3f;
    reveal._timeBetweenTweens = 0.2f;
    if (Engine::GameObject* fill = At(cell, "Group/Track/Fill"))
    {
        // The bar is a tween of its own with no element in the controller, so its range, from 0 to
        // 0.7 of the full width or height, is set on it directly. If the path is missing, the
        // sequence's bar field is left unset.
        auto& bar = fill->AddComponent<Tweens::ImageFillTween>();
        bar.fillImage = fill->GetComponent<Engine::Image>();
        bar.fillDuration = 0.5f;
        (void)bar.SetContextualData({{std::string(Tweens::ContextKeys::FILL_FROM_KEY), 0.0f},
                                     {std::string(Tweens::ContextKeys::FILL_TO_KEY), 0.7f}});
        reveal._progressBarFillTween = &bar;
    }
    // Added to the cell for this sequence and owned by it as a component; the field only borrows
    // the pointer.
    reveal._audioPlayer = &cell.AddComponent<Cinematics::Audio::PlayerAudioActionHandler>();
    AddTweenControl(cell, "SimpleReward");
}

void AddHeroicReward(Engine::GameObject& cell)
{
    auto& reveal = cell.AddComponent<Tweens::HeroicEncRewardSequence>();
    reveal._panelParent = TransformAt(cell, "Panel");
    reveal._rewardParent = TransformAt(cell, "Panel/Rewards");
    // Category, headline and likes each come as a pair of nodes, one plain and one "Resolved", and
    // both halves have to be in the layout for the change from one to the other.
    reveal._category = At(cell, "Panel/Category");
    reveal._categoryResolved = At(cell, "Panel/CategoryResolved");
    reveal._headline = At(cell, "Panel/Headline");
    reveal._headlineResolved = At(cell, "Panel/HeadlineResolved");
    reveal._likesCount = At(cell, "Panel/Likes");
    reveal._likesCountResolved = At(cell, "Panel/LikesResolved");
    reveal._heroicResolutionDelayDuration = 0.4f;
    reveal._timeBetweenTweens = 0.2f;
    reveal._heroicResolutionEndYPos = -10.0f;
    reveal._rewardListYPos = -60.0f;
    // The same node as _rewardParent, so the rewards' container is also the group that moves, and
    // _rewardListYPos applies to the list inside the panel.
    reveal._moveGroup = TransformAt(cell, "Panel/Rewards");
    reveal._audioPlayer = &cell.AddComponent<Cinematics::Audio::PlayerAudioActionHandler>();
    AddTweenControl(cell, "HeroicReward");
}

void AddNoMainReward(Engine::GameObject& cell)
{
    auto& layout = cell.AddComponent<Tweens::NonMainRewardPosSequence>();
    // Result, list and stars each get a second node that marks the alternative place; the rays
    // come as a simple and a scaled node. No durations are set here.
    layout._scaledResultTextParent = TransformAt(cell, "Result");
    layout._rewardList = TransformAt(cell, "List");
    layout._starList = TransformAt(cell, "Stars");
    layout._resultTextSecondaryPos = TransformAt(cell, "ResultSecondary");
    layout._rewardListSecondaryPos = TransformAt(cell, "ListSecondary");
    layout._starListSecondaryPos = TransformAt(cell, "StarsSecondary");
    layout._raysVFXSimple = At(cell, "RaysSimple");
    layout._raysVFXScaled = At(cell, "RaysScaled");
    layout._rewardTextPlate = At(cell, "Plate");
    AddTweenControl(cell, "NoMainReward");
}

void AddShotsPanel(Engine::GameObject& cell)
{
    auto& panel = cell.AddComponent<Tweens::RiftRescueShotsPanelSequence>();
    // Both ends are passed as nodes, not as transforms as in the cells above.
    panel._tweenObj = At(cell, "Panel");
    panel._tweenTarget = At(cell, "PanelTarget");
    panel._duration = 0.5f;
    AddTweenControl(cell, "ShotsPanel");
}

using AddCell = void (*)(Engine::GameObject& cell);

// Name is both the node's path under the grid and the key of the row. The builder repeats it for
// the control's id, so the two have to be changed together.
struct CellBuilder
{
    const char* Name;
    AddCell Add;
};

// Has 27 rows: the 26 names of kTweens and the pedestal. A cell needs a row here, a name in the
// controller and a node in the layout; the order here decides when controls are added, not when
// sequences start.
constexpr CellBuilder kCells[] = {
    {"FillScale", &AddFillScale},
    {"Gradient", &AddGradient},
    {"ScaleTo", &AddScaleTo},
    {"ListScroll", &AddListScroll},
    {"SlideIn", &AddSlideIn},
    {"Fader", &AddFader},
    {"Alpha", &AddAlpha},
    {"AlphaFade", &AddAlphaFade},
    {"HomeFlyIn", &AddHomeFlyIn},
    {"MessagePanel", &AddMessagePanel},
    {"MessageDetail", &AddMessageDetail},
    {"Highlight", &AddHighlight},
    {"CrimeFrame", &AddCrimeFrame},
    {"Pedestal", &AddPedestal},
    {"ScrollBack",
     [](Engine::GameObject& cell)
     {
         // The lambda supplies the name that AddHeroScroll needs beyond the cell. It captures
         // nothing, so it converts to the plain function pointer of AddCell.
         AddHeroScroll<Tweens::IncidentCharacterScrollBackSequence>(cell, "ScrollBack");
     }},
    {"ScrollForward",
     [](Engine::GameObject& cell)
     {
         AddHeroScroll<Tweens::IncidentCharacterScrollForwardSequence>(cell, "ScrollForward");
     }},
    {"HeroModel", &AddHeroModel},
    {"HeroStats", &AddHeroStats},
    {"PlayerLevel", &AddPlayerLevel},
    {"Unlock", &AddUnlock},
    {"ToRoster", &AddToRoster},
    {"PopupParts", &AddPopupParts},
    {"Pulse", &AddPulse},
    {"SimpleReward", &AddSimpleReward},
    {"HeroicReward", &AddHeroicReward},
    {"NoMainReward", &AddNoMainReward},
    {"ShotsPanel", &AddShotsPanel},
};

} // namespace

// Takes the node that kPedestalCell is relative to and does nothing if the sequence is not found
// there. AddControls must have run before, since it adds the sequence and its target list.
void ControlsSequencesScene::BuildPedestal(Engine::GameObject& document)
{
    if (auto* pedestal = Engine::LayoutPaths::Find<Tweens::DynamicPedestalSequence>(document, kPedestalCell))
        (void)pedestal->BuildSequence();
}

void ControlsSequencesScene::AddControls(Engine::GameObject& document)
{
    Engine::GameObject* grid = At(document, kGrid);
    if (grid == nullptr)
        return;
    // A row whose node is missing is passed over, so a layout with fewer cells still gets controls
    // for the rest.
    for (const CellBuilder& cell : kCells)
        if (Engine::GameObject* node = At(*grid, cell.Name))
            cell.Add(*node);
}

// Only registers the scene with AddControls as its callback, so it belongs before the screen is
// pushed.
void ControlsSequencesScene::Register(Engine::Runtime& runtime)
{
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
