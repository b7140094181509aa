#pragma once
// The model side of an effect control: the last play request, with the callbacks the effect reports to. The
// request stays after its notification; the control decides what a repeated one means. Made by MakeElement; main
// thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct VFXElementData : IElementData
{
    struct PlayRequest
    {
        bool Play = false;
        std::function<void()> OnComplete;
        std::function<void()> Callback1;
    };

    std::optional<PlayRequest> PlayData; // empty until the first play
};

class IVFXElement
{
public:
    virtual ~IVFXElement() = default;

    virtual void Play(std::function<void()> onComplete, std::function<void()> callback1) = 0;
};

class VFXElement final : public BaseElement<VFXElementData>, public IVFXElement
{
public:
    VFXElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
    }

    void Play(std::function<void()> onComplete, std::function<void()> callback1) override
    {
        _data.PlayData = VFXElementData::PlayRequest{
            .Play = true, .OnComplete = std::move(onComplete), .Callback1 = std::move(callback1)};
        TriggerUpdateImmediate();
    }
};

} // namespace Ruvadi::UI::Framework
