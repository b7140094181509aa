/*
 * Adds to the laid-out document the components that make it work. Each helper finds its node by a
 * name taken from the controller, adds the engine part and then the control that wraps it, and
 * gives the control the id that FullId builds from that same name. The id is what ties a control
 * to the controller's element, so a node's name, the element's name and the id have to change
 * together. A node that is not in the document is skipped, and the other controls are still added.
 */
#include "samples/ControlsPagesScene.h"

#include "engine/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "samples/ControlsPagesController.h"
#include "samples/ControlsSampleScene.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/CountDownTimerUIControl.h"
#include "ui/controls/DraggingBehavior.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/PrefabLoaderUIControl.h"
#include "ui/controls/SliderUIControl.h"
#include "ui/controls/TabView.h"
#include "ui/controls/TabViewUIControl.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Controls = UI::Controls;

void AddTabs(Engine::GameObject& document)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsPagesController::kTabs);
    if (node == nullptr)
        return;
    auto& tabs = node->AddComponent<Controls::TabView>();
    // The viewport and content are looked up below the tab node itself, and the results are passed
    // on without a check, so the document has to keep these paths.
    tabs.SetViewport(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "Viewport"));
    tabs.SetContent(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "Viewport/Content"));
    tabs.SetSnapTime(ControlsPagesScene::kSnapTime);
    tabs.SetMaxPagesPerSwipe(ControlsPagesScene::kMaxPagesPerSwipe);
    auto& control = node->AddComponent<Controls::TabViewUIControl>();
    control.SetTabView(&tabs);
    control.SetId(ControlsPagesController::FullId(ControlsPagesController::kTabs));
}

void AddVolume(Engine::GameObject& document)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsPagesController::kVolume);
    if (node == nullptr)
        return;
    auto& slider = node->AddComponent<Engine::Slider>();
    slider.SetWholeNumbers(true);
    // The fill is found below the slider's node, but the buttons and the value label are looked up
    // from the document's root because they are not children of the slider. The range is not set
    // here: the controller gives its element 0 to 10.
    slider.SetFillRect(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "FillArea/Fill"));
    auto& control = node->AddComponent<Controls::SliderUIControl>();
    control.SetButtons(Engine::LayoutPaths::Find<Engine::Button>(document, "Plus"),
                       Engine::LayoutPaths::Find<Engine::Button>(document, "Minus"));
    control.SetLabel(Engine::LayoutPaths::Find<Engine::Text>(document, "VolumeValue"));
    control.SetId(ControlsPagesController::FullId(ControlsPagesController::kVolume));
}

// Serves both count-downs: `name` is the node's path and also the last part of the control's id.
// Their end times come from the controller.
void AddCountDown(Engine::GameObject& document, const char* name)
{
    if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, name))
        node->AddComponent<Controls::CountDownTimerUIControl>().SetId(ControlsPagesController::FullId(name));
}

// Writes the state's name into the node's text when the state is entered.
class StateName final : public Engine::IStateBehaviour
{
public:
    // The text is held weakly because the animator's behaviours may outlive it; OnStateEnter then
    // finds null and writes nothing. Update and exit can stay empty, since the next state's entry
    // overwrites the name.
    StateName(Engine::Text* text, std::string name) : m_text(Engine::MakeWeakRef(text)), m_name(std::move(name)) {}
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&) override
    {
        if (Engine::Text* text = m_text.Get())
            text->SetText(m_name);
    }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}

private:
    Engine::WeakRef<Engine::Text> m_text;
    std::string m_name;
};

void AddAnimator(Engine::GameObject& document)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsPagesController::kAnimator);
    if (node == nullptr)
        return;
    auto& animator = node->AddComponent<Engine::Animator>();
    (void)animator.AddParameter(ControlsPagesController::kVisibility, Engine::AnimatorParameterType::Bool);
    // The states come first because the transition and the behaviours refer to them by the
    // returned numbers. The only transition leads from hidden to shown, so clearing the bool later
    // does not bring the hidden state back.
    const int hidden = animator.AddState(ControlsPagesScene::kHiddenState, ControlsPagesScene::kStateSeconds, true);
    // This state lasts 1 second and the notifier's point is 0.5, so the controller is notified
    // half a second after entry, about 20 frames at the sample's default of 0.025 seconds.
    const int shown = animator.AddState(ControlsPagesScene::kShownState, ControlsPagesScene::kStateSeconds, false);
    (void)animator.AddTransition(
        hidden, shown,
        {Engine::AnimatorCondition{Engine::Animator::StringToHash(ControlsPagesController::kVisibility),
                                   Engine::AnimatorConditionMode::If, 0.0f}});
    (void)animator.AddBehaviour(shown, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                           ControlsPagesController::kHalfwayNotification,
                                           Controls::AnimatorUIControlNotificationType::NormalizedTime,
                                           ControlsPagesScene::kNotifierPoint));
    // Both states write into this one text, which sits on the same node as the animator.
    auto* text = node->GetComponent<Engine::Text>();
    (void)animator.AddBehaviour(hidden, std::make_shared<StateName>(text, ControlsPagesScene::kHiddenState));
    (void)animator.AddBehaviour(shown, std::make_shared<StateName>(text, ControlsPagesScene::kShownState));
    auto& control = node->AddComponent<Controls::AnimatorUIControl>();
    control.SetAnimator(&animator);
    control.SetId(ControlsPagesController::FullId(ControlsPagesController::kAnimator));
}

} // namespace

void ControlsPagesScene::AddControls(Engine::GameObject& document)
{
    AddTabs(document);
    AddVolume(document);
    AddCountDown(document, ControlsPagesController::kTimer);
    AddCountDown(document, ControlsPagesController::kSoon);
    AddAnimator(document);
    if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsPagesController::kPanel))
        node->AddComponent<Controls::PrefabLoaderUIControl>().SetId(
            ControlsPagesController::FullId(ControlsPagesController::kPanel));
    // This one goes on the document's root and has no id, as no element of the controller belongs
    // to it.
    document.AddComponent<Controls::DraggingBehavior>();
}

void ControlsPagesScene::Register(Engine::Runtime& runtime)
{
    // Only hands AddControls over as the builder's last step; no control is made until the scene
    // is built.
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
