#pragma once
// A runtime on a manual clock with the AR kit's control, the log captured, and helpers that make the AR session
// of a capable device, for the tests of the AR parts.

#include "arkit/ARSession.h"
#include "arkit/SpatikControl.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Map::AR::Testing
{

class ARTestScene : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    void Frame(double seconds = 1.0 / 30)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }

    void MakeDeviceCapable()
    {
        m_control.SetDeviceAnswer(Corvane::Platform::Spatik::ARHardwareCapability::Capable,
                                  Corvane::Platform::Spatik::ARSoftwareSupport::Supported);
    }

    // A running session made as the manager makes it.
    std::shared_ptr<Corvane::Platform::Spatik::IARSession> RunningSession()
    {
        auto session = Corvane::Platform::Spatik::ARSessionFactory::Create(
            m_runtime, Corvane::Platform::Spatik::RuntimeEnvironment::Default, "");
        session->Run(Corvane::Platform::Spatik::ARWorldTrackingConfigurationFactory::Create(),
                     Corvane::Platform::Spatik::ARSessionRunOptions::None);
        return session;
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    Corvane::Platform::Spatik::SpatikControl m_control{m_runtime};
};

} // namespace Ruvadi::Map::AR::Testing
