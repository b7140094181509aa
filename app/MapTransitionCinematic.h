#pragma once
// The app's map-to-encounter transition cinematic ("cine_MapTransitionCine"): one actor whose actions preload the
// encounter and then hold the cinematic until the encounter has loaded (PreloadEncounter, RunEncounter), played by
// the map avatar manager on EvtEncounterStartMapTransition with the transition's map context. Content of the app
// until the cinematics' own content exists. Main thread only.
//
//     runtime.Content().Register(std::string(kMapTransitionCinematic), MakeMapTransitionCinematic());

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

inline constexpr std::string_view kMapTransitionCinematic = "cine_MapTransitionCine";

[[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> MakeMapTransitionCinematic();

} // namespace Ruvadi::App
