/*
 * Puts view controls on the nodes of a layout and gives each one the id its controller's elements
 * are bound by. The methods that place a control go through Add, which looks the node up with
 * Node, attaches the control and names it with IdOf; those that need more then finish the control
 * Add returns. A path without a node ends in null there, so the result must be tested before it is
 * used.
 */
#include "activities/ActivityDocument.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "map/screens/views/MapScreensView.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"

namespace Ruvadi::Activities
{
namespace
{

namespace Controls = UI::Controls;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.activity_views", Core::LogLevel::Warning);
    return s_log;
}

template <typename Control> Control* Add(const ActivityDocument& document, std::string_view path)
{
    Engine::GameObject* node = document.Node(path);
    if (node == nullptr)
        return nullptr;
    auto& control = node->AddComponent<Control>();
    control.SetId(document.IdOf(*node));
    return &control;
}

} // namespace

Engine::GameObject* ActivityDocument::Node(std::string_view path) const
{
    if (path == ".")
        return &m_root;
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(m_root, path);
    if (node == nullptr)
        Log().Error("{0}: the document has no node {1}", m_key, path);
    return node;
}

std::string ActivityDocument::IdOf(const Engine::GameObject& node) const
{
    // Only the node's own name counts, not its path: "a/title" and "b/title" under controller
    // "quest" both become "quest.title", so the nodes bound for one controller need distinct
    // names.
    return std::string(m_controllerId) + "." + node.Name();
}

void ActivityDocument::Rect(std::string_view path) const
{
    (void)Add<Controls::RectUIControl>(*this, path);
}

void ActivityDocument::Image(std::string_view path) const
{
    (void)Add<Controls::BasicImageUIControl>(*this, path);
}

void ActivityDocument::AuthoredImage(std::string_view path) const
{
    if (auto* image = Add<Controls::BasicImageUIControl>(*this, path))
        image->TakeOverAuthoredImage();
}

void ActivityDocument::KeyText(std::string_view path) const
{
    if (auto* text = Add<Controls::BasicTextUIControl>(*this, path))
        text->Owner().AddComponent<UI::Framework::Text::TextRider>();
}

void ActivityDocument::Button(std::string_view path) const
{
    auto* button = Add<Controls::BasicButtonUIControl>(*this, path);
    if (button == nullptr)
        return;
    // A press is shown on the image of the button's own node. The label below is optional: without
    // a child named Label no rider is added.
    button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
    if (Engine::Transform* label = button->Owner().GetTransform().Find("Label"))
        label->Owner().AddComponent<UI::Framework::Text::TextRider>();
}

void ActivityDocument::RewardList(std::string_view path) const
{
    if (auto* list = Add<Controls::NonScrollingListUIControl>(*this, path))
    {
        // Row ids continue the list's id with this prefix and must match the ids the controller
        // gives its rows, such as "qg_list_reward_preview.sub_0".
        list->SetSubControllerPrefix("sub_");
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(Map::Screens::MapScreensView::RewardRowTemplate(m_root.GetRuntime()));
    }
}

void ActivityDocument::TransitionAnimator(std::string_view elementId, std::string_view opened,
                                          std::string_view hidden) const
{
    Map::Screens::MapScreensView::AddTransitionAnimator(m_root, opened, hidden);
    // Add first names the control after the root node; this second SetId replaces that, because
    // the controller knows the element by elementId.
    if (auto* animator = Add<Controls::AnimatorUIControl>(*this, "."))
        animator->SetId(std::string(m_controllerId) + "." + std::string(elementId));
}

} // namespace Ruvadi::Activities
