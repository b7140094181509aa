#include "activities/questgiver/QuestGiverView.h"

#include "activities/questgiver/QuestGiverController.h"
#include "boot/BuiltInScenes.h"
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

#include <string>

namespace Ruvadi::Activities::QuestGiver
{
namespace
{

namespace Controls = UI::Controls;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.quest_giver_view", Core::LogLevel::Warning);
    return s_log;
}

// Puts the controls of the offer on the nodes of its document.
class Binder
{
public:
    explicit Binder(Engine::GameObject& root) : m_root(root) {}

    template <typename Control> Control* Add(std::string_view path) const
    {
        Engine::GameObject* node = path == "." ? &m_root : Engine::LayoutPaths::FindObject(m_root, path);
        if (node == nullptr)
        {
            Log().Error("{0}: the document has no node {1}", QuestGiverView::kDocument, path);
            return nullptr;
        }
        auto& control = node->AddComponent<Control>();
        control.SetId(std::string(QuestGiverController::CONTROLLER_ID) + "." + node->Name());
        return &control;
    }
    // A text its controller fills with keys: the rider resolves them and shows any other text as it stands.
    void KeyText(std::string_view path) const
    {
        if (auto* text = Add<Controls::BasicTextUIControl>(path))
            text->Owner().AddComponent<UI::Framework::Text::TextRider>();
    }
    // A button whose label comes as a key too.
    void Button(std::string_view path) const
    {
        auto* button = Add<Controls::BasicButtonUIControl>(path);
        if (button == nullptr)
            return;
        button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
        if (Engine::Transform* label = button->Owner().GetTransform().Find("Label"))
            label->Owner().AddComponent<UI::Framework::Text::TextRider>();
    }

private:
    Engine::GameObject& m_root;
};

} // namespace

Engine::GameObject* QuestGiverView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* root = Boot::BuiltInScenes::BuildDocument(runtime, canvas, kDocument);
    if (root == nullptr)
        return nullptr;
    const Binder offer(*root);
    const std::string parent = "qg_rect_parent";
    const std::string panel = parent + "/Panel";
    const std::string preview = parent + "/qg_rect_reward_preview";
    for (const std::string& rect : {parent, panel + "/qg_rect_timer", preview})
        offer.Add<Controls::RectUIControl>(rect);
    offer.Add<Controls::BasicImageUIControl>(panel + "/Quest/qg_img_portrait");
    offer.Add<Controls::BasicImageUIControl>(panel + "/Quest/qg_img_quest_icon");
    for (const std::string& text : {panel + "/qg_txt_header_new_quest", panel + "/qg_txt_quest_header",
                                    panel + "/qg_txt_quest_body", panel + "/Rewards/qg_txt_header_rewards"})
        offer.KeyText(text);
    for (const std::string& button :
         {panel + "/Rewards/qg_btn_reward_preview", panel + "/Buttons/qg_btn_back", panel + "/Buttons/qg_btn_accept"})
        offer.Button(button);
    if (auto* list = offer.Add<Controls::NonScrollingListUIControl>(preview + "/Panel/qg_list_reward_preview"))
    {
        list->SetSubControllerPrefix("sub_");
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(Map::Screens::MapScreensView::RewardRowTemplate(runtime));
    }
    Map::Screens::MapScreensView::AddTransitionAnimator(*root, kShownNotification,
                                                        QuestGiverController::kHiddenNotification);
    if (auto* animator = offer.Add<Controls::AnimatorUIControl>("."))
        animator->SetId(std::string(QuestGiverController::CONTROLLER_ID) + ".qg_animator");
    return root;
}

} // namespace Ruvadi::Activities::QuestGiver
