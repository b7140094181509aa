#pragma once
// The event system, one per runtime (Runtime::Extension), run in the frame's UI events stage: each touch is a
// pointer of its own (0, 1, ...) pressing the primary button, the mouse is pointer -1 (left), -2 (right) and -3
// (middle). For each it hit-tests the canvases' hit testers (overlay canvases before camera and world ones, higher
// sorting order first, then the last drawn first) and sends enter and exit, down, up and click, potential drag,
// drag begin, drag, drag end and drop, and scroll; each to the hit object or its nearest ancestor that handles it.
// A click is a press and a release on the same press target with no drag in between; when a drag begins, no click
// follows, and a press target other than the drag target gets its pointer-up at once. The selected object gets the
// per-frame update. Main thread only.

#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <vector>

namespace Ruvadi::Engine
{

class EventSystem
{
public:
    static constexpr float kDefaultDragThreshold = 10.0f; // pixels
    static constexpr double kDoubleClickSeconds = 0.3;

    explicit EventSystem(Runtime& runtime);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    [[nodiscard]] GameObject* CurrentSelectedGameObject() const { return m_selected.Get(); }
    // Deselects the old object and selects the new one (null selects nothing).
    void SetSelectedGameObject(GameObject* object);
    [[nodiscard]] float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels);

    // Every hit under the point, best first.
    [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // Whether the pointer (a finger id, or -1 for the mouse) is over a UI element this frame.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;
    [[nodiscard]] const PointerEventData* PointerData(int pointerId) const;

    // One frame's events (the UI events stage).
    void Process();

private:
    void UpdatePointer(PointerEventData& data, Vector2 position);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterAndExit(PointerEventData& data, GameObject* target);
    void DeselectIfSelectionChanged(GameObject* target);

    Runtime& m_runtime;
    Runtime::StageId m_stage = 0;
    ObjectRef m_selected;
    float m_dragThreshold = kDefaultDragThreshold;
    std::map<int, PointerEventData> m_pointers;
    std::vector<int> m_pressed; // pointers whose press was handled
};

} // namespace Ruvadi::Engine
