#pragma once
// The cutscene dialogue overlays as content: the choice panel ("DecideOption_UI", four option buttons and the
// banner), the skip button ("prefab_SkipCinematicUI"), the tap-to-continue prompt, the two speech boxes of the
// dialogue action, the on-screen dialogue's canvas and box and the heroic choice's option screen
// ("HeroicChoiceOptions_UI"), each a template that builds its
// layout document (app content ui/cinematics/) and puts its component on it. The panel and the skip button are
// registered under their content addresses; the description kinds of the dialogue actions find them by name. Main
// thread only.
//
//     RegisterDialogueContent(runtime);
//     auto panel = DialogueTemplate(runtime, kChoicePanelTemplate);
//
// The scene's speech box is a panel 800 × 320 units large at the middle of a canvas in the world: a dialogue action
// places it with a scale (0.001 makes it 0.8 m wide).

#include "core/Result.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{
class ICutsceneKinds;
}

namespace Ruvadi::App
{

inline constexpr std::string_view kChoicePanelTemplate = "DecideOption_UI";
inline constexpr std::string_view kSkipButtonTemplate = "prefab_SkipCinematicUI";
inline constexpr std::string_view kTapPromptTemplate = "cine_TapToContinue";
inline constexpr std::string_view kDialogBox3DTemplate = "cine_DialogBox3D";
inline constexpr std::string_view kDialogBox2DTemplate = "cine_DialogBox2D";
// The on-screen dialogue: the canvas of a dialogue canvas actor and the box of an on-screen dialogue action (their
// components are added by the actor and the canvas).
inline constexpr std::string_view kDialogCanvasTemplate = "cine_DialogCanvas";
inline constexpr std::string_view kDialogBoxTemplate = "cine_DialogBox";

// The template of that name, built over its document from the run's content folder; null for another name or when
// the document does not load (logged).
[[nodiscard]] std::shared_ptr<const Engine::ObjectTemplate> DialogueTemplate(Engine::Runtime& runtime,
                                                                             std::string_view name);
// The choice panel and the skip button under their addresses.
void RegisterDialogueContent(Engine::Runtime& runtime);
// The dialogue action kinds, their templates found through DialogueTemplate over the runtime in the locator.
Core::Result<void> AddDialogueCutsceneKinds(Cinematics::ICutsceneKinds& kinds);

} // namespace Ruvadi::App
