#pragma once
// The pieces every camera script is made of. A camera template is a tree of scene objects holding one
// CameraComponentData and any number of camera scripts: authoring components (AbstractCameraBehavior,
// AbstractCameraBlend) whose Instantiate builds the script's runtime instance. Each instance owns a VirtualCamera
// on an object of its own, moves it in Update once a frame, and offers its priority; the owning CameraInstance
// copies the pose and field of view of the highest-priority virtual camera onto its rendering camera. Every
// instance listens to EvtCameraPriorityUpdate for its own tags. Main thread only.
//
//     class MyBlend final : public AbstractCameraBlend { ... Instantiate(parent) -> std::make_unique<Instance>(...) };

#include "core/ChList.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{
class RuntimeTagHelper;
}

namespace Ruvadi::Map::Cameras
{

class ICameraScriptData;

// The pose a script computes: the position and rotation of its object, and a vertical field of view in degrees.
class VirtualCamera final : public Engine::Component
{
public:
    float FOV = 60.0f;
    int Priority = 0;
    // Does nothing: the owning script destroys the object.
    void Dispose() {}
};

class ICameraScriptInstance
{
public:
    virtual ~ICameraScriptInstance() = default;
    virtual void Update(float deltaTime) = 0;
    virtual void Dispose() = 0;
    [[nodiscard]] virtual int GetPriority() const = 0;
    // Null once disposed.
    [[nodiscard]] virtual VirtualCamera* GetCameraState() const = 0;
    // Runtime dependencies of the instance itself; the bases have none.
    [[nodiscard]] virtual std::vector<ICameraScriptData*> GetDependencies() const = 0;
};

class ICameraScriptData
{
public:
    virtual ~ICameraScriptData() = default;
    // A new instance whose objects hang under parent.
    [[nodiscard]] virtual std::unique_ptr<ICameraScriptInstance> Instantiate(Engine::Transform& parent) const = 0;
    // The camera scripts on the objects named in Dependencies, which update before this one.
    [[nodiscard]] virtual std::vector<ICameraScriptData*> GetDependencies() const = 0;
};

// The authoring fields every script shares. Dependencies name objects of the same template.
class AbstractCameraScriptData : public Engine::Component, public ICameraScriptData
{
public:
    int Priority = 0;
    std::vector<std::string> Tags;
    std::vector<Engine::ObjectRef> Dependencies;

    [[nodiscard]] std::vector<ICameraScriptData*> GetDependencies() const override;
};

class AbstractCameraBehavior : public AbstractCameraScriptData
{
};

class AbstractCameraBlend : public AbstractCameraScriptData
{
public:
    int FOV = 60; // the starting field of view of the blend's virtual camera
};

// The runtime base both kinds of script share: its own object named after the script's object, under the parent,
// carrying the virtual camera and (for tagged scripts) a RuntimeTagHelper with the script's tags; and the priority
// listener. Subclasses add their subscriptions to Subscriptions() so that Dispose ends them all.
class AbstractCameraScriptInstance : public ICameraScriptInstance
{
public:
    AbstractCameraScriptInstance(const AbstractCameraScriptData& data, Engine::Transform& parent, float startFOV);
    ~AbstractCameraScriptInstance() override;
    AbstractCameraScriptInstance(const AbstractCameraScriptInstance&) = delete;
    AbstractCameraScriptInstance& operator=(const AbstractCameraScriptInstance&) = delete;

    [[nodiscard]] int GetPriority() const override { return _priority; }
    [[nodiscard]] VirtualCamera* GetCameraState() const override;
    [[nodiscard]] std::vector<ICameraScriptData*> GetDependencies() const override { return {}; }
    void Dispose() override;

    [[nodiscard]] const AbstractCameraScriptData& Data() const { return *_data; }
    // Whether the script's tags hold the tag (false for a script without tags).
    [[nodiscard]] bool HasTag(const std::string& tag) const;
    // The script's own object (null once disposed).
    [[nodiscard]] Engine::GameObject* Object() const;

protected:
    Core::ChList& Subscriptions() { return _chList; }

private:
    Core::ChList _chList;
    const AbstractCameraScriptData* _data;
    int _priority;
    Engine::ObjectRef m_object;
    VirtualCamera* _camera = nullptr;
    Boot::Services::RuntimeTagHelper* _helper = nullptr;
    std::vector<std::string> _tags;
    bool m_disposed = false;
};

using AbstractCameraBehaviorInstance = AbstractCameraScriptInstance;
using AbstractCameraBlendInstance = AbstractCameraScriptInstance;

} // namespace Ruvadi::Map::Cameras
