#pragma once
// The model side of an audio control: the key of the audio action list to play. The control plays the key on every
// notification, so each Play is heard, the same key again included. Made by MakeElement; main thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct AudioElementData : IElementData
{
    std::string _audioActionKey;
};

class IAudioElement
{
public:
    virtual ~IAudioElement() = default;

    virtual void Play(std::string audioActionKey) = 0;
};

class AudioElement final : public BaseElement<AudioElementData>, public IAudioElement
{
public:
    AudioElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
    }

    void Play(std::string audioActionKey) override
    {
        _data._audioActionKey = std::move(audioActionKey);
        TriggerUpdateImmediate();
    }
};

} // namespace Ruvadi::UI::Framework
