#pragma once
// The model side of a plain rectangle of a screen: shown or hidden, its size and rotation. Main thread only.
//
//     auto panel = MakeElement<RectElement>("rect_details", controllerId, false);
//     panel->SetActive(true, true);   // the control hears of it before SetActive returns

#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "ui/framework/elements/BaseElement.h"

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct RectElementData : IElementData
{
    // The size and rotation of a rectangle left as its screen placed it.
    static constexpr Engine::Vector2 DefaultRectSize{999999.0f, 999999.0f};
    static constexpr Engine::Quaternion DefaultRectRotation{0.0f, 0.0f, 0.0f, 1.0f};

    RectElementData() = default;
    RectElementData(std::string elementId, bool isActive) : _elementId(std::move(elementId)), _isActive(isActive) {}

    [[nodiscard]] const std::string& ElementId() const { return _elementId; }

    std::string _elementId;
    bool _isActive = true;
    Engine::Vector2 _rectSize = DefaultRectSize;
    Engine::Quaternion _rectRotation = DefaultRectRotation;
};

class IRectElement
{
public:
    virtual ~IRectElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    // immediate: the control hears of it within the call, else in the next update pass.
    virtual void SetActive(bool active, bool immediate) = 0;
    virtual void SetRectTransformSize(Engine::Vector2 size) = 0;
    virtual void SetRectTransformRotation(Engine::Quaternion rotation) = 0;
};

class RectElement final : public BaseElement<RectElementData>, public IRectElement
{
public:
    RectElement(ElementKey key, std::string id, std::string controllerId, bool isActive)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = RectElementData(_id, isActive);
        TriggerUpdateDeferred();
    }

    [[nodiscard]] bool Visible() const override { return _data._isActive; }
    void SetActive(bool active, bool immediate) override
    {
        _data._isActive = active;
        if (immediate)
            TriggerUpdateImmediate();
        else
            TriggerUpdateDeferred();
    }
    void SetRectTransformSize(Engine::Vector2 size) override
    {
        _data._rectSize = size;
        TriggerUpdateDeferred();
    }
    void SetRectTransformRotation(Engine::Quaternion rotation) override
    {
        _data._rectRotation = rotation;
        TriggerUpdateDeferred();
    }
};

} // namespace Ruvadi::UI::Framework
