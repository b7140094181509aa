#pragma once
// The skip button of a cutscene: a press sends EvtSkipCinematicPressed (the cutscene player and the skip action
// end the playback on it). A component on the root of the button document (app content
// "ui/cinematics/SkipCinematic.layout", registered under the address "prefab_SkipCinematicUI"); Attach finds the
// button at "Button". Main thread only.
//
//     auto* skip = SkipCinematicUI::Attach(skipObject);
//     skip->SetVisibility(false);

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class Button;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::UI
{

class SkipCinematicUI final : public Engine::Component
{
public:
    // Adds the component to a built document; null (logged, the object unchanged) without its button.
    static SkipCinematicUI* Attach(Engine::GameObject& root);

    // Shows or hides the button's object.
    void SetVisibility(bool visible);
    [[nodiscard]] bool IsVisible() const;

    Engine::WeakRef<Engine::Button> _skipButton;

protected:
    // The click handler is added once, when the component starts.
    void Start() override;
    void OnDestroy() override;

private:
    std::uint64_t m_clickListener = 0;
};

} // namespace Ruvadi::Cinematics::UI
