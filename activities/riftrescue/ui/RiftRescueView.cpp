/*
 * Turns a loaded layout document into the working HUD by attaching controls to nodes found by
 * path. Build goes through the document once: plain rects, buttons and texts go through
 * ActivityDocument, while the stability ring, shot list and tweens have helpers of their own. The
 * ids set by those helpers join the controller's id and the node's name, which ties a control to
 * the element of the same id. A helper that lacks a node it needs gives up alone, so the rest of
 * the HUD is still built.
 */
#include "activities/riftrescue/ui/RiftRescueView.h"

#include "activities/ActivityDocument.h"
#include "activities/riftrescue/ui/RiftRescueController.h"
#include "boot/BuiltInScenes.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/RiftRescueStabilityUIControl.h"
#include "ui/controls/tweens/HeldTweenSequence.h"
#include "ui/controls/tweens/ImageFillTween.h"
#include "ui/controls/tweens/SequenceTweens.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/controls/tweens/WaitForTimeTweenSequence.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <memory>
#include <string>

namespace Ruvadi::Activities::RiftRescue::UI
{
namespace
{

namespace Controls = Ruvadi::UI::Controls;
namespace Tweens = Ruvadi::UI::Controls::Tweens;
using View = RiftRescueView;
constexpr const char* kId = RiftRescueController::CONTROLLER_ID;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.rift_rescue_view", Core::LogLevel::Warning);
    return s_log;
}

// Shows a banner for a while: it appears as the sequence starts and goes when it ends or is reset, so every play
// (a second miss, a later run) shows it again.
class BannerTween final : public Tweens::HeldTweenSequence
{
public:
    Tweens::SequenceResult Reset() override
    {
        (void)HeldTweenSequence::Reset();
        // A reset can come between the two callbacks of the sequence, when nothing else would hide
        // the banner.
        Show(false);
        return Tweens::SequenceResult::Ok();
    }
    Tweens::SequenceResult Stop() override
    {
        Sequence().Kill(true);
        return Tweens::SequenceResult::Ok();
    }

    Engine::GameObject* Banner = nullptr; // in the same document, so it lives as long as this tween
    float HoldSeconds = 1.0F;

protected:
    // With HoldSeconds at 2 the banner shows at 0 s, the interval runs to 2 s and the last
    // callback hides it. HoldSeconds is read while the steps are appended, but Banner only when a
    // callback runs.
    bool AddContent(Engine::SequenceHandle& sequence) override
    {
        sequence.AppendCallback([this] { Show(true); });
        sequence.AppendInterval(Tweens::Seconds(HoldSeconds));
        sequence.AppendCallback([this] { Show(false); });
        return true;
    }

private:
    void Show(bool shown) const
    {
        // With no banner set, the sequence keeps its timing and simply shows nothing.
        if (Banner != nullptr)
            Banner->SetActive(shown);
    }
};

// The result can be null, after an error in the log, so callers test it before use.
Engine::GameObject* Find(Engine::GameObject& root, std::string_view path)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(root, path);
    if (node == nullptr)
        Log().Error("{0}: the document has no node {1}", View::kDocument, path);
    return node;
}

// A tween control of the element named like the holder, driving the sequence on the holder.
template <typename Sequence> Sequence* AddTween(Engine::GameObject& root, std::string_view holderPath)
{
    Engine::GameObject* holder = Find(root, holderPath);
    if (holder == nullptr)
        return nullptr;
    auto& sequence = holder->AddComponent<Sequence>();
    // For "Tweens/rr_tween_missText" the id ends in ".rr_tween_missText". The folder part of the
    // path is dropped, so holder names must differ across the whole document.
    holder->AddComponent<Tweens::TweenUIControl>().SetId(std::string(kId) + "." + holder->Name());
    return &sequence;
}

// A bare wait moves nothing; it only gives the tween its length, the same kPanelSeconds for each
// holder.
void AddWait(Engine::GameObject& root, std::string_view holderPath)
{
    if (auto* wait = AddTween<Tweens::WaitForTimeTweenSequence>(root, holderPath))
        wait->_time = View::kPanelSeconds;
}

