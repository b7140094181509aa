/*
 * Runs one cross-game entry chosen by name once the game has landed, and turns its outcome into
 * the result of the road's step. Attach builds a persistent canvas carrying the road component,
 * whose LateUpdate waits for landing, creates the host, runs the matching entry function, and from
 * the next frame calls the step that entry registered. Entries report back through the host, where
 * m_ended latches the first ending and makes later ones no-ops. The road polls that flag and
 * finishes itself.
 */
#include "roads/contacts/CrossGameRoad.h"

#include "app/common/AppLog.h"
#include "boot/IAuthManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "platform/mirrin/IMirrinPlugin.h"

#include <utility>

namespace Ruvadi::App
{

namespace
{

constexpr const char* kObjectName = "[crossgame-road]";
// Above the game's own screens, as a host's overlay would be.
constexpr int kCanvasSortingOrder = 900;

std::string Describe(const Corvane::Platform::Promises::ExceptionPtr& error)
{
    return error != nullptr ? std::string(error->what()) : std::string("unknown");
}

} // namespace

// The table is built on the first call and lives until the program exits, so callers may keep the
// reference.
const std::vector<CrossGameEntryRow>& CrossGameEntries()
{
    static const std::vector<CrossGameEntryRow> s_entries = {
        {"own", &RunCrossGameOwn},       {"settings", &RunCrossGameSettings},
        {"friend", &RunCrossGameFriend}, {"onboarding", &RunCrossGameOnboarding},
        {"locale", &RunCrossGameLocale},
    };
    return s_entries;
}

// The host

CrossGameHost::CrossGameHost(CrossGameRoad& road, std::string entry) : m_road(road), m_entry(std::move(entry))
{
    // The host is made only after landing, so both singletons are looked up then and not at
    // Attach. If one is absent, its pair of service pointers stays null and the entry still runs.
    if (auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get()) // Get: absence is logged
    {
        m_services.RpcManager = &plugin->RpcManager();
        m_services.DeviceManager = &plugin->DeviceManager();
    }
    if (const auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: absence is logged
    {
        m_services.AuthService = auth->GetAuthService();
        m_services.TokenProviderService = auth->GetTokenProviderService();
    }
}

Engine::Runtime& CrossGameHost::Runtime() const
{
    return m_road.GetRuntime();
}

// Valid only after Attach has set m_screenParent, which holds here because the host is first
// created from LateUpdate.
Engine::Transform& CrossGameHost::ScreenParent() const
{
    return *m_road.m_screenParent;
}

// The lambdas capture nothing, so a screen may still call them after the host is gone.
CrossGameHost::Callbacks CrossGameHost::MakeCallbacks() const
{
    return Callbacks{
        .OnOpen = [] { Print("open"); },
        .OnOpenComplete = [] { Print("open complete"); },
        .OnClose = [] { Print("close"); },
        .OnCloseComplete = [] { Print("close complete"); },
        .OnError = [](const Corvane::Platform::Promises::ExceptionPtr& error)
        { AppLog().Info("crossgame: error {0}", Describe(error)); },
    };
}

void CrossGameHost::Print(std::string_view text)
{
    AppLog().Info("crossgame: {0}", text);
}

void CrossGameHost::EachFrame(std::function<void()> step)
{
    m_step = std::move(step);
}

void CrossGameHost::Closed(int blockerCount, std::string_view failure)
{
    // A late promise callback may report a second ending; only the first one is printed and
    // recorded.
    if (m_ended)
        return;
    AppLog().Info("crossgame: closed, blocker {0}", blockerCount);
    // An explicit failure takes precedence over a held blocker: Closed(2, "x") prints blocker 2
    // but records only "x", while Closed(1) records the blocker message and Closed(0) records
    // nothing.
    if (!failure.empty())
        m_road.RecordFailure(failure);
    else if (blockerCount != 0)
        m_road.RecordFailure("the input blocker was still held at the close");
    m_ended = true;
}

void CrossGameHost::Fail(std::string_view reason)
{
    if (m_ended)
        return;
    AppLog().Info("crossgame: {0} failed ({1})", m_entry, reason);
    m_road.RecordFailure(reason);
    m_ended = true;
}

void CrossGameHost::NotBuilt()
{
    if (m_ended)
        return;
    AppLog().Info("crossgame: {0} not built", m_entry);
    m_ended = true;
}

void CrossGameHost::Step()
{
    if (m_ended || !m_step)
        return;
    // The step may end the entry or replace itself: it runs from a copy.
    auto step = m_step;
    step();
}

// The road

CrossGameRoad::CrossGameRoad() : Road(kStep) {}

CrossGameRoad::~CrossGameRoad() = default;

void CrossGameRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // Without the option no object is created, so the run has no such step to wait for.
    if (options.CrossGame.empty())
        return;
    auto& object = runtime.CreateObject(kObjectName, &runtime.PersistentScene());
    // The host's canvas: the entry's screen is made under it, scaled as the library's layouts are drawn.
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Canvas>().SetSortingOrder(kCanvasSortingOrder);
    auto& scaler = object.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    (void)scaler.SetReferenceResolution({1080, 2340});
    scaler.SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
    auto& road = object.AddComponent<CrossGameRoad>();
    road.m_entry = options.CrossGame;
    road.m_screenParent = &object.GetTransform();
}

void CrossGameRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_phase)
    {
    case Phase::WaitingForLanding:
        if (LandedAndSettled(0))
            StartEntry();
        return;
    case Phase::Running:
        m_host->Step();
        if (m_host->Ended())
            Finish();
        return;
    }
}

void CrossGameRoad::StartEntry()
{
    m_phase = Phase::Running;
    m_host = std::make_unique<CrossGameHost>(*this, m_entry);
    for (const auto& row : CrossGameEntries())
        if (row.Name == m_entry)
        {
            row.Run(*m_host);
            break;
        }
    // An entry may end inside Run, and the road then finishes in this same frame. A name matching
    // no row leaves m_step empty, so it fails here and the next LateUpdate sees Ended and
    // finishes.
    if (m_host->Ended())
        Finish();
    else if (!m_host->m_step)
        m_host->Fail("the entry started nothing");
}

// m_host is still null when the object is destroyed before landing.
void CrossGameRoad::OnDestroy()
{
    // The entry's step holds its screen; it goes before the road's object does.
    if (m_host)
        m_host->m_step = nullptr;
}

} // namespace Ruvadi::App
