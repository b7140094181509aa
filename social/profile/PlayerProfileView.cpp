/*
 * Turns the laid-out document of the profile screen into a working one by putting controls on its
 * nodes, each under the id of the controller and element it serves. Plain controls come from the
 * table kBound; the preset list, the experience slider and the transition animator need more setup
 * and have functions of their own. Bind runs all of these and then the avatar editor's binding,
 * carrying on past a missing node and reporting at the end whether everything was found. The
 * animator built here answers the triggers that PlayerProfileScreenController sets and sends back
 * the notification on which it pops the screen.
 */
#include "social/profile/PlayerProfileView.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "social/profile/AvatarEditorView.h"
#include "social/profile/HeroProfileController.h"
#include "social/profile/PlayerProfileAliasController.h"
#include "social/profile/PlayerProfileCodenameController.h"
#include "social/profile/PlayerProfilePresetController.h"
#include "social/profile/PlayerProfileScreenController.h"
#include "social/profile/ProfilePictureController.h"
#include "social/profile/ProfileRowControls.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextInputUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/SliderUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <array>
#include <memory>
#include <string>

namespace Ruvadi::Social::Profile
{
namespace
{

using UI::Screens::PopupDocument;
namespace Controls = UI::Controls;

// Chooses the control that Add puts on a node. A new kind needs a case there too, or its rows
// count as not bound.
enum class Kind
{
    Text,
    Button,
    Rect,
    Image,
    Input,
};

// One row of the table: the node to look for and the element it becomes. Path is a place in the
// document, while Controller and Element form the id, so the two can differ: the node
// "_codename_edit_input_background" carries the element "codename_edit_input".
struct Bound
{
    Kind What;
    const char* Path;
    const char* Controller;
    const char* Element;
};

// Taken from the controllers themselves, so a changed controller id carries over to the rows
// below.
constexpr const char* kHero = HeroProfileController::ControllerId;
constexpr const char* kAlias = PlayerProfileAliasController::ControllerId;
constexpr const char* kCodename = PlayerProfileCodenameController::ControllerId;
constexpr const char* kPreset = PlayerProfilePresetController::ControllerId;
constexpr const char* kPicture = ProfilePictureController::ControllerId;

// Paths start at the document's "PlayerProfile" node and must match the layout exactly, since a
// path that isn't found makes Bind return false. The controller follows the element's owner and
// not its place: btn_preset sits among the hero profile's buttons but belongs to the preset
// controller.
constexpr std::array kBound{
    // The hero profile.
    Bound{Kind::Button, "PlayerProfile/HeroProfile/Header/close_player_profile", kHero, "close_player_profile"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/Header/Names/player_alias_text", kHero, "player_alias_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/Header/Names/player_codename_text", kHero, "player_codename_text"},
    Bound{Kind::Button, "PlayerProfile/HeroProfile/Header/settings_button", kHero, "settings_button"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/PictureRow/LevelColumn/player_level_text", kHero, "player_level_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/PictureRow/LevelColumn/player_xp_text", kHero, "player_xp_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/CombatGrid/Attack/player_attack_text", kHero, "player_attack_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/CombatGrid/Defense/player_defense_text", kHero, "player_defense_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/CombatGrid/Health/player_hp_text", kHero, "player_hp_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/CombatGrid/Shield/player_armor_text", kHero, "player_armor_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/CombatGrid/Coins/player_coins_text", kHero, "player_coins_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/CombatGrid/Threads/player_threads_text", kHero, "player_threads_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/AttributeGrid/Might/player_might_text", kHero, "player_might_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/AttributeGrid/Durability/player_durability_text", kHero,
          "player_durability_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/AttributeGrid/Perception/player_perception_text", kHero,
          "player_perception_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/AttributeGrid/Agility/player_agility_text", kHero,
          "player_agility_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/AttributeGrid/Genius/player_genius_text", kHero, "player_genius_text"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/AttributeGrid/Charisma/player_charisma_text", kHero,
          "player_charisma_text"},
    Bound{Kind::Button, "PlayerProfile/HeroProfile/Buttons/customize_avatar", kHero, "customize_avatar"},
    Bound{Kind::Rect, "PlayerProfile/HeroProfile/Buttons/customize_avatar/customize_badge", kHero, "customize_badge"},
    // The picture.
    Bound{Kind::Image, "PlayerProfile/HeroProfile/PictureRow/PictureFrame/pic", kPicture, "pic"},
    // The code-name panel and its edit panel.
    Bound{Kind::Rect, "PlayerProfile/HeroProfile/codename_rect", kCodename, "codename_rect"},
    Bound{Kind::Image, "PlayerProfile/HeroProfile/codename_rect/codename_background", kCodename, "codename_background"},
    Bound{Kind::Text, "PlayerProfile/HeroProfile/codename_rect/codename_text", kCodename, "codename_text"},
    Bound{Kind::Button, "PlayerProfile/HeroProfile/codename_rect/codename_button", kCodename, "codename_button"},
    Bound{Kind::Rect, "PlayerProfile/codename_edit_rect", kCodename, "codename_edit_rect"},
    Bound{Kind::Image, "PlayerProfile/codename_edit_rect/codename_edit_background", kCodename,
          "codename_edit_background"},
    Bound{Kind::Input, "PlayerProfile/codename_edit_rect/codename_edit_background/_codename_edit_input_background",
          kCodename, "codename_edit_input"},
    Bound{Kind::Text, "PlayerProfile/codename_edit_rect/codename_edit_background/codename_edit_text_message", kCodename,
          "codename_edit_text_message"},
    Bound{Kind::Button, "PlayerProfile/codename_edit_rect/codename_edit_background/Buttons/codename_edit_cancel_button",
          kCodename, "codename_edit_cancel_button"},
    Bound{Kind::Button,
          "PlayerProfile/codename_edit_rect/codename_edit_background/Buttons/codename_edit_approve_button", kCodename,
          "codename_edit_approve_button"},
    // The alias panel of the editor state.
    Bound{Kind::Rect, "PlayerProfile/AvatarState/AliasPanel/alias_rect", kAlias, "alias_rect"},
    Bound{Kind::Image, "PlayerProfile/AvatarState/AliasPanel/alias_rect/alias_background", kAlias, "alias_background"},
    Bound{Kind::Text, "PlayerProfile/AvatarState/AliasPanel/alias_rect/alias_text", kAlias, "alias_text"},
    Bound{Kind::Button, "PlayerProfile/AvatarState/AliasPanel/alias_rect/alias_button", kAlias, "alias_button"},
    Bound{Kind::Text, "PlayerProfile/AvatarState/AliasPanel/alias_edit_text_message", kAlias,
          "alias_edit_text_message"},
    // The preset window.
    Bound{Kind::Button, "PlayerProfile/HeroProfile/Buttons/btn_preset", kPreset, "btn_preset"},
    Bound{Kind::Rect, "PlayerProfile/rect_window", kPreset, "rect_window"},
    Bound{Kind::Button, "PlayerProfile/rect_window/btn_background", kPreset, "btn_background"},
    Bound{Kind::Button, "PlayerProfile/rect_window/Panel/btn_back", kPreset, "btn_back"},
};

// The image control is itself the node's picture: it takes the tint the document gave the node's own image, which
// then draws no more.
bool AddImage(const PopupDocument& document, const Bound& row)
{
    Engine::GameObject* node = document.Node(row.Path);
    if (node == nullptr)
        return false;
    // Looked up before the control is added, so what is found here is the image the document gave
    // the node.
    auto* authored = node->GetComponent<Engine::Image>();
    auto& control = node->AddComponent<Controls::BasicImageUIControl>();
    control.SetId(PopupDocument::ElementId(row.Controller, row.Element));
    // The picture takes no pointer hits, so it doesn't catch presses meant for something else.
    control.SetRaycastTarget(false);
    // A node without an image of its own is still bound; its control then keeps its default tint.
    if (authored != nullptr)
    {
        // The tint is copied and then the document's image is switched off; with both drawing, the
        // node would show two pictures on top of each other.
        control.SetColor(authored->Color());
        authored->SetEnabled(false);
    }
    return true;
}

// Gives false when the row's control could not be added, which Bind gathers into its result.
// Buttons and images have their own way of being added, the other kinds go straight through the
// document's Add.
bool Add(const PopupDocument& document, const Bound& row)
{
    switch (row.What)
    {
    case Kind::Text:
        return document.Add<Controls::BasicTextUIControl>(row.Path, row.Controller, row.Element) != nullptr;
    case Kind::Button:
        return document.AddButton(row.Path, row.Controller, row.Element) != nullptr;
    case Kind::Rect:
        return document.Add<Controls::RectUIControl>(row.Path, row.Controller, row.Element) != nullptr;
    case Kind::Image:
        return AddImage(document, row);
    case Kind::Input:
        return document.Add<Controls::BasicTextInputUIControl>(row.Path, row.Controller, row.Element) != nullptr;
    }
    // Reached only by a value outside the enum, since each kind returns above.
    return false;
}

// A text that shows a text key reads it through the text tables: its rider comes before its control, which looks
// for it.
void AddTextRider(const PopupDocument& document, const std::string& path)
{
    // A node that already has a rider keeps that one. A missing node is passed over without a
    // report, because the same path is also a row of kBound and fails there.
    if (Engine::GameObject* node = document.Node(path);
        node != nullptr && node->GetComponent<UI::Framework::Text::TextRider>() == nullptr)
        node->AddComponent<UI::Framework::Text::TextRider>();
}

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.player_profile_view", Core::LogLevel::Error);
    return s_log;
}

// One slot's row: its frames, its button over the whole row and its text, which shows a text key.
void BindPresetRow(Engine::GameObject& row)
{
    using Sub = PlayerProfilePresetSubController;
    // The constants begin with the dot that joins them to the slot's id, and + 1 steps over it:
    // ".available" names the row's node "available". Using the sub-controller's constants keeps
    // the row's names in step with the ids it builds.
    for (const char* rect : {Sub::_availableId, Sub::_lockedId, Sub::_selectedId})
        ProfileRowControls::Add<Controls::RectUIControl>(row, rect + 1);
    ProfileRowControls::Button(row, Sub::_buttonId + 1);
    // The slot's text is a text key with a number in it, so it is bound as a key text and not as a
    // plain one.
    ProfileRowControls::KeyText(row, Sub::_slotTextId + 1);
}

// The preset window's list: one row document per slot the controller makes.
bool AddPresetRows(Engine::Runtime& runtime, const PopupDocument& document)
{
    // The list must know how its rows' ids begin after its own id. "list_preset" has 11
    // characters, so cutting 12 from "list_preset.preset_sub_" also drops the dot and leaves
    // "preset_sub_". The controller numbers its slots with the same constant, so row 0 and slot 0
    // meet at "list_preset.preset_sub_0".
    auto* list = document.Add<Controls::NonScrollingListUIControl>(PlayerProfileView::kPresetList, kPreset,
                                                                   PlayerProfilePresetController::_presetListId);
    if (list == nullptr)
        return false;
    std::string error;
    // BindPresetRow is passed along as the function that binds a row made from the document. On
    // failure the result is null and error holds the reason.
    auto rows = Engine::LayoutContent::Bound(runtime, PlayerProfileView::kPresetRowDocument, &BindPresetRow, &error);
    if (rows == nullptr)
    {
        // The list control stays on its node in this case but gets no content and no row layout.
        Log().Error("{0}: the preset window shows no slots", error);
        return false;
    }
    // "list_preset.preset_sub_N": the list's id, then the rows' prefix and number.
    list->SetSubControllerPrefix(
        std::string(PlayerProfilePresetController::_presetListSubId)
            .substr(std::string_view(PlayerProfilePresetController::_presetListId).size() + 1));
    // The list's own rectangle serves as the container of its rows.
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
    list->SetLayoutItem(std::move(rows));
    return true;
}

// The slider needs an engine slider with a fill as well as a control, so it isn't a row of kBound.
bool AddSlider(const PopupDocument& document)
{
    Engine::GameObject* node = document.Node("PlayerProfile/HeroProfile/PictureRow/LevelColumn/xp_slider");
    if (node == nullptr)
        return false;
    auto& slider = node->AddComponent<Engine::Slider>();
    // The bar only displays the experience; the player can't drag it.
    slider.SetInteractable(false);
    // The path is relative to the slider's node, unlike those in kBound, which start at the
    // document.
    slider.SetFillRect(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "FillArea/Fill"));
    auto& control = node->AddComponent<Controls::SliderUIControl>();
    // The element belongs to the hero profile's controller, which is why the id is built with
    // kHero.
    control.SetId(PopupDocument::ElementId(kHero, "xp_slider"));
    return true;
}

// Shows the panel of the state it is attached to and hides the other.
class ShowState final : public Engine::IStateBehaviour
{
public:
    // AddAnimator makes two of these with the panels swapped, one for each state of the profile.
    ShowState(Engine::GameObject* shown, Engine::GameObject* hidden) : m_shown(shown), m_hidden(hidden) {}
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&) override
    {
        // Hiding comes first, so the two panels are not active together during a switch.
        if (m_hidden != nullptr)
            m_hidden->SetActive(false);
        if (m_shown != nullptr)
            m_shown->SetActive(true);
    }
    // The work is done on entering, so a frame inside the state has nothing to add.
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}
    // Nothing is undone on leaving. The state "Hiding" has no ShowState, so the panel shown last
    // stays visible while the screen hides.
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}

