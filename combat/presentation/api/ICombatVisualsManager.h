#pragma once
// What the screens over the map ask of the combat visuals: whether a combat runs now. Installed under
// Core::Singleton<ICombatVisualsManager> by the combat presentation; without one no combat runs. Main thread only.
//
//     auto* visuals = Core::Singleton<ICombatVisualsManager>::Get();
//     if (visuals && visuals->HasRunner())
//         return; // a fight is on: its updates wait

namespace Ruvadi::Combat::Presentation
{

class ICombatVisualsManager
{
public:
    virtual ~ICombatVisualsManager() = default;

    // Whether a combat runner is running.
    [[nodiscard]] virtual bool HasRunner() const = 0;
};

} // namespace Ruvadi::Combat::Presentation
