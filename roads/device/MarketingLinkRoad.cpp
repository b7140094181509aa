/*
 * Sends one link through the marketing library and reports what comes back. LateUpdate drives it:
 * after landing it makes sure a listener component exists, registers the callback, hands over the
 * link and moves to the Sent phase. From then on the callback and a frame count race, and
 * whichever comes first prints the line and finishes the road; the Finished checks keep the other
 * from printing a second one.
 */
#include "roads/device/MarketingLinkRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "device/marketing/DeepLinkingService.h"
#include "device/marketing/DeepLinkingUtil.h"
#include "device/marketing/FakePlexoAndroid.h"
#include "engine/AndroidBridge.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[marketing-link-road]";
// The link comes back with the next frame's messages; a link that never reaches the callback was dropped.
constexpr int kFramesToDeliver = 3;

} // namespace

void MarketingLinkRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.MarketingLink)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<MarketingLinkRoad>();
    road.m_url = *options.MarketingLink;
}

std::string MarketingLinkRoad::Line(const Plexo::DeepLinking::DeepLinkEvent& event)
{
    std::string parameters;
    // A separator goes before every pair but the first, so a=1 and b=2 give "a=1, b=2", and no
    // parameters give empty braces.
    for (const auto& [key, value] : event.DLParameters)
    {
        if (!parameters.empty())
            parameters += ", ";
        parameters += key + "=" + value;
    }
    return "marketing link: action " + event.ActionName + ", notification " +
           (event.IsNotificationLink ? "true" : "false") + ", {" + parameters + "}";
}

void MarketingLinkRoad::End(const std::string& line, std::string_view reason)
{
    AppLog().Info("{0}", line);
    Finish(reason);
}

void MarketingLinkRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    // The count starts in the frame after sending: a link handed over in frame 50 is given up in
    // frame 53. No reason is passed to End, so an ignored link does not fail the step.
    if (m_phase == Phase::Sent && ++m_framesSinceSent >= kFramesToDeliver)
    {
        End("marketing link: ignored: " + Plexo::DeepLinking::DeepLinkingUtil::Parse(m_url).Warning);
        return;
    }
    if (m_phase != Phase::WaitingForLanding || !Landed())
        return;

    using Plexo::DeepLinking::DeepLinkingService;
    auto* object = runtime.Find(DeepLinkingService::kObjectName);
    auto* listener = object != nullptr ? object->GetComponent<DeepLinkingService>() : nullptr;
    if (listener == nullptr)
    {
        listener = &runtime.CreateObject(DeepLinkingService::kObjectName, &runtime.PersistentScene())
                        .AddComponent<DeepLinkingService>();
        listener->Initialize();
    }
    // Registered before the link is handed over, so the answer cannot arrive with nobody
    // listening.
    listener->RegisterDeepLinking(
        [this](const Plexo::DeepLinking::DeepLinkEvent& event)
        {
            if (!Finished())
                End(Line(event));
        });

    // The Android side: the listener the library configured, handed the link as a notification tap would.
    auto* bridge = Core::Singleton<Engine::IAndroidBridge>::Get(); // Get: absent, the link cannot arrive
    const auto android = bridge != nullptr ? bridge->NewObject(DeepLinkingService::kListenerClass) : nullptr;
    auto* fake = dynamic_cast<Plexo::DeepLinking::FakePlexoDeepLinkListenerService*>(android.get());
    // The cast yields null for a missing bridge, a missing object and a listener of another class
    // alike, so one branch reports them all.
    if (fake == nullptr || !fake->HandLink(m_url))
    {
        End("marketing link: ignored: the Android listener is not configured", "no Android deep-link listener");
        return;
    }
    m_phase = Phase::Sent;
}

} // namespace Ruvadi::App
