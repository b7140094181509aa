#pragma once
// A request for a view control's on-screen information, sent on its StaticCh: the view control whose id is
// ElementId answers through the UI manager's frame-delayed queue (InvokeActionOnUIControlOnDelay), FrameDelay
// frames later when DoDelay is set and with no delay otherwise, by calling UIInfoUpdateCallback with its id, itself,
// its scene object, the camera that renders its canvas and its pulse-tween component. The tutorial's view control
// asks with DoDelay true and FrameDelay 1. Main thread only.
//
//     EvtUIControlInfoRequest request("Map_Controller.btn_store", true, 1);
//     request.UIInfoUpdateCallback = [this](const std::string& id, IUIControl* control, Engine::GameObject& object,
//                                           Engine::Camera* camera, Engine::Component* pulse) { Point(object); };
//     Core::StaticCh<EvtUIControlInfoRequest>::Send(request);

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class Camera;
class Component;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework
{

class IUIControl;

class EvtUIControlInfoRequest
{
public:
    // The control is null for a scene object that is no control (a map entity); the camera is null for a canvas
    // drawn over the screen without one; the pulse tween is null for a control that has none.
    using InfoCallback =
        std::function<void(const std::string& controlId, IUIControl* control, Engine::GameObject& sceneObject,
                           Engine::Camera* canvasCamera, Engine::Component* pulseTween)>;

    EvtUIControlInfoRequest(std::string elementId, bool doDelay, int frameDelay)
        : m_elementId(std::move(elementId)), m_doDelay(doDelay), m_frameDelay(frameDelay)
    {
    }

    [[nodiscard]] const std::string& ElementId() const { return m_elementId; }
    [[nodiscard]] bool DoDelay() const { return m_doDelay; }
    [[nodiscard]] int FrameDelay() const { return m_frameDelay; }
    // The frame delay the answer waits: FrameDelay when DoDelay is set, otherwise none.
    [[nodiscard]] int AnswerDelay() const { return m_doDelay ? m_frameDelay : 0; }

    InfoCallback UIInfoUpdateCallback;

private:
    std::string m_elementId;
    bool m_doDelay = false;
    int m_frameDelay = 0;
};

} // namespace Ruvadi::UI::Framework
