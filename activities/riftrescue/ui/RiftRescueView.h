#pragma once
// The view of the rift rescue screen "heroics": its scene document ui/scenes/RiftRescueHud.layout (the arena the
// game is seen in, the heads-up display over it, and the holders of its tweens) with a view control on each node that
// shows one of RiftRescueController's elements (the node's name is the element's id). Under "Hud", in drawing order:
//   the top bar: the pause button "rr_btn_pause", the target's health bar (its fill "rr_img_health_fill" tweened by
//   "rr_tween_monsterHealth" from "fill_from" to "fill_to" over kHealthSeconds) and the stability ring
//   "rr_stability" (its radial fill "rr_img_stability_fill", one divider per allowed miss, the percentage
//   "rr_text_stab", the controller's key with one Number token);
//   the miss banner "rr_img_miss" and the result plate "rr_rect_resultPlate" with "rr_text_result", each shown by
//   its tween ("rr_tween_missText", "rr_tween_resultText") for kMissSeconds and kResultSeconds;
//   the shots button "rr_btn_shots"; the catcher "rr_rect_shotsPanelBackground" and the panel "rr_rect_shotsPanel"
//   with the list "shot_list" (rows ui/riftrescue/RiftRescueShotEntry.layout, "shot_list.item_<i>") and
//   "rr_btn_shotsPanelClose"; the pause panel "rr_pause_panel_parent" with "rr_btn_pause_continue" and
//   "rr_btn_pause_quit".
// The panel's tweens ("rr_tween_shotsPanelIn", "rr_tween_shotsPanelOut", "rr_tween_shotsButton") wait kPanelSeconds.
// The scene's UI root registers the controls. Main thread only.
//
//     StandInScenes row: {"RiftRescueHud", RiftRescueView::kDocument, &RiftRescueView::Build}

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue::UI
{

class RiftRescueView
{
public:
    static constexpr std::string_view kSceneName = "RiftRescueHud";
    static constexpr const char* kDocument = "ui/scenes/RiftRescueHud.layout";
    static constexpr const char* kEntryDocument = "ui/riftrescue/RiftRescueShotEntry.layout";
    static constexpr float kHealthSeconds = 0.4F;
    static constexpr float kMissSeconds = 1.0F;
    static constexpr float kResultSeconds = 2.0F;
    static constexpr float kPanelSeconds = 0.2F;

    // The stand-in scene's decorating builder: binds the document the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::Activities::RiftRescue::UI
