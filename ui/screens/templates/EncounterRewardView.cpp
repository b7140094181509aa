/*
 * Equips the encounter reward popup with its controls, its two lists and its tweens. Controls of
 * the popup itself are bound under the controller's id, whereas those inside a list row are named
 * by element alone. Bind loads each row document once and gives the list a template; whenever the
 * template is instantiated, it builds a new row and runs StarControls or RowControls on it. The
 * tweens have no node in the document, so nodes are made for them in code, under the popup's root
 * or the row's root.
 */
#include "ui/screens/templates/EncounterRewardView.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/controls/tweens/TextIntIncrementTween.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/controls/tweens/WaitForTimeTweenSequence.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Tweens = Controls::Tweens;

// The controller's id, spelled here so that the shared screens need no header of the combat screens.
constexpr const char* kId = "UI_EncounterReward_Controller";
// Prefix of the paths Bind looks up inside the panel; it has to follow the layout document if the
// panel is moved or renamed there.
constexpr const char* kPanel = "enc_reward_rect_parent/panel";
constexpr float kStarColor[] = {1.0F, 0.82F, 0.25F, 1.0F};
constexpr float kWhite[] = {1.0F, 1.0F, 1.0F, 1.0F};

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.encounter_reward_view", Core::LogLevel::Error);
    return s_log;
}

// A tween element's view on its own node under the root: a wait of the given time, then its end.
void AddWaitTween(Engine::GameObject& root, const char* name, std::string id, float seconds)
{
    // The node is made in the root's own scene and then put under the root, next to what the
    // document brought.
    Engine::GameObject& node = root.GetRuntime().CreateObject(name, root.GetScene());
    node.AddComponent<Engine::RectTransform>();
    (void)node.GetTransform().SetParent(&root.GetTransform());
    // The wait and the series control share one node. The series is given a pointer to the wait,
    // so the two must stay together.
    auto& wait = node.AddComponent<Tweens::WaitForTimeTweenSequence>();
    wait._time = seconds;
    auto& series = node.AddComponent<Tweens::SeriesTweensUIControl>();
    series.SetTweenSequences({&wait});
    // The id is taken as it comes: Bind passes a full id with the controller's in it.
    series.SetId(std::move(id));
}

// A quantity tween's view on its own node under the root: counts the text up by the step's values.
void AddCountUp(Engine::GameObject& root, const char* name, std::string id, Engine::Text* text)
{
    Engine::GameObject& node = root.GetRuntime().CreateObject(name, root.GetScene());
    node.AddComponent<Engine::RectTransform>();
    (void)node.GetTransform().SetParent(&root.GetTransform());
    auto& count = node.AddComponent<Tweens::TextIntIncrementTween>();
    // Without a text the tween has nothing to write to, but the control is still made and given
    // its id.
    if (text != nullptr)
        count.textAssets = {text};
    // The count takes four fifths of a step, so the final number stands still for the rest. With a
    // step of 1 s it would count for 0.8 s and rest for 0.2 s.
    count.incrementDuration = EncounterRewardView::kStepSeconds * 0.8F;
    auto& control = node.AddComponent<Tweens::TweenUIControl>();
    control.SetTweenSequence(&count);
    control.SetId(std::move(id));
}

// An image shown in a colour of its own until its picture comes.
template <typename Control> void Tint(Control* image, const float (&rgba)[4])
{
    // Null is accepted so that callers can pass on the result of Add unchecked.
    if (image == nullptr)
        return;
    // The qualified name calls Graphic's own SetColor, even where the control declares or
    // overrides one with that name.
    image->Engine::Graphic::SetColor(Engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]));
    // The picture is only there to be seen and should not catch presses meant for something
    // beneath it.
    image->SetRaycastTarget(false);
}

// One row document per list entry, its controls named by element only; the list gives them the row's ids.
template <typename AddRowControls>
std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime, const char* documentKey,
                                                          AddRowControls addControls)
{
    // The document is loaded here, while the popup is being bound, not when the first entry
    // arrives; a failure is therefore logged once and not per row.
    std::string error;
    std::shared_ptr<const Engine::ObjectTemplate> document = Engine::LayoutContent::Load(runtime, documentKey, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the list shows no rows", error);
        return nullptr;
    }
    // The lambda holds the loaded document by shared pointer, so it lives as long as the template
    // does. The key is held as a bare pointer and must point to text that lasts at least as long,
    // such as a constant.
    return std::make_shared<Engine::ObjectTemplate>(
        documentKey,
        [document, documentKey, addControls](Engine::Runtime& engine) -> Engine::GameObject&
        {
            // Controls go onto the fresh instance and not into the document, so each row has its
            // own. The PopupDocument is a temporary, and addControls must not keep a reference to
            // it.
            Engine::GameObject& row = document->Instantiate(engine);
            addControls(PopupDocument(row, documentKey));
            return row;
        });
}

void AddList(const PopupDocument& popup, const std::string& path, const char* element, const char* rowPrefix,
             std::shared_ptr<const Engine::ObjectTemplate> row)
{
    // The row template may be null after a failed load. The list is still bound then, just without
    // a layout item.
    if (auto* list = popup.Add<Controls::NonScrollingListUIControl>(path, kId, element))
    {
        // The two lists pass different prefixes, which keeps the ids of their rows apart.
        list->SetSubControllerPrefix(rowPrefix);
        // The list's own rect serves as the content that holds the rows.
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(std::move(row));
    }
}

