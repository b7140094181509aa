/*
 * Turns the state of the location services and the flow of location fixes into two prompts, and
 * keeps the record of each so it can close that one by name. Screen, focus and permission events
 * lead to CheckLocation, which opens or closes the location prompt. The bad-signal prompt hangs on
 * a shared counter: the frame step adds to it and a fix sets it back to zero. The callbacks
 * capture this, so Dispose has to drop them before the members go.
 */
#include "ui/screens/ErrorController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/LocationService.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IDeviceManager.h"
#include "ui/framework/api/EvtApplicationFocus.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"

#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.error_controller", Core::LogLevel::Error);
    return s_log;
}

// With no runtime registered the answer is true, so the controller listens as it would on a
// device; a runtime whose app is the editor turns it off.
bool RunningOnDevice()
{
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no engine, no editor run either
    return runtime == nullptr || !runtime->App().IsEditor;
}

// A missing runtime, or one without the location service, counts as on, so a service that cannot
// be asked does not bring up the blocking prompt.
bool EngineLocationServicesOn()
{
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: without an engine nothing can be asked
    const auto* service = runtime != nullptr ? runtime->FindExtension<Engine::LocationService>() : nullptr;
    return service == nullptr || service->IsEnabledByUser();
}

// Takes the caller's member by reference and leaves it null, so a second close of the same prompt
// sends nothing.
void ClosePrompt(std::shared_ptr<const GenericPromptData>& prompt)
{
    if (prompt == nullptr)
        return;
    // Moved out first: a close listener may open the prompt again.
    auto closing = std::move(prompt);
    prompt.reset();
    Core::StaticCh<EvtClosePrompt>::Send(EvtClosePrompt{.Prompt = std::move(closing)});
}

} // namespace

ErrorController::ErrorController() : ErrorController(RunningOnDevice(), EngineLocationServicesOn) {}

ErrorController::ErrorController(bool onDevice, LocationServicesCheck locationServicesOn)
    : BaseController(CONTROLLER_ID), m_locationServicesOn(std::move(locationServicesOn))
{
    if (!onDevice)
        return;
    if (auto* devices = Core::Singleton<Mirrin::IDeviceManager>::Get()) // Get: no plug-in, no fixes
        m_locationListener = devices->AddLocationUpdate([this](const Mirrin::Location&) { OnLocationUpdate(); });
    _chList = Core::StaticCh<Framework::EvtScreenOpened>::Subscribe([this](const Framework::EvtScreenOpened&)
                                                                    { CheckLocation(false); });
    _chList.Move(Core::StaticCh<Framework::EvtApplicationFocus>::Subscribe(
        [this](const Framework::EvtApplicationFocus& evt)
        {
            if (evt.HasFocus)
                CheckLocation(true);
        }));
    _chList.Move(Core::StaticCh<EvtCheckForLocationPermissions>::Subscribe([this](const EvtCheckForLocationPermissions&)
                                                                           { CheckLocation(true); }));
    m_badGpsWatch = Core::ScopedUpdate(Core::UpdateFunc::Of<&ErrorController::WatchBadGPSSignal>(*this));
}

ErrorController::~ErrorController()
{
    Dispose();
}

// May run twice, once by hand and once from the destructor: the listener id is cleared after the
// removal, so the second pass removes nothing.
void ErrorController::Dispose()
{
    m_badGpsWatch.Reset();
    _chList.Dispose();
    if (m_locationListener)
    {
        if (auto* devices = Core::Singleton<Mirrin::IDeviceManager>::Get()) // Get: gone at the end of the run
            devices->RemoveLocationUpdate(*m_locationListener);
        m_locationListener.reset();
    }
}

// A screen opening passes false, so with location on it leaves an open prompt alone; focus and
// permission checks pass true and close it. An empty check function counts as on.
void ErrorController::CheckLocation(bool closeWhenOn)
{
    const bool on = !m_locationServicesOn || m_locationServicesOn();
    if (!on)
        ShowLocationPrompt();
    else if (closeWhenOn)
        ClosePrompt(m_locationPrompt);
}

void ErrorController::ShowLocationPrompt()
{
    // A new record every time: the prompt screen shows one prompt, and this one names what a later close closes.
    auto prompt = std::make_shared<const NeedLocationServicesPrompt>();
    // Stored before the send, so a listener that gets back to CheckLocation during it already
    // finds this record to close.
    m_locationPrompt = prompt;
    Core::StaticCh<EvtOpenPrompt>::Send(EvtOpenPrompt{.Data = std::move(prompt), .OnPromptOpened = nullptr});
}

void ErrorController::OnLocationUpdate()
{
    _timeBetweenLocationUpdate = 0.0;
    // The flag stays true after the close, so later fixes come here as well; ClosePrompt then
    // finds null and returns.
    if (_shownBadGPSPrompt)
        ClosePrompt(m_badGpsPrompt);
}

Core::RepeatCall ErrorController::WatchBadGPSSignal(float frameTime)
{
    return CheckBadGPSSignal(frameTime) ? Core::RepeatCall::Done : Core::RepeatCall::Again;
}

bool ErrorController::CheckBadGPSSignal(double timeDelta)
{
    _timeBetweenLocationUpdate += timeDelta;
    // The limit itself counts as reached: with steps of 0.5 s, a sum of 9.5 still returns false
    // and 10.0 opens the prompt. A fix at 9.5 starts the count again from zero.
    if (_timeBetweenLocationUpdate < TIME_BEFORE_GPS_WARNING)
        return false;
    if (!_shownBadGPSPrompt)
    {
        _shownBadGPSPrompt = true;
        auto prompt = std::make_shared<const BadGPSSignalPrompt>();
        m_badGpsPrompt = prompt;
        Log().Trace("no location fix for {0} s: the bad-signal prompt opens", _timeBetweenLocationUpdate);
        Core::StaticCh<EvtOpenPrompt>::Send(EvtOpenPrompt{.Data = std::move(prompt), .OnPromptOpened = nullptr});
    }
    return true;
}

} // namespace Ruvadi::UI::Screens
