#pragma once
// What the prop tests share: a runtime on a manual clock, content whose loads the test completes, a model with
// named attach point children, and the holder's log lines at every level. Test-only.

#include "animation/events/tests/FakeContent.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{

class PropTest : public testing::Test
{
protected:
    PropTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_contentSwap(Core::Singleton<Boot::Content::IAssetLoader>::Temp(Content))
    {
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    Engine::Runtime& Runtime() { return *m_runtime; }
    // A template object under an inactive parent, loadable by its name.
    Engine::GameObject& Template(const std::string& name)
    {
        auto& object = m_runtime->CreateObject(name);
        Content.Objects[name] = &object;
        return object;
    }
    // A model with the given attach point children below a body node, and the named-child provider on its root.
    Engine::GameObject& Model(const std::string& name, std::initializer_list<Avatar::Mesh::AttachPoint> points)
    {
        auto& root = m_runtime->CreateObject(name);
        auto& body = m_runtime->CreateObject("Body");
        body.GetTransform().SetParent(&root.GetTransform());
        body.GetTransform().LocalPosition = {0.0f, 1.0f, 0.0f};
        float x = 0.5f;
        for (Avatar::Mesh::AttachPoint point : points)
        {
            auto& node = m_runtime->CreateObject(std::string(Avatar::Mesh::AttachPointName(point)));
            node.GetTransform().SetParent(&body.GetTransform());
            node.GetTransform().LocalPosition = {x, 0.0f, 0.0f};
            x += 0.5f;
        }
        root.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
        return root;
    }
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }

    FakeContent Content;
    Core::Testing::LogCapture Log;

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSwap;
};

} // namespace Ruvadi::Animation::Events::Testing
