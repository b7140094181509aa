/*
 * Turns the loaded popup document into a working view: it puts controls on the document's nodes
 * under the controller's id and builds the animators in code. The controller's bool parameters
 * drive everything. The screen animator picks an intro from them and sends notifications at set
 * points of it, while the widget animators answer their own parameters by switching objects on and
 * off as states are entered. Bind is the single entry and calls the helpers above it; an animator
 * whose node is absent from the document is passed over.
 */
#include "ui/screens/templates/CharacterEventPopupView.h"

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/ui/AudioUIControl.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/tween/IStateBehaviour.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CameraUIControl.h"
#include "ui/controls/ModelStandInUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/CharacterEventPopupController.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Controls = UI::Controls;
using Controller = CharacterEventPopupController;
using Engine::AnimatorConditionMode;
using Notify = Controls::AnimatorUIControlNotificationType;

// Sets objects active or inactive when its state is entered: how a widget's content follows its animator.
class ActivateOnEnter final : public Engine::IStateBehaviour
{
public:
    // Null objects are dropped here, so a node absent from the document costs only its own switch
    // and OnStateEnter can use each pointer without a check.
    explicit ActivateOnEnter(std::vector<std::pair<Engine::GameObject*, bool>> targets)
    {
        for (auto& [object, active] : targets)
            if (object != nullptr)
                m_targets.emplace_back(object, active);
    }
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&) override
    {
        for (auto& [object, active] : m_targets)
            object->SetActive(active);
    }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}

private:
    // Objects of the same document as the animator that holds the behaviour: they go together with the template.
    std::vector<std::pair<Engine::GameObject*, bool>> m_targets;
};

// Conditions name a parameter by its hash, while AddAnimator declares it by its name. Both must
// start from the same constant, or the condition would look at a parameter that was never
// declared.
int Hash(const char* name)
{
    return Engine::Animator::StringToHash(name);
}

// Declares each given parameter as a bool and adds the control under the element's name, but no
// states: those are the caller's work. Returns null when the document has no such node, and
// callers must then stop.
Engine::Animator* AddAnimator(const PopupDocument& popup, std::string_view path, const char* element,
                              std::initializer_list<const char*> parameters)
{
    Engine::GameObject* node = popup.Node(path);
    if (node == nullptr)
        return nullptr;
    auto& animator = node->AddComponent<Engine::Animator>();
    for (const char* parameter : parameters)
        animator.AddParameter(parameter, Engine::AnimatorParameterType::Bool);
    popup.Add<Controls::AnimatorUIControl>(path, Controller::ControllerID, element);
    return &animator;
}

// For NormalizedTime the point is a fraction of the state's length, not seconds. The EnterState
// notes leave it at 0.
void Note(Engine::Animator& animator, int state, const char* id, Notify type, float point = 0.0f)
{
    animator.AddBehaviour(state, std::make_shared<Controls::NotifyAnimatorUIControl>(id, type, point));
}

// Hidden, then shown while "Visible" is set (and, for the level change, raised once "LevelUp" is set).
void AddWidget(const PopupDocument& popup, std::string_view path, const char* element,
               std::initializer_list<const char*> parameters, Engine::GameObject* content,
               std::vector<std::pair<Engine::GameObject*, bool>> onRaise = {}, const char* raiseParameter = nullptr,
               AnimatorConditionMode raiseMode = AnimatorConditionMode::If)
{
    // The animator's node must lie above the content it switches. Each caller passes a path whose
    // content is a child of it, so hiding the content leaves the animator's own object active and
    // able to show it again.
    Engine::Animator* animator = AddAnimator(popup, path, element, parameters);
    if (animator == nullptr)
        return;
    const int visible = Hash(Controller::kVisible);
    const int hidden = animator->AddState("Hidden", 1.0f, true);
    const int shown = animator->AddState("Shown", 1.0f, true);
    animator->AddBehaviour(hidden, std::make_shared<ActivateOnEnter>(std::vector{std::pair{content, false}}));
    animator->AddBehaviour(shown, std::make_shared<ActivateOnEnter>(std::vector{std::pair{content, true}}));
    // One bool drives both directions: setting it shows the content and clearing it hides it
    // again.
    animator->AddTransition(hidden, shown, {{visible, AnimatorConditionMode::If, 0}});
    animator->AddTransition(shown, hidden, {{visible, AnimatorConditionMode::IfNot, 0}});
    if (raiseParameter == nullptr)
        return;
    const int raised = animator->AddState("Raised", 1.0f, true);
    auto raise = onRaise;
    // Raised is reached only from Shown, where the content is already active; setting it again
    // keeps the state complete by itself.
    raise.emplace_back(content, true);
    animator->AddBehaviour(raised, std::make_shared<ActivateOnEnter>(std::move(raise)));
    // The opposite of each raise target, applied in both Hidden and Shown, so that a widget shown
    // a second time does not start out raised. For the lock, raising gives locked_label false and
    // unlocked_label true; lowering gives locked_label true and unlocked_label false.
    std::vector<std::pair<Engine::GameObject*, bool>> lower;
    for (const auto& [object, active] : onRaise)
        lower.emplace_back(object, !active);
    // Hidden and Shown now hold two behaviours each, one for the content and one for the raise
    // targets. The list is copied here because the next line moves it away.
    animator->AddBehaviour(hidden, std::make_shared<ActivateOnEnter>(lower));
    animator->AddBehaviour(shown, std::make_shared<ActivateOnEnter>(std::move(lower)));
    // The condition is a level, not an event: if it already holds when Shown is entered, the
    // widget goes on to Raised. With IfNot the parameter therefore has to be set before the widget
    // is shown for the lowered look to stay.
    animator->AddTransition(shown, raised, {{Hash(raiseParameter), raiseMode, 0}});
    // Raised leads only to Hidden, so turning the raise parameter back while raised changes
    // nothing until the widget has been hidden and shown again.
    animator->AddTransition(raised, hidden, {{visible, AnimatorConditionMode::IfNot, 0}});
}

