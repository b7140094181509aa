#pragma once
// The model side of a character model control: which character's model to show, or the player's avatar with the
// look to build it from, and a one-shot request to unload the model. The control reports a loaded model through
// OnInteraction. Made by MakeElement; main thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Protos::Gmt
{
class PlayerAvatar;
}

namespace Ruvadi::UI::Framework
{

struct ModelElementData : IElementData
{
    ModelElementData() = default;
    explicit ModelElementData(std::string elementId) : _elementId(std::move(elementId)) {}

    std::string _elementId;
    std::string _charId;
    bool _unloadModel = false;  // one-shot: unload the model
    bool _isAvatar = false;     // the player's avatar rather than a character
    bool _updateAvatar = false; // the avatar must be rebuilt from _customData
    std::shared_ptr<const Protos::Gmt::PlayerAvatar> _customData;
    // The control calls it once it has applied an avatar update: it clears the element's _updateAvatar.
    std::function<void()> _resetUpdateFlag;
};

class IModelElement
{
public:
    virtual ~IModelElement() = default;

    [[nodiscard]] virtual ModelElementData Data() const = 0;
    virtual void LoadCharacterModel(std::string charId, std::function<void()> onCharacterLoaded) = 0;
    virtual void LoadPlayerAvatar(std::function<void()> onAvatarLoaded) = 0;
    virtual void UpdatePlayerAvatar(std::shared_ptr<const Protos::Gmt::PlayerAvatar> customData) = 0;
    virtual void UnloadModel() = 0;
};

class ModelElement final : public BaseElement<ModelElementData>, public IModelElement, public IUIElementInteractable<>
{
public:
    ModelElement(ElementKey key, std::string id, std::string controllerId);

    [[nodiscard]] ModelElementData Data() const override { return GetData(); }
    void LoadCharacterModel(std::string charId, std::function<void()> onCharacterLoaded) override;
    void LoadPlayerAvatar(std::function<void()> onAvatarLoaded) override;
    void UpdatePlayerAvatar(std::shared_ptr<const Protos::Gmt::PlayerAvatar> customData) override;
    // Tells the control to unload at once; afterwards the record shows neither the avatar nor a pending update.
    void UnloadModel() override;

    // The model has loaded: the load callback between the UI interaction triggers. No tutorial gate.
    void OnInteraction() override;

private:
    std::function<void()> _onModelLoaded;
};

} // namespace Ruvadi::UI::Framework
