#pragma once
// The ring match display's object template "minigame_ringmatch_ui": its layout document (ui/incident/RingMatch.layout:
// the tap surface, the static and dynamic canvases, the feedback picture, the message text on its panel, the points
// and stars texts) with a RingMatchUI on its root whose fields are bound by node path, and the small templates the
// display copies: the line camera, the drawn and the sprite moving ring, and the zone rings and pictures. A document
// that does not build gives a bare root without RingMatchUI (logged), which the mini-game action destroys. Main
// thread only.
//
//     RingMatchDisplay::Register(runtime);   // then Content().InstantiateAsync("minigame_ringmatch_ui", ...)

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::Incident
{

class RingMatchUI;

class RingMatchDisplay
{
public:
    static constexpr std::string_view kAddress = "minigame_ringmatch_ui";
    static constexpr std::string_view kDocument = "ui/incident/RingMatch.layout";
    // The layer the line camera draws and the line rings live on.
    static constexpr int kLineLayer = 5; // "UI"

    RingMatchDisplay() = delete;

    // Registers the template under kAddress in the runtime's content.
    static void Register(Engine::Runtime& runtime);
    // Builds the display from a layout template (null: the run's content folder's document).
    static Engine::GameObject& Build(Engine::Runtime& runtime, const Engine::ObjectTemplate* layout);
    // Gives the display the templates it copies: the line camera, the moving rings, the zone rings and pictures.
    static void BindTemplates(RingMatchUI& ui);
};

} // namespace Ruvadi::Activities::Incident
