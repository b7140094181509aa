#pragma once
// What one playback of a cutscene tells its actors: whether it runs without scene objects (a simulation, as a
// cutscene's timing is measured) and the object its actors' objects hang under. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics
{

class IPlaybackContext
{
public:
    virtual ~IPlaybackContext() = default;
    [[nodiscard]] virtual bool IsSimulation() const = 0;
    // Null in a simulation.
    [[nodiscard]] virtual Engine::GameObject* Root() const = 0;
};

} // namespace Ruvadi::Cinematics
