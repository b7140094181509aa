#pragma once
// A small world for the camera tests: a runtime on a manual clock with a runtime tag manager installed, camera
// templates built in code, tagged target objects, and a test behaviour that stands where it is told and counts its
// updates.

#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/cameras/CameraComponentData.h"
#include "map/cameras/CameraScripts.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Cameras::Testing
{

// Stands at Position every update, counts its updates in the shared counter and throws when told to.
class StandingBehavior final : public AbstractCameraBehavior
{
public:
    Engine::Vector3 Position;
    float FieldOfView = 60.0f;
    bool Throws = false;
    std::shared_ptr<std::vector<std::string>> Log = std::make_shared<std::vector<std::string>>();

    [[nodiscard]] std::unique_ptr<ICameraScriptInstance> Instantiate(Engine::Transform& parent) const override
    {
        return std::make_unique<Instance>(*this, parent);
    }

    class Instance final : public AbstractCameraBehaviorInstance
    {
    public:
        Instance(const StandingBehavior& data, Engine::Transform& parent)
            : AbstractCameraBehaviorInstance(data, parent, 60.0f), m_data(data), m_log(data.Log)
        {
        }
        void Update(float /*deltaTime*/) override
        {
            m_log->push_back(m_data.Owner().Name());
            if (m_data.Throws)
                throw std::runtime_error("broken script");
            VirtualCamera* camera = GetCameraState();
            camera->Owner().GetTransform().SetPositionAndRotation(m_data.Position, Engine::Quaternion::Identity());
            camera->FOV = m_data.FieldOfView;
        }

    private:
        const StandingBehavior& m_data;
        std::shared_ptr<std::vector<std::string>> m_log;
    };
};

class CameraWorld
{
public:
    CameraWorld() = default;

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // A template root holding a camera description (full view, not foreground only, unless told).
    Engine::GameObject& Template(const std::string& name, bool foregroundOnly = false)
    {
        Engine::GameObject& root = m_runtime.CreateObject(name);
        root.AddComponent<CameraComponentData>()._foregroundOnly = foregroundOnly;
        return root;
    }

    // A child object of parent carrying a script of type T.
    template <typename T>
    T& Script(Engine::GameObject& parent, const std::string& name, int priority, std::vector<std::string> tags = {})
    {
        Engine::GameObject& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        T& script = object.AddComponent<T>();
        script.Priority = priority;
        script.Tags = std::move(tags);
        return script;
    }

    // An object carrying the tag, at the position.
    Engine::GameObject& Tagged(const std::string& tag, Engine::Vector3 position = {})
    {
        Engine::GameObject& object = m_runtime.CreateObject("tagged " + tag);
        object.AddComponent<Boot::Services::RuntimeTagHelper>(std::vector<std::string>{tag});
        object.GetTransform().LocalPosition = position;
        return object;
    }

    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] Engine::ManualClock& Clock() { return *m_clock; }
    [[nodiscard]] const Core::Testing::LogCapture& Logs() const { return m_log; }

private:
    Core::Testing::LogCapture m_log;
    std::shared_ptr<Boot::Services::RuntimeTagManager> m_tags = std::make_shared<Boot::Services::RuntimeTagManager>();
    Core::Singleton<Boot::Services::IRuntimeTagManager>::Restore m_tagsSwap =
        Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(m_tags);
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
};

} // namespace Ruvadi::Map::Cameras::Testing