void AddBanner(Engine::GameObject& root, std::string_view holderPath, std::string_view bannerPath, float seconds)
{
    if (auto* banner = AddTween<BannerTween>(root, holderPath))
    {
        // The tween sits on its own holder rather than on the banner, so switching the banner off
        // does not switch off the object that runs the sequence.
        banner->Banner = Find(root, bannerPath);
        banner->HoldSeconds = seconds;
    }
}

void AddHealthTween(Engine::GameObject& root)
{
    auto* fill = AddTween<Tweens::ImageFillTween>(root, "Tweens/rr_tween_monsterHealth");
    auto* bar =
        Engine::LayoutPaths::Find<Engine::Image>(root, "Hud/TopBar/Health/rr_img_health_back/rr_img_health_fill");
    if (fill == nullptr || bar == nullptr)
        return;
    // Only the target image and the length are set here; the fill amount is left alone.
    fill->fillImage = bar;
    fill->fillDuration = View::kHealthSeconds;
}

// One divider of the ring: a thin bar from the centre to the rim, turned by the control.
std::shared_ptr<Engine::ObjectTemplate> DividerTemplate()
{
    return std::make_shared<Engine::ObjectTemplate>("StabilityDivider",
                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& divider =
                                                            runtime.CreateObject("StabilityDivider");
                                                        // Both anchors sit at the parent's centre, so the
                                                        // size delta is the real size: 8 wide and 104 long.
                                                        // The pivot at (0.5, 0) is the middle of the lower
                                                        // end, which puts that end on the centre; a turn of
                                                        // 90 degrees therefore swings the bar sideways
                                                        // without moving its inner end.
                                                        auto& rect = divider.AddComponent<Engine::RectTransform>();
                                                        (void)rect.SetAnchorMin({0.5F, 0.5F});
                                                        (void)rect.SetAnchorMax({0.5F, 0.5F});
                                                        (void)rect.SetPivot({0.5F, 0.0F});
                                                        (void)rect.SetSizeDelta({8.0F, 104.0F});
                                                        auto& line = divider.AddComponent<Engine::Image>();
                                                        (void)line.SetColor(Engine::Color{0.14F, 0.09F, 0.25F, 1.0F});
                                                        // Keeps the line from catching pointer input meant
                                                        // for what lies under it.
                                                        line.SetRaycastTarget(false);
                                                        return divider;
                                                    });
}

void AddStability(Engine::GameObject& root)
{
    Engine::GameObject* ring = Find(root, "Hud/TopBar/rr_stability");
    auto* fill = Engine::LayoutPaths::Find<Engine::Image>(root, "Hud/TopBar/rr_stability/rr_img_stability_fill");
    auto* dividers = Engine::LayoutPaths::Find<Engine::RectTransform>(root, "Hud/TopBar/rr_stability/Dividers");
    // The gauge needs all three parts, so none is made if one is absent.
    if (ring == nullptr || fill == nullptr || dividers == nullptr)
        return;
    auto& gauge = ring->AddComponent<Controls::RiftRescueStabilityUIControl>();
    gauge.SetDividerPrefab(DividerTemplate());
    gauge.SetDividerParent(dividers);
    gauge.SetFillImage(fill);
    // The id comes last, once the gauge has its template, parent and fill, so whatever finds it by
    // id finds it complete.
    gauge.SetId(std::string(kId) + ".rr_stability");
}

void AddStabilityText(const Activities::ActivityDocument& document)
{
    document.KeyText("Hud/TopBar/rr_stability/rr_text_stab_plate/rr_text_stab");
}

