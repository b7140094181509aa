/*
 * Holds the AR session and tracks the AR camera for the rest of the game. A session is created
 * only after an asynchronous capability check: InitializeSession asks, OnCapabilityAnswered
 * creates the session, runs it if InitAndRunSession asked for that, and hands it to the callbacks
 * queued by AwaitSession, which get null when the answer is negative. StopSession takes down
 * camera and session together, while Dispose drops the session alone.
 */
#include "map/ar/ARManager.h"

#include "arkit/ARConfiguration.h"
#include "arkit/ARSession.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "map/ar/ARCameraActor.h"

#include <stdexcept>
#include <utility>

namespace Ruvadi::Map::AR
{

namespace Spatik = Corvane::Platform::Spatik;

// The constructor calls this too, so the log group exists from the manager's creation and not just
// from its first message.
const Core::LogGroup& ARManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

ARManager::ARManager(Engine::Runtime& runtime) : m_runtime(runtime)
{
    (void)Log();
}

ARManager::~ARManager()
{
    Dispose();
}

void ARManager::Create()
{
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    Core::Singleton<IARManager>::Set(std::make_shared<ARManager>(runtime));
    // Written only when the key is absent, so AR starts out enabled but a stored 0 is kept.
    if (!runtime.Prefs().HasKey(kPreferenceKey))
        runtime.Prefs().SetInt(kPreferenceKey, 1);
}

void ARManager::SetUserARMode(bool enabled)
{
    m_runtime.Prefs().SetInt(kPreferenceKey, enabled ? 1 : 0);
}

bool ARManager::GetUserARMode() const
{
    auto& prefs = m_runtime.Prefs();
    // A missing key counts as off, as does any value other than 1.
    return prefs.HasKey(kPreferenceKey) && prefs.GetInt(kPreferenceKey) == 1;
}

bool ARManager::IsArSessionInitialized() const
{
    // A session that exists but has not been run, or is paused, does not count as initialized.
    return m_session != nullptr && m_session->State() == Spatik::ARSessionState::Running;
}

void ARManager::InitializeSession()
{
    if (m_session != nullptr)
        return;
    // Counted before the call, so an answer that arrived during the call would still find its own
    // check in the count.
    ++m_pendingChecks;
    std::weak_ptr<const int> life = m_life;
    Spatik::ARWorldTrackingConfigurationFactory::CheckCapabilityAndSupport(
        m_runtime,
        [this, life](Spatik::ARHardwareCapability capability, Spatik::ARSoftwareSupport support)
        {
            // The callback holds a raw this, so the life token has to be tested before any member
            // is touched.
            if (life.expired())
                return;
            // Taken off first, so the count covers only the other checks. With two out and both
            // negative, the first answer leaves 1 and the waiters stay queued; the second leaves 0
            // and they get null.
            --m_pendingChecks;
            try
            {
                OnCapabilityAnswered(capability, support);
            }
            catch (const std::out_of_range& e)
            {
                // A value the kit does not define is no answer to create a session on.
                Log().Error("the AR capability check answered a value out of range: {0}", e.what());
                if (m_session == nullptr && m_pendingChecks == 0)
                    AnswerWaiters(nullptr);
            }
        });
}

void ARManager::OnCapabilityAnswered(Spatik::ARHardwareCapability capability, Spatik::ARSoftwareSupport support)
{
    switch (capability)
    {
    case Spatik::ARHardwareCapability::Capable:
        switch (support)
        {
        case Spatik::ARSoftwareSupport::Supported:
            m_planeHandler.Dispose();
            m_session = Spatik::ARSessionFactory::Create(m_runtime, Spatik::RuntimeEnvironment::Default, "");
            m_planeHandler = m_session->AnchorsAdded().Add([this](const Spatik::ARAnchorBatch& anchors)
                                                           { OnAnchorsAdded(anchors); });
            // Run comes before the waiters are answered, so with the flag set they receive a
            // session that has already been told to run.
            if (m_runImmediately)
                RunSession();
            AnswerWaiters(m_session);
            return;
        case Spatik::ARSoftwareSupport::SupportedNeedsUpdate:
            Log().Trace("You're current ARCore service version is out of date or not installed! Please head to the "
                        "Play Store and update to enjoy this feature.");
            m_runtime.Extension<Engine::UrlOpener>().OpenURL(kArServicesStorePage);
            break;
        case Spatik::ARSoftwareSupport::NotSupported:
            Log().Trace("You're current Android system version is not supported! Please upgrade to a version "
                        "supported by ArCore.");
            break;
        default:
            // Caught in the callback of InitializeSession, which logs it and then treats it like a
            // negative answer.
            throw std::out_of_range("softwareSupport");
        }
        break;
    case Spatik::ARHardwareCapability::NotCapable:
        Log().Trace("Spatik: Device not capable of world tracking!");
        break;
    case Spatik::ARHardwareCapability::CheckFailedWithError:
        Log().Trace("Spatik: Unable to check for compatibility due to some error! Check logs for ARCore issues.");
        break;
    case Spatik::ARHardwareCapability::CheckFailedWithTimeout:
        Log().Trace("Spatik: Unable to check for compatibility due to network timeout! Make sure you are connected "
                    "to the Internet and try again later!");
        break;
    default:
        throw std::out_of_range("hardwareCapability");
    }
    // A negative answer: whoever waits hears it now, unless another check is still out or a session exists.
    if (m_session == nullptr && m_pendingChecks == 0)
        AnswerWaiters(nullptr);
}

void ARManager::AnswerWaiters(const std::shared_ptr<Spatik::IARSession>& session)
{
    // The list is moved out before the calls: a waiter may call AwaitSession again, and its
    // push_back would otherwise invalidate the iteration below.
    auto waiters = std::exchange(m_waiters, {});
    for (auto& waiter : waiters)
        waiter(session);
}

void ARManager::OnAnchorsAdded(const Spatik::ARAnchorBatch& anchors) const
{
    if (!anchors.empty() && anchors.front() != nullptr && anchors.front()->AnchorType() == Spatik::AnchorType::Plane)
        Log().Trace("Found a plane!");
}

void ARManager::RunSession()
{
    if (m_session == nullptr)
        return;
    auto configuration = Spatik::ARWorldTrackingConfigurationFactory::Create();
    configuration->WorldAlignment = Spatik::WorldAlignment::Gravity;
    configuration->IsLightEstimationEnabled = true;
    configuration->PlaneDetection = Spatik::PlaneDetection::Horizontal;
    configuration->IsAutoFocusEnabled = true;
    m_session->Run(std::move(configuration), Spatik::ARSessionRunOptions::None);
}

void ARManager::InitAndRunSession()
{
    // Only recorded here; the flag is read once the capability answer has created the session.
    m_runImmediately = true;
    InitializeSession();
}

void ARManager::StopSession()
{
    if (m_session == nullptr)
        return;
    if (auto* camera = GetARCamera())
        m_runtime.Destroy(camera->Owner());
    m_camera = nullptr;
    m_cameraLife.reset();
    // Pause has to precede ForgetSession, which empties m_session.
    m_session->Pause();
    ForgetSession();
}

void ARManager::ForgetSession()
{
    m_planeHandler.Dispose();
    // The member is null before Dispose runs, so code reached from there sees no session, and a
    // repeated call, such as Shutdown followed by the destructor, does nothing more.
    if (auto session = std::exchange(m_session, nullptr))
        session->Dispose();
}

ARCameraActor& ARManager::CreateARCamera(bool useComicFilter)
{
    auto& object = m_runtime.CreateObject(kCameraObjectName);
    auto& actor = object.AddComponent<ARCameraActor>();
    // Recorded before Initialize, so anything that runs during it can already reach the camera
    // through GetARCamera.
    m_camera = &actor;
    m_cameraLife = object.LifeToken();
    actor.Initialize(useComicFilter);
    return actor;
}

ARCameraActor* ARManager::GetARCamera() const
{
    if (m_camera == nullptr || m_cameraLife.expired() || m_camera->IsDestroyed())
        return nullptr;
    return m_camera;
}

std::shared_ptr<Spatik::ARCameraFeed> ARManager::GetCameraFeed() const
{
    auto* camera = GetARCamera();
    // Having a live camera is not enough: the feed is also withheld while the session is not
    // running, so callers must expect null.
    if (!IsArSessionInitialized() || camera == nullptr)
        return nullptr;
    return camera->GetCameraFeed();
}

void ARManager::SetARCameraPosition(Engine::Vector3 position)
{
    if (auto* camera = GetARCamera())
        camera->SetARCameraPosition(position);
}

void ARManager::SetARCameraRotation(Engine::Quaternion rotation)
{
    if (auto* camera = GetARCamera())
        camera->SetARCameraRotation(rotation);
}

Engine::Vector3 ARManager::GetARCameraPosition() const
{
    auto* camera = GetARCamera();
    return camera != nullptr ? camera->GetARCameraPosition() : Engine::Vector3{};
}

Engine::Quaternion ARManager::GetARCameraRotation() const
{
    auto* camera = GetARCamera();
    return camera != nullptr ? camera->GetARCameraRotation() : Engine::Quaternion::Identity();
}

// With a session present the callback runs before this returns; otherwise it waits for the
// capability answer and must accept null. It is queued before the check starts so that even an
// immediate answer would reach it, and a check already out is shared instead of starting a second
// one.
void ARManager::AwaitSession(SessionCallback callback)
{
    if (!callback)
        return;
    if (m_session != nullptr)
    {
        callback(m_session);
        return;
    }
    m_waiters.push_back(std::move(callback));
    if (m_pendingChecks == 0)
        InitializeSession();
}

Core::RepeatCall ARManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall ARManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void ARManager::BeforeShutdown()
{
    // Anchor events stop here, while the session itself lives on until Shutdown disposes of it.
    m_planeHandler.Dispose();
}

void ARManager::Dispose()
{
    ForgetSession();
}

} // namespace Ruvadi::Map::AR
