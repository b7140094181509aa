#pragma once
// The canvas that holds a cutscene's dialogue boxes: stacked in a vertical container, or placed absolutely at one
// of nine anchors. It renders as a screen overlay or through a camera, moves the stack to the top, middle or bottom
// of the screen, and rebuilds the stack's layout once at the end of a frame after changes, however many boxes came
// in that frame. A component on the root of the canvas document (app content
// "ui/cinematics/DialogBoxCanvas.layout": a Canvas, a CanvasScaler and a child "Container" with a vertical layout
// group).
//
//     auto* canvas = DialogBoxCanvas::Attach(canvasObject);
//     auto* box = canvas->AddChild(*boxTemplate);                         // stacked
//     auto* note = canvas->AddChildAbsolute(*boxTemplate, Engine::TextAnchor::LowerRight, {0, 40, 0});
//
// Main thread only.

#include "cinematics/ui/DialogBoxUIControl.h"
#include "engine/RoutineHost.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class Canvas;
class CanvasScaler;
class GameObject;
class ObjectTemplate;
class RectTransform;
class VerticalLayoutGroup;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::UI
{

enum class DialogVerticalAlignment
{
    Top = 0,
    Middle = 1,
    Bottom = 2,
};

class DialogBoxCanvas final : public Engine::RoutineHost
{
public:
    // Adds the control to a built canvas document; null (logged) when it has no canvas or no container.
    static DialogBoxCanvas* Attach(Engine::GameObject& canvasObject);

    // No camera: a screen overlay. A camera: screen space through it, at its near plane plus 0.1.
    void SetCamera(const std::shared_ptr<Engine::Camera>& camera);
    // Moves the stack's upper edge down by a third (Middle) or two thirds (Bottom) of the free height; Top
    // restores it. The stack keeps its lower edge.
    void SetVerticalAlignment(DialogVerticalAlignment alignment);
    [[nodiscard]] DialogVerticalAlignment VerticalAlignment() const { return _automaticLayoutAlignment; }

    // A copy of the box template in the stack; null (logged) when the template is no box document.
    DialogBoxUIControl* AddChild(const Engine::ObjectTemplate& boxTemplate);
    // A copy of the box template under the canvas itself, placed at the anchor with the offset.
    DialogBoxUIControl* AddChildAbsolute(const Engine::ObjectTemplate& boxTemplate, Engine::TextAnchor anchor,
                                         Engine::Vector3 offset);
    void UpdateChildAbsolutePosition(Engine::RectTransform& child, Engine::TextAnchor anchor, Engine::Vector3 offset);
    void RequestRebuildLayout() { _isDirty = true; }

    [[nodiscard]] bool IsDirty() const { return _isDirty; }
    // The layout rebuilds run since the canvas started.
    [[nodiscard]] std::int64_t Rebuilds() const { return m_rebuilds; }
    [[nodiscard]] Engine::RectTransform* Container() const;
    [[nodiscard]] Engine::Canvas* OwnCanvas() const;

protected:
    void LateUpdate() override;

private:
    void RebuildLayout();

    DialogVerticalAlignment _automaticLayoutAlignment = DialogVerticalAlignment::Top;
    Engine::WeakRef<Engine::VerticalLayoutGroup> _dialogContainer;
    Engine::WeakRef<Engine::Canvas> _canvas;
    Engine::WeakRef<Engine::CanvasScaler> _canvasScaler;
    Engine::Vector2 _offsetMin;
    Engine::Vector2 _offsetMax;
    bool _isDirty = true;
    Engine::RoutineId m_pendingRebuild = 0;
    std::int64_t m_rebuilds = 0;
};

} // namespace Ruvadi::Cinematics::UI
