/*
 * Plays a scripted projectile shot and the camera shake it sets off on a hand-stepped clock, and
 * turns the outcome into an exit code. Run builds a runtime holding one DemoScene and ticks it
 * until the scene quits or the frame budget is spent. The scene's Start sets up the camera, the
 * two end points and the projectile; the impact listener starts the shake; LateUpdate waits for
 * the shaker object to go away, then prints and quits.
 */
#include "samples/VfxDemo.h"

#include "animation/effects/CombatCameraShake.h"
#include "animation/effects/Projectile.h"
#include "engine/AppInfo.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace Ruvadi::App
{
namespace
{

constexpr std::int64_t kDefaultFrameBudget = 10'000;
constexpr double kDefaultFrameSeconds = 1.0 / 30.0;

// A number as the demo prints it: three decimals, and never a negative zero.
float Printable(float value)
{
    // Anything below half of the last printed digit becomes plain zero: -0.0004 would otherwise
    // print as "-0.000".
    return std::fabs(value) < 0.0005f ? 0.0f : value;
}

void PrintVector(const char* prefix, Engine::Vector3 v)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s(%.3f, %.3f, %.3f)", prefix, static_cast<double>(Printable(v.x)),
                  static_cast<double>(Printable(v.y)), static_cast<double>(Printable(v.z)));
    Engine::EngineLog::WriteConsole(Engine::LogType::Log, line);
}

class DemoScene final : public Engine::Component
{
public:
    [[nodiscard]] bool Done() const { return m_shakeDone; }

protected:
    void Start() override
    {
        Engine::Runtime& runtime = GetRuntime();
        auto& camera = runtime.CreateObject(Engine::Camera::kMainCameraName);
        camera.AddComponent<Engine::Camera>();
        camera.GetTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
        m_camera = &camera.GetTransform();

        Engine::Transform& source = runtime.CreateObject("VfxDemoSource").GetTransform();
        Engine::Transform& target = runtime.CreateObject("VfxDemoTarget").GetTransform();
        target.LocalPosition = {10.0f, 0.0f, 0.0f};
        auto& shot = runtime.CreateObject("VfxDemoProjectile");
        auto& projectile = shot.AddComponent<Animation::Effects::Projectile>();
        projectile._arcHeight = 2.0f;
        projectile._sineFrequency = 1.0f;
        projectile._isPooled = true; // the demo keeps it to read where it landed
        // Registered before the projectile is launched, so no impact can be missed. The listener
        // holds the projectile by reference and needs it alive when it fires.
        projectile.OnImpact.AddListener(
            [this, &projectile]
            {
                PrintVector("vfx-demo: impact at ", projectile.Owner().GetTransform().Position());
                StartShake();
            });
        projectile.MoveProjectile(source, target, 1.0f);
    }

    void LateUpdate() override
    {
        // A weak_ptr that was never set also counts as expired, so without m_shakeStarted the
        // first pass would report an end before the impact. m_shakeDone keeps the line from being
        // printed twice.
        if (!m_shakeStarted || m_shakeDone)
            return;
        if (m_shakeLife.expired())
        {
            m_shakeDone = true;
            PrintVector("vfx-demo: shake done camera ", m_camera->Position());
            GetRuntime().Quit();
        }
    }

private:
    void StartShake()
    {
        auto& shaker = GetRuntime().CreateObject("CameraShaker");
        // Inactive while it is built, so that the duration and the seed are in place before the
        // object goes active.
        shaker.SetActive(false);
        auto& shake = shaker.AddComponent<Animation::Effects::CombatCameraShake>();
        shake.shakeDuration = 0.5f;
        shake.randomSeed = 0.25f;
        shaker.SetActive(true);
        // Held weakly, so the scene sees the object go without prolonging its life.
        m_shakeLife = shaker.LifeToken();
        m_shakeStarted = true;
    }

    Engine::Transform* m_camera = nullptr;
    std::weak_ptr<const void> m_shakeLife;
    bool m_shakeStarted = false;
    bool m_shakeDone = false;
};

} // namespace

// A zero, negative or NaN step gives 1/30 s, at which the default budget covers about 333 s of
// demo time (10000 / 30).
VfxDemo::VfxDemo(double frameSeconds, std::optional<std::int64_t> frames)
    : m_frameSeconds(frameSeconds > 0.0 ? frameSeconds : kDefaultFrameSeconds),
      m_frameBudget(frames.value_or(kDefaultFrameBudget))
{
}

int VfxDemo::Run()
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    Engine::Runtime runtime(clock, app, Engine::DeviceInfo{});
    auto& host = runtime.CreateObject("[VfxDemo]");
    host.AddComponent<DemoScene>();
    // Shared: quitting destroys the host object, and the scene is asked about afterwards.
    const auto scene = host.GetComponentShared<DemoScene>();
    // A budget of zero or less runs no tick, so the scene is never done and Run returns 1.
    for (std::int64_t frame = 0; frame < m_frameBudget && !runtime.HasQuit(); ++frame)
    {
        clock->Advance(m_frameSeconds);
        runtime.Tick();
    }
    if (!scene->Done())
    {
        Engine::EngineLog::WriteErrorConsole(Engine::LogType::Error,
                                             "vfx-demo: the shake did not end within the frame budget");
        return 1;
    }
    return 0;
}

} // namespace Ruvadi::App