private:
    // Nodes of the same document as the animator, which goes with them.
    Engine::GameObject* m_shown;
    Engine::GameObject* m_hidden;
};

// Steps the transition animator on game time each frame while the screen shows: no scene step reaches the
// animators of a screen's document.
class TransitionStep final : public Engine::Component
{
public:
    void Update() override
    {
        // The animator is looked up on the same node each frame, so no pointer to it has to be
        // kept. A disabled or inactive one is not advanced and stays where it was.
        if (Engine::Animator* animator = Owner().GetComponent<Engine::Animator>();
            animator != nullptr && animator->IsActiveAndEnabled())
            animator->Advance(GetRuntime().DeltaTime());
    }
};

// Builds the state machine in code: four states, three triggers, and the behaviours that switch
// the panels and announce the end of hiding. The screen controller drives it by trigger name
// alone, so the names must come from the constants and ToString it uses as well.
bool AddAnimator(const PopupDocument& document)
{
    Engine::GameObject* node = document.Node("PlayerProfile");
    Engine::GameObject* hero = document.Node(PlayerProfileView::kHeroPanel);
    Engine::GameObject* editor = document.Node(PlayerProfileView::kEditorPanel);
    // Checked before anything is added, so a document that lacks a panel doesn't end up with half
    // an animator.
    if (node == nullptr || hero == nullptr || editor == nullptr)
        return false;
    using Screen = PlayerProfileScreenController;
    auto& animator = node->AddComponent<Engine::Animator>();
    // Each name serves twice, as the trigger and as the state it leads to. SetScreenState hashes
    // the same ToString result, so the two sides agree.
    const std::string heroName(ToString(PlayerProfileScreenState::HeroProfile));
    const std::string editorName(ToString(PlayerProfileScreenState::PlayerProfileAvatar));
    for (const std::string& trigger : {heroName, editorName, std::string(Screen::kHideTrigger)})
        animator.AddParameter(trigger, Engine::AnimatorParameterType::Trigger);
    // Idle is where the machine rests before the first trigger. No transition leads back to it,
    // and it has no ShowState, so the panels stay as the document left them until a state is
    // entered.
    const int idle = animator.AddState("Idle", 1.0F, true);
    const int heroState = animator.AddState(heroName, 1.0F, true);
    const int editorState = animator.AddState(editorName, 1.0F, true);
    // The length of this state decides how long closing takes, because the screen is popped from
    // its notification.
    const int hiding = animator.AddState("Hiding", PlayerProfileView::kHideSeconds, false);
    animator.AddBehaviour(heroState, std::make_shared<ShowState>(hero, editor));
    animator.AddBehaviour(editorState, std::make_shared<ShowState>(editor, hero));
    // Builds the condition list of one transition: a single condition, met when the trigger of
    // that name is set.
    auto on = [](const std::string& trigger)
    {
        return std::vector<Engine::AnimatorCondition>{
            {Engine::Animator::StringToHash(trigger), Engine::AnimatorConditionMode::If, 0}};
    };
    // Every state can reach the hero, editor and hiding states, except that none leads to itself:
    // Idle gets three transitions and the others two each, nine in all. Those out of Hiding let
    // the machine return to a panel when a state is set again after the hide trigger.
    for (const int from : {idle, heroState, editorState, hiding})
    {
        if (from != heroState)
            animator.AddTransition(from, heroState, on(heroName));
        if (from != editorState)
            animator.AddTransition(from, editorState, on(editorName));
        if (from != hiding)
            animator.AddTransition(from, hiding, on(Screen::kHideTrigger));
    }
    // Sends "hidden" once 0.99 of the hiding state has passed, just before its end. The screen
    // controller listens for the same constant and pops the screen, so without this behaviour the
    // hide trigger would leave the screen open.
    animator.AddBehaviour(
        hiding, std::make_shared<Controls::NotifyAnimatorUIControl>(
                    Screen::kHiddenNotification, Controls::AnimatorUIControlNotificationType::NormalizedTime, 0.99F));
    // Without this component nothing would advance the animator: triggers would be set, but no
    // state would change and "hidden" would not be sent.
    node->AddComponent<TransitionStep>();
    auto& control = node->AddComponent<Controls::AnimatorUIControl>();
    control.SetAnimator(&animator);
    // Built from the same two constants the screen controller uses for its AnimatorElement, so the
    // element and this control share one id.
    control.SetId(PopupDocument::ElementId(Screen::ControllerId, Screen::kAnimatorId));
    return true;
}

} // namespace