// A shot button's row: the entry document with its controls, named by the list "shot_list.item_<i>.<element>".
std::shared_ptr<const Engine::ObjectTemplate> EntryTemplate(Engine::Runtime& runtime)
{
    std::string error;
    // Adds the controls for the six elements that RiftRescueShotSubController makes: icon,
    // button_blocker, rect_active, name_text, charge_text and item_button. Each id is the bare
    // node name, which must stay equal to the suffix given to ElementId there.
    auto made = Engine::LayoutContent::Bound(
        runtime, View::kEntryDocument,
        [](Engine::GameObject& entry)
        {
            // The tag carries the control type as a value, since a generic lambda is awkward to
            // call with explicit template arguments. A path without a node is passed over.
            auto addRaw = [&entry](std::string_view path, auto tag) -> void
            {
                using Control = typename decltype(tag)::type;
                if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(entry, path))
                    node->AddComponent<Control>().SetId(node->Name());
            };
            // The entry's two images keep the document's picture and colour: their controller sets neither (the
            // icon is the entry's own, the blocker only shows or hides), and a bare control would draw white.
            const Ruvadi::UI::Screens::PopupDocument document(entry, View::kEntryDocument);
            for (const char* image : {"icon", "button_blocker"})
                if (auto* control = document.Add<Controls::BasicImageUIControl>(image, "", ""))
                    control->SetId(image);
            addRaw("rect_active", std::type_identity<Controls::RectUIControl>{});
            for (const char* text : {"name_text", "charge_text"})
                if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(entry, text))
                {
                    node->AddComponent<Ruvadi::UI::Framework::Text::TextRider>();
                    node->AddComponent<Controls::BasicTextUIControl>().SetId(node->Name());
                }
            if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(entry, "item_button"))
            {
                auto& button = node->AddComponent<Controls::BasicButtonUIControl>();
                button.SetTargetGraphic(node->GetComponent<Engine::Image>());
                button.SetId(node->Name());
            }
        },
        &error);
    if (made == nullptr)
        Log().Error("{0}: the shot list shows no buttons", error);
    return made;
}

void AddShotList(Engine::GameObject& root)
{
    Engine::GameObject* node = Find(root, "Hud/rr_rect_shotsPanel/shot_list");
    auto* content =
        Engine::LayoutPaths::Find<Engine::RectTransform>(root, "Hud/rr_rect_shotsPanel/shot_list/Viewport/Content");
    if (node == nullptr || content == nullptr)
        return;
    auto& list = node->AddComponent<Controls::NonScrollingListUIControl>();
    // Prefix and index name the rows: row 0 is "item_0" within "shot_list", so its icon becomes
    // "shot_list.item_0.icon", matching an entry controller made with the id "shot_list.item_0".
    list.SetSubControllerPrefix("item_");
    list.SetContent(content, content->Owner().GetComponent<Engine::ContentSizeFitter>());
    list.SetLayoutItem(EntryTemplate(root.GetRuntime()));
    list.SetId(std::string(kId) + "." + node->Name());
}

} // namespace

// Works on the document in place and returns that same object, never null. Each run adds
// components anew, so a document should go through here once.
Engine::GameObject* RiftRescueView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    (void)runtime;
    const Activities::ActivityDocument hud(document, kDocument, kId);
    for (const char* rect : {"Hud/rr_rect_shotsPanel", "Hud/rr_pause_panel_parent"})
        hud.Rect(rect);
    for (const char* button :
         {"Hud/TopBar/rr_btn_pause", "Hud/rr_btn_shots", "Hud/rr_rect_shotsPanelBackground",
          "Hud/rr_rect_shotsPanel/rr_btn_shotsPanelClose", "Hud/rr_pause_panel_parent/Panel/rr_btn_pause_continue",
          "Hud/rr_pause_panel_parent/Panel/rr_btn_pause_quit"})
        hud.Button(button);
    hud.KeyText("Hud/rr_rect_resultPlate/rr_text_result");
    AddStabilityText(hud);
    AddStability(document);
    AddShotList(document);
    AddHealthTween(document);
    AddBanner(document, "Tweens/rr_tween_missText", "Hud/rr_img_miss", kMissSeconds);
    // rr_text_result lies inside this plate, so it appears and goes with it and needs no switching
    // of its own.
    AddBanner(document, "Tweens/rr_tween_resultText", "Hud/rr_rect_resultPlate", kResultSeconds);
    for (const char* wait :
         {"Tweens/rr_tween_shotsPanelIn", "Tweens/rr_tween_shotsPanelOut", "Tweens/rr_tween_shotsButton"})
        AddWait(document, wait);
    return &document;
}

} // namespace Ruvadi::Activities::RiftRescue::UI
