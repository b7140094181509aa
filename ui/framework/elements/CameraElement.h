#pragma once
// The model side of a camera control: whether the camera is on, how many users show its render texture, and a
// one-shot request for one rendered texture. Made by MakeElement; main thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::UI::Framework
{

struct CameraElementData : IElementData
{
    using RenderAction = std::function<void(std::shared_ptr<Engine::Texture2D>)>;

    std::int32_t RenderTextureDisplayCount = 0; // users showing the camera's render texture now
    RenderAction OnRenderAction;                // set only during the notification of OnRender
    bool Active = false;
};

class ICameraElement
{
public:
    virtual ~ICameraElement() = default;

    virtual void StartRenderTexture() = 0;
    virtual void StopRenderTexture() = 0;
    // Asks the control for one rendered texture, handed to onRender.
    virtual void OnRender(CameraElementData::RenderAction onRender) = 0;
    virtual void SetActive(bool active) = 0;
};

class CameraElement final : public BaseElement<CameraElementData>, public ICameraElement
{
public:
    CameraElement(ElementKey key, std::string id, std::string controllerId, bool active)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data.Active = active;
    }

    void StartRenderTexture() override
    {
        ++_data.RenderTextureDisplayCount;
        TriggerUpdateDeferred();
    }
    void StopRenderTexture() override
    {
        --_data.RenderTextureDisplayCount;
        TriggerUpdateDeferred();
    }
    // A pulse: a control that reads the record later sees no request.
    void OnRender(CameraElementData::RenderAction onRender) override
    {
        Pulse(_data.OnRenderAction, std::move(onRender), CameraElementData::RenderAction());
    }
    void SetActive(bool active) override
    {
        _data.Active = active;
        TriggerUpdateImmediate();
    }
};

} // namespace Ruvadi::UI::Framework