void StarControls(const PopupDocument& star)
{
    star.Root().AddComponent<Controls::RectUIControl>().SetId("list_rect_parent");
    // The star's record names no picture: the view gives it the earned star's, drawn untinted.
    auto* image = star.Add<Controls::BasicImageUIControl>("list_img_star", "", "");
    if (image == nullptr)
        return;
    Tint(image, kWhite);
    image->SetPreserveAspect(true);
    // This runs for each star row, so every star shows the same picture, whatever its record
    // holds.
    image->SetImage(EncounterRewardView::kStarPicture);
    image->SetId("list_img_star");
}

void RowControls(const PopupDocument& row)
{
    row.Root().AddComponent<Controls::RectUIControl>().SetId("rect_parent");
    // Names a control by its element alone and passes over null, so one absent node does not stop
    // the rest of the row from being set up.
    const auto named = [](auto* control, const char* element)
    {
        if (control != nullptr)
            control->SetId(element);
    };
    constexpr float white[] = {1.0F, 1.0F, 1.0F, 1.0F};
    auto* image = row.Add<Controls::BasicImageUIControl>("img_reward", "", "");
    Tint(image, white);
    named(image, "img_reward");
    if (Engine::GameObject* name = row.Node("txt_name"))
        name->AddComponent<Framework::Text::TextRider>(); // the item's name arrives as a text key
    named(row.Add<Controls::BasicTextUIControl>("txt_name", "", ""), "txt_name");
    named(row.Add<Controls::BasicTextUIControl>("txt_quantity", "", ""), "txt_quantity");
    named(row.Add<Controls::RectUIControl>("rect_progress_bar", "", ""), "rect_progress_bar");
    // Unlike the reward picture, the bar's fill is tinted with the star colour and not white.
    auto* fill = row.Add<Controls::BasicImageUIControl>("rect_progress_bar/img_progress_bar_fill", "", "");
    Tint(fill, kStarColor);
    named(fill, "img_progress_bar_fill");
    // The text is looked up from this row's root, so each row counts up its own quantity. The
    // tween's name is the same in all rows; the prefix given to the list tells them apart.
    AddCountUp(row.Root(), "tween_qty_increment", "tween_qty_increment",
               Engine::LayoutPaths::Find<Engine::Text>(row.Root(), "txt_quantity"));
}

} // namespace

void EncounterRewardView::Bind(PopupDocument& popup)
{
    const std::string panel = kPanel;
    // Needed for loading the row documents below, ahead of any row being built.
    Engine::Runtime& runtime = popup.Root().GetRuntime();
    popup.Add<Controls::RectUIControl>("enc_reward_rect_parent", kId, "enc_reward_rect_parent");
    popup.Add<Controls::RectUIControl>(panel + "/enc_reward_rect_fail", kId, "enc_reward_rect_fail");
    popup.Add<Controls::RectUIControl>(panel + "/enc_reward_rect_rewards", kId, "enc_reward_rect_rewards");
    popup.Add<Controls::RectUIControl>(panel + "/enc_reward_rect_main_reward_parent", kId,
                                       "enc_reward_rect_main_reward_parent");
    const std::string main = panel + "/enc_reward_rect_main_reward_parent";
    constexpr float white[] = {1.0F, 1.0F, 1.0F, 1.0F};
    Tint(popup.Add<Controls::BasicImageUIControl>(main + "/main_reward_image_row/enc_reward_img_main_reward", kId,
                                                  "enc_reward_img_main_reward"),
         white);
    if (Engine::GameObject* name = popup.Node(main + "/enc_reward_txt_main_reward_name"))
        name->AddComponent<Framework::Text::TextRider>(); // the item's name arrives as a text key
    popup.Add<Controls::BasicTextUIControl>(main + "/enc_reward_txt_main_reward_name", kId,
                                            "enc_reward_txt_main_reward_name");
    popup.Add<Controls::BasicTextUIControl>(main + "/enc_reward_txt_main_reward_quantity", kId,
                                            "enc_reward_txt_main_reward_quantity");
    // RowTemplate may give null here; the popup's other controls are bound all the same.
    AddList(popup, panel + "/enc_reward_list_stars", "enc_reward_list_stars", "enc_reward_list_stars_sub_",
            RowTemplate(runtime, kStarDocument, &StarControls));
    AddList(popup, panel + "/enc_reward_rect_rewards/enc_reward_list_rewards", "enc_reward_list_rewards",
            "enc_reward_list_rewards_sub_", RowTemplate(runtime, kRowDocument, &RowControls));
    popup.AddButton(panel + "/enc_reward_btn_cinematic", kId, "enc_reward_btn_cinematic");
    popup.AddButton(panel + "/enc_reward_btn_clickarea", kId, "enc_reward_btn_clickarea");
    // ElementId builds the full id by hand, because the tween's control is not made through
    // popup.Add with the controller's id.
    AddWaitTween(popup.Root(), "enc_reward_tween_main", PopupDocument::ElementId(kId, "enc_reward_tween_main"),
                 kStepSeconds);
    // The node may be absent, and even a present one may have no text; in both cases AddCountUp
    // gets null and copes with it.
    Engine::GameObject* quantity = popup.Node(main + "/enc_reward_txt_main_reward_quantity");
    AddCountUp(popup.Root(), "enc_reward_tween_main_reward_qty_increment",
               PopupDocument::ElementId(kId, "enc_reward_tween_main_reward_qty_increment"),
               quantity != nullptr ? quantity->GetComponent<Engine::Text>() : nullptr);
}

} // namespace Ruvadi::UI::Screens
