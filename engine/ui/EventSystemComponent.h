#pragma once
// The user interface's input event switch, a component on a scene object: while the runtime has such components
// and none of them is active and enabled, the runtime's event system sends no pointer, selection or scroll events,
// so no control receives touches; while one is active and enabled, or while the runtime has none, the event
// system works as usual (so a screen without the switch needs nothing). Switching the events off ends what was in
// flight: a pressed object gets its pointer-up (never a click), a drag its end, hovered objects their exit, and the
// selection is cleared; a finger already down when they come back on presses nothing. Main thread only.
//
//     auto& object = runtime.CreateObject("EventSystemManager", &runtime.PersistentScene());
//     auto& events = object.AddComponent<EventSystemComponent>();
//     events.SetEnabled(false);   // the interface takes no touches until enabled again

#include "engine/Component.h"

namespace Ruvadi::Engine
{

class EventSystemComponent final : public Component
{
public:
    // The runtime's count of the switches, one per runtime (Runtime::Extension).
    struct Switches
    {
        explicit Switches(Runtime& /*runtime*/) {}
        int Awoken = 0;  // switches awoken and not yet destroyed
        int Enabled = 0; // of those, the ones active and enabled
    };

    // Whether the runtime's event system sends events this frame.
    [[nodiscard]] static bool EventsEnabled(const Runtime& runtime);

protected:
    // Makes the runtime's event system, so it exists from the switch's first frame on.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace Ruvadi::Engine