void AddScreenAnimator(const PopupDocument& popup)
{
    using View = CharacterEventPopupView;
    Engine::Animator* animator = AddAnimator(popup, "root", "screen_animator",
                                             {Controller::kVisible, Controller::kLevelUp, Controller::kUnlock});
    if (animator == nullptr)
        return;
    const int visible = Hash(Controller::kVisible);
    const int levelUp = Hash(Controller::kLevelUp);
    const int unlock = Hash(Controller::kUnlock);
    const int hidden = animator->AddState("Hidden", 1.0f, true);
    const int introLevel = animator->AddState("IntroLevel", View::kIntroSeconds, false);
    const int introUnlock = animator->AddState("IntroUnlock", View::kIntroSeconds, false);
    const int hiding = animator->AddState("Hiding", View::kHideSeconds, false);

    // In an intro of 0.6 s the points fall at 0.2 * 0.6 = 0.12 s for the badge, 0.27 s for the
    // widget and 0.45 s for the raise. They must keep rising, as the raise needs a widget that is
    // already shown.
    Note(*animator, introLevel, Controller::kShowCharacterBadge, Notify::NormalizedTime, View::kBadgeAt);
    Note(*animator, introLevel, Controller::kShowLevelChangeWidget, Notify::NormalizedTime, View::kWidgetAt);
    Note(*animator, introLevel, Controller::kLevelChangeWidgetLevelUp, Notify::NormalizedTime, View::kRaiseAt);
    Note(*animator, introUnlock, Controller::kShowCharacterBadge, Notify::NormalizedTime, View::kBadgeAt);
    Note(*animator, introUnlock, Controller::kShowLockWidget, Notify::NormalizedTime, View::kWidgetAt);
    Note(*animator, introUnlock, Controller::kLockWidgetUnlock, Notify::NormalizedTime, View::kRaiseAt);
    // Both intros lead to this one state, which does not know which of them ran, so it sends the
    // hide for the level widget and the lock widget alike.
    Note(*animator, hiding, Controller::kHideCharacterBadge, Notify::EnterState);
    Note(*animator, hiding, Controller::kHideLevelChangeWidget, Notify::EnterState);
    Note(*animator, hiding, Controller::kHideLockWidget, Notify::EnterState);
    // Once per hide, at its end (or at its exit, should a new popup cut it short).
    Note(*animator, hiding, Controller::kPopupHidden, Notify::NormalizedTime, 0.99f);

    // Hiding has no transition back to Hidden: after the first popup the animator rests in Hiding.
    // Without it as a second starting point, no later popup would get an intro.
    for (const int from : {hidden, hiding})
    {
        // Visible alone starts nothing; LevelUp or Unlock must be set with it to choose the intro.
        animator->AddTransition(from, introLevel,
                                {{visible, AnimatorConditionMode::If, 0}, {levelUp, AnimatorConditionMode::If, 0}});
        animator->AddTransition(from, introUnlock,
                                {{visible, AnimatorConditionMode::If, 0}, {unlock, AnimatorConditionMode::If, 0}});
    }
    // This is the intro's only way out, so the state holds past its 0.6 s for as long as Visible
    // stays set, and clearing Visible during the intro leads to Hiding too.
    animator->AddTransition(introLevel, hiding, {{visible, AnimatorConditionMode::IfNot, 0}});
    animator->AddTransition(introUnlock, hiding, {{visible, AnimatorConditionMode::IfNot, 0}});
}