// Returns the document even when Bind reports that something is missing, so the screen still
// appears with the controls that could be bound. The runtime isn't needed here, because Bind takes
// it from the root.
Engine::GameObject* PlayerProfileView::Build(Engine::Runtime& /*runtime*/, Engine::GameObject& document)
{
    (void)Bind(document);
    return &document;
}

// True only when every part was found. Call it once per document: most steps add components
// without looking for ones from an earlier call.
bool PlayerProfileView::Bind(Engine::GameObject& root)
{
    const PopupDocument document(root, kDocument);
    // In the lines below the call stands to the left of && on purpose. Written as whole &&
    // Add(...), the first failure would skip all later rows; this way each one is still tried and
    // a single failure keeps the result false.
    bool whole = true;
    // Must run before the loop, which puts the text control on this same node.
    AddTextRider(document, "PlayerProfile/AvatarState/AliasPanel/alias_edit_text_message");
    for (const Bound& row : kBound)
        whole = Add(document, row) && whole;
    whole = AddPresetRows(root.GetRuntime(), document) && whole;
    whole = AddSlider(document) && whole;
    whole = AddAnimator(document) && whole;
    // The avatar editor binds its own part in the same document, and a failure there counts
    // against the whole as well.
    whole = AvatarEditorView::Bind(document) && whole;
    return whole;
}

} // namespace Ruvadi::Social::Profile
