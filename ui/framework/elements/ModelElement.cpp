#include "ui/framework/elements/ModelElement.h"

#include <utility>

namespace Ruvadi::UI::Framework
{

ModelElement::ModelElement(ElementKey key, std::string id, std::string controllerId)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    _data = ModelElementData(Id());
}

void ModelElement::LoadCharacterModel(std::string charId, std::function<void()> onCharacterLoaded)
{
    _data._charId = std::move(charId);
    _onModelLoaded = std::move(onCharacterLoaded);
    TriggerUpdateDeferred();
}

void ModelElement::LoadPlayerAvatar(std::function<void()> onAvatarLoaded)
{
    _data._isAvatar = true;
    _onModelLoaded = std::move(onAvatarLoaded);
    TriggerUpdateDeferred();
}

void ModelElement::UpdatePlayerAvatar(std::shared_ptr<const Protos::Gmt::PlayerAvatar> customData)
{
    _data._isAvatar = true;
    _data._updateAvatar = true;
    _data._customData = std::move(customData);
    // Copies of the record outlive the element, so the reset holds it weakly and does nothing once it is gone.
    _data._resetUpdateFlag = [weak = weak_from_this()]
    {
        if (const auto element = weak.lock())
            static_cast<ModelElement&>(*element)._data._updateAvatar = false;
    };
    TriggerUpdateDeferred();
}

void ModelElement::UnloadModel()
{
    // The request and the avatar state end with the call, also when a listener fails.
    struct ClearsAfter
    {
        ModelElementData& Data;
        ~ClearsAfter()
        {
            Data._unloadModel = false;
            Data._isAvatar = false;
            Data._updateAvatar = false;
        }
    } const clears{_data};
    _data._unloadModel = true;
    TriggerUpdateImmediate();
}

void ModelElement::OnInteraction()
{
    // A copy runs: the callback may load another model, replacing its own field.
    const std::function<void()> loaded = _onModelLoaded;
    RunInteraction(loaded);
}

} // namespace Ruvadi::UI::Framework
