/*
 * Builds the templates of the floating bars by loading a layout document and putting view controls
 * on its nodes by name. Make loads the document and wraps it in a second template, whose builder
 * instantiates the document and passes the result to AddControls. From there a recursive walk
 * looks each node's name up in a fixed table, which gives the kind of control and its colour. The
 * proc list is handled apart from the table because it needs the row template passed down through
 * the walk.
 */
#include "combat/presentation/ui/CombatFloatingTemplates.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicRawImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/controls/tweens/WaitForTimeTweenSequence.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Controls = UI::Controls;

enum class Kind
{
    Rect,
    Image,
    Fill, // an image that shows its element's fill amount
    RawImage,
    Text,
    Tween,
};

// One row of the table: a node name, the control it gets and a colour. AddControl reads the colour
// for the image kinds only, so rows of the other kinds leave it at its default.
struct Suffix
{
    std::string_view Name;
    Kind Control;
    Engine::Color Color = CombatFloatingTemplates::kIcon;
};

using T = CombatFloatingTemplates;

// Every element of the bars that a view control shows, but the proc list, whose list control takes the row template
// the caller gives (AddProcList).
constexpr std::array<Suffix, 22> kSuffixes{{
    {"rect_hp_parent", Kind::Rect},
    {"rect_enemy_parent", Kind::Rect},
    {"health_background", Kind::Image, T::kBarBackground},
    {"img_health_fill", Kind::Fill, T::kHealthFill},
    {"img_health_segment", Kind::RawImage, Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}},
    {"img_shield_fill", Kind::Fill, T::kShieldFill},
    {"img_shield_segment", Kind::RawImage, Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}},
    {"img_faction", Kind::Image},
    {"text_damage_output_1", Kind::Text},
    {"text_damage_output_2", Kind::Text},
    {"rect_ko_parent", Kind::Rect},
    {"img_ko_indicator", Kind::Image, T::kHealthFill},
    {"tween_popup", Kind::Tween},
    {"tween_popup2", Kind::Tween},
    {"rect_ability_parent", Kind::Rect},
    {"img_ability_iconPlate_fill", Kind::Fill, T::kAbilityFill},
    {"img_ability_icon_fill", Kind::Fill, T::kAbilityFill},
    {"img_ability_icon", Kind::Image, T::kAbilityBase},
    {"text_status_display", Kind::Text},
    {"text_attribute_display", Kind::Text},
    {"tween_popup3", Kind::Tween},
    {"text_char_level", Kind::Text},
}};

// Matches the whole name, so "tween_popup2" finds its own row and not that of "tween_popup".
std::optional<Suffix> SuffixOf(std::string_view name)
{
    for (const Suffix& suffix : kSuffixes)
        if (suffix.Name == name)
            return suffix;
    // Nodes that only shape the layout end here, and so does the proc list, which the caller then
    // checks for itself.
    return std::nullopt;
}

void AddControl(Engine::GameObject& node, const Suffix& suffix)
{
    const std::string id(suffix.Name);
    switch (suffix.Control)
    {
    case Kind::Rect:
        node.AddComponent<Controls::RectUIControl>().SetId(id);
        return;
    case Kind::Image:
    case Kind::Fill:
    {
        auto& image = node.AddComponent<Controls::BasicImageUIControl>();
        // The qualified call picks the engine graphic's own colour setter, even if the control
        // class declares one of the same name.
        image.Engine::Graphic::SetColor(suffix.Color);
        image.SetRaycastTarget(false);
        if (suffix.Control == Kind::Fill)
        {
            // Only Fill switches the image to filled drawing; a plain Image is drawn whole.
            // Filling runs horizontally from the left, so an amount of 0.25 shows the left
            // quarter.
            image.SetType(Engine::Image::Type::Filled);
            image.SetFillMethod(Engine::Image::FillMethod::Horizontal);
            image.SetFillOrigin(0);
        }
        image.SetId(id);
        return;
    }
    case Kind::RawImage:
    {
        auto& raw = node.AddComponent<Controls::BasicRawImageUIControl>();
        // Both raw images in the table have alpha 0, so they start out fully transparent.
        raw.Engine::Graphic::SetColor(suffix.Color);
        raw.SetRaycastTarget(false);
        raw.SetId(id);
        return;
    }
    case Kind::Text:
        node.AddComponent<Controls::BasicTextUIControl>().SetId(id);
        return;
    case Kind::Tween:
    {
        // The series plays a single step, a plain wait, so it does nothing but last kPopupSeconds.
        // The step sits on the same node as the series, which is handed a pointer to it.
        auto& wait = node.AddComponent<Controls::Tweens::WaitForTimeTweenSequence>();
        wait._time = CombatFloatingTemplates::kPopupSeconds;
        auto& series = node.AddComponent<Controls::Tweens::SeriesTweensUIControl>();
        series.SetTweenSequences({&wait});
        series.SetId(id);
        return;
    }
    }
}

