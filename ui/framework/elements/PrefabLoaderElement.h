#pragma once
// The model side of an object template loader control: the address of the template to load under the control (the
// empty address unloads it), the sub-controller id for the controls inside it and where to place it. Made by
// MakeElement; main thread only.

#include "engine/Vector3.h"
#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct PrefabLoaderElementData : IElementData
{
    PrefabLoaderElementData() = default;
    PrefabLoaderElementData(std::string elementId, bool isActive)
        : _elementId(std::move(elementId)), _isActive(isActive)
    {
    }

    std::string _elementId;
    bool _isActive = false;
    std::string _prefabPath; // empty: no object loaded
    std::string _subControllerId;
    Engine::Vector3 _localPosition;
    Engine::Vector3 _localRotation;  // angles
    std::function<void()> _callBack; // told when loading finished
};

class IPrefabLoaderElement
{
public:
    virtual ~IPrefabLoaderElement() = default;

    [[nodiscard]] virtual PrefabLoaderElementData Data() const = 0;
    virtual void Unload() = 0;
    virtual void LoadPrefab(std::string prefabAddressablePath, std::string subControllerId,
                            Engine::Vector3 localPosition, Engine::Vector3 localRotation,
                            std::function<void()> onLoadCompleteCallback) = 0;
};

class PrefabLoaderElement final : public BaseElement<PrefabLoaderElementData>, public IPrefabLoaderElement
{
public:
    PrefabLoaderElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = PrefabLoaderElementData(Id(), true);
        TriggerUpdateDeferred();
    }

    [[nodiscard]] PrefabLoaderElementData Data() const override { return GetData(); }
    void Unload() override
    {
        _data._prefabPath.clear();
        TriggerUpdateImmediate();
    }
    void LoadPrefab(std::string prefabAddressablePath, std::string subControllerId, Engine::Vector3 localPosition,
                    Engine::Vector3 localRotation, std::function<void()> onLoadCompleteCallback) override
    {
        _data._prefabPath = std::move(prefabAddressablePath);
        _data._subControllerId = std::move(subControllerId);
        _data._localPosition = localPosition;
        _data._localRotation = localRotation;
        _data._callBack = std::move(onLoadCompleteCallback);
        TriggerUpdateImmediate();
    }
};

} // namespace Ruvadi::UI::Framework
