#pragma once
// The model side of an object template spawner control: each spawn request adds one more child made from a
// template, and a request to remove them all. Both requests are pulses, set only during their notification. Made by
// MakeElement; main thread only.

#include "engine/Vector3.h"
#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct PrefabSpawnerElementData : IElementData
{
    PrefabSpawnerElementData() = default;
    PrefabSpawnerElementData(std::string elementId, bool isActive)
        : _elementId(std::move(elementId)), _isActive(isActive)
    {
    }

    std::string _elementId;
    bool _isActive = false;
    bool _shouldSpawn = false; // one-shot: spawn one more child
    std::string _prefabPath;
    Engine::Vector3 _localPosition;
    Engine::Vector3 _localRotation;     // angles
    bool _shouldUnloadChildren = false; // one-shot: remove every spawned child
    std::function<void()> _callBack;    // told when the child is loaded
};

class IPrefabSpawnerElement
{
public:
    virtual ~IPrefabSpawnerElement() = default;

    [[nodiscard]] virtual PrefabSpawnerElementData Data() const = 0;
    virtual void UnloadChildren() = 0;
    virtual void AsyncSpawnChildFromPrefab(std::string prefabAddressablePath, Engine::Vector3 localPosition,
                                           Engine::Vector3 localRotation,
                                           std::function<void()> onLoadCompleteCallback) = 0;
};

class PrefabSpawnerElement final : public BaseElement<PrefabSpawnerElementData>, public IPrefabSpawnerElement
{
public:
    PrefabSpawnerElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = PrefabSpawnerElementData(Id(), true);
        TriggerUpdateDeferred();
    }

    [[nodiscard]] PrefabSpawnerElementData Data() const override { return GetData(); }
    void UnloadChildren() override { Pulse(_data._shouldUnloadChildren, true, false); }
    void AsyncSpawnChildFromPrefab(std::string prefabAddressablePath, Engine::Vector3 localPosition,
                                   Engine::Vector3 localRotation, std::function<void()> onLoadCompleteCallback) override
    {
        _data._prefabPath = std::move(prefabAddressablePath);
        _data._localPosition = localPosition;
        _data._localRotation = localRotation;
        _data._callBack = std::move(onLoadCompleteCallback);
        Pulse(_data._shouldSpawn, true, false);
    }
};

} // namespace Ruvadi::UI::Framework