void AddText(const PopupDocument& popup, std::string_view path, const char* element)
{
    // A node that already carries a rider keeps it and gets no second one.
    if (Engine::GameObject* node = popup.Node(path))
        if (node->GetComponent<Framework::Text::TextRider>() == nullptr)
            node->AddComponent<Framework::Text::TextRider>();
    popup.Add<Controls::BasicTextUIControl>(path, Controller::ControllerID, element);
}

// Each popup type plays its own sound event.
std::vector<Cinematics::Audio::AudioUIControl::AudioEvent> AudioEvents()
{
    // Each kind is the key of its event and also the tail of the sound's name: "CharacterRankUp"
    // gives "Play_Popup_CharacterRankUp". A new popup type needs its kind added here to have a
    // sound.
    std::vector<Cinematics::Audio::AudioUIControl::AudioEvent> events;
    for (const char* kind : {"PlayerLevelUp", "CharacterLevelUp", "CharacterUnlock", "CharacterRankUp"})
    {
        auto list = std::make_shared<Cinematics::Audio::AudioActionList>();
        list->audioActions.emplace_back(
            Cinematics::Audio::AudioEventActionContext::Named(std::string("Play_Popup_") + kind));
        events.emplace_back(kind, std::move(list));
    }
    return events;
}

} // namespace

// The paths must match the layout document and the element names must match what the controller
// asks for; a change to either has to be made on both sides.
void CharacterEventPopupView::Bind(PopupDocument& popup)
{
    const std::string_view id = Controller::ControllerID;
    const std::string panel = "root/Panel";
    popup.Add<Controls::RectUIControl>("root", id, "root");
    AddScreenAnimator(popup);

    AddText(popup, panel + "/news_flash_label", "news_flash_label");
    popup.Add<Controls::BasicImageUIControl>(panel + "/model_view/faction_icon", id, "faction_icon");
    popup.Add<Controls::BasicImageUIControl>(panel + "/model_view/player_icon", id, "player_icon");
    popup.Add<Controls::ModelStandInUIControl>(panel + "/model_view/character_model", id, "character_model");
    popup.Add<Controls::ModelStandInUIControl>(panel + "/model_view/avatar_model", id, "avatar_model");
    // The camera component comes first and its control follows on the same node; without the node
    // neither is added.
    if (Engine::GameObject* node = popup.Node(panel + "/model_view/character_camera"))
    {
        auto& camera = node->AddComponent<Engine::Camera>();
        camera.Orthographic = true;
        camera.Depth = -10; // below the canvas, which covers the screen
        popup.Add<Controls::CameraUIControl>(panel + "/model_view/character_camera", id, "character_camera");
    }

    const std::string badge = panel + "/character_badge";
    AddText(popup, badge + "/badge_content/primary_name", "primary_name");
    AddText(popup, badge + "/badge_content/secondary_name", "secondary_name");
    AddWidget(popup, badge, "character_badge_animator", {Controller::kVisible, Controller::kSecondaryName},
              popup.Node(badge + "/badge_content"));

    const std::string levels = panel + "/level_change_rect";
    popup.Add<Controls::RectUIControl>(levels, id, "level_change_rect");
    const std::string levelContent = levels + "/level_change/level_change_content";
    AddText(popup, levelContent + "/event_type_label", "event_type_label");
    AddText(popup, levelContent + "/levels/level_from", "level_from");
    AddText(popup, levelContent + "/levels/level_to", "level_to");
    AddWidget(popup, levels + "/level_change", "level_change_animator", {Controller::kVisible, Controller::kLevelUp},
              popup.Node(levelContent));

    const std::string lock = panel + "/lock_widget_rect";
    popup.Add<Controls::RectUIControl>(lock, id, "lock_widget_rect");
    const std::string lockContent = lock + "/lock_widget/lock_widget_content";
    // The lock is raised by clearing Locked, hence IfNot. Set Locked and Visible and locked_label
    // shows; clear Locked and Raised swaps it for unlocked_label.
    AddWidget(popup, lock + "/lock_widget", "lock_widget_animator", {Controller::kVisible, Controller::kLocked},
              popup.Node(lockContent),
              {{popup.Node(lockContent + "/locked_label"), false}, {popup.Node(lockContent + "/unlocked_label"), true}},
              Controller::kLocked, AnimatorConditionMode::IfNot);

    AddText(popup, panel + "/debug_text", "debug_text");
    // The path ends in the shared constant, so the layout's button object must bear exactly that
    // name.
    popup.AddButton(panel + "/" + kCharacterEventCloseObject, id, "close");
    if (auto* audio = popup.Add<Cinematics::Audio::AudioUIControl>("root/audio_controller", id, "audio_controller"))
        audio->SetAudioEvents(AudioEvents());
}

} // namespace Ruvadi::UI::Screens