// The actor's proc icons: rows "proc_0" to "proc_4" of the row template, named as the health sub-controller's
// proc icon handler names its icons ("<bars>.proc_list.proc_<n>").
void AddProcList(Engine::GameObject& node, const std::shared_ptr<const Engine::ObjectTemplate>& procRow)
{
    auto& list = node.AddComponent<Controls::NonScrollingListUIControl>();
    list.SetSubControllerPrefix(CombatFloatingTemplates::kProcRowPrefix);
    // The node's own rect is the list's content, so the document needs no separate container for
    // the rows.
    list.SetContent(node.GetComponent<Engine::RectTransform>(), nullptr);
    list.SetLayoutItem(procRow);
    list.SetId(std::string(CombatFloatingTemplates::kProcList));
}

// Looks at the descendants of the object but not at the object itself, so a document's root gets
// no control whatever its name.
void AddControlsBelow(Engine::GameObject& object, const std::shared_ptr<const Engine::ObjectTemplate>& procRow)
{
    // Children first collected: adding components never changes the tree, but the walk reads it as it stands.
    const std::vector<Engine::Transform*> children = object.GetTransform().Children();
    for (Engine::Transform* child : children)
    {
        Engine::GameObject& node = child->Owner();
        if (const auto suffix = SuffixOf(node.Name()))
            AddControl(node, *suffix);
        else if (procRow != nullptr && node.Name() == CombatFloatingTemplates::kProcList)
            AddProcList(node, procRow);
        // The walk goes on below every node, matched or not, since a node with a control can
        // itself hold named nodes.
        AddControlsBelow(node, procRow);
    }
}

} // namespace

// Nothing here looks for controls added earlier, so run it once on each built document.
void CombatFloatingTemplates::AddControls(Engine::GameObject& document,
                                          std::shared_ptr<const Engine::ObjectTemplate> procRow)
{
    AddControlsBelow(document, procRow);
}

std::shared_ptr<const Engine::ObjectTemplate>
CombatFloatingTemplates::Make(Engine::Runtime& runtime, std::string_view documentKey, std::string* error,
                              std::shared_ptr<const Engine::ObjectTemplate> procRow)
{
    // Loading happens now and not inside the builder, so a bad key is reported to the caller
    // through error before any bar is made.
    std::shared_ptr<const Engine::ObjectTemplate> document = Engine::LayoutContent::Load(runtime, documentKey, error);
    if (document == nullptr)
        return nullptr;
    // The builder may run long after Make has returned. It therefore holds the document and the
    // row template by shared pointer, and the key is copied into a string because the view may not
    // outlive the call.
    return std::make_shared<Engine::ObjectTemplate>(std::string(documentKey),
                                                    [document, procRow](Engine::Runtime& engine) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& built = document->Instantiate(engine);
                                                        AddControls(built, procRow);
                                                        return built;
                                                    });
}

} // namespace Ruvadi::Combat::Presentation
