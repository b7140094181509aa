/*
 * Opens the support desk's FAQ once the player is logged in and has landed, and logs the calls
 * that the recording SDK has collected. Seeing the FAQ call in that record completes the step or,
 * if asked for, leads to a delete-account ticket whose answer completes it. InstallSdk supplies
 * the record that PrintSdkCalls reads every frame.
 */
#include "app/SupportDeskRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "boot/login/HelpshiftManager.h"
#include "boot/login/RecordingHelpshiftSdk.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "state/api/IPlayerManager.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{
namespace Crm = Corvane::Crm::Helpshift;

constexpr const char* kObjectName = "[support-desk]";

// Null when the slot is empty and also when it holds another implementation of the interface.
Boot::Login::HelpshiftManager* Desk()
{
    return dynamic_cast<Boot::Login::HelpshiftManager*>(Core::Singleton<Boot::Login::IHelpshiftManager>::Get());
}

} // namespace

void SupportDeskRoad::InstallSdk()
{
    Core::Singleton<Crm::IHelpshiftSdk>::Set(std::make_shared<Crm::RecordingHelpshiftSdk>());
}

// The object is created even without the FAQ option, since SDK calls are still printed then. The
// ticket option alone does nothing, because FileTicket is reached only through the FAQ step.
void SupportDeskRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, WebSide webSide)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<SupportDeskRoad>();
    road.m_showFaq = options.SupportFaq;
    road.m_deleteTicket = options.DeleteTicket;
    road.m_webSide = std::move(webSide);
    road.m_step = options.SupportFaq ? Step::WaitForLogin : Step::Done;
    runtime.Extension<RoadSteps>().Add("support desk", [&road] { return road.m_step != Step::Done; });
}

void SupportDeskRoad::LateUpdate()
{
    auto* desk = Desk();
    if (m_step == Step::WaitForLogin && desk != nullptr && !desk->IsPrelogin() &&
        GetRuntime().Extension<RoadSteps>().Landings() > 0)
    {
        desk->ShowFaqs(Boot::Login::HelpshiftManager::kMainMenuEntrypoint);
        // Set before PrintSdkCalls runs below, so a FAQ call already recorded is matched in the
        // same frame.
        m_step = Step::WaitForFaq;
    }
    PrintSdkCalls();
}

void SupportDeskRoad::PrintSdkCalls()
{
    const auto* sdk = dynamic_cast<const Crm::RecordingHelpshiftSdk*>(Core::Singleton<Crm::IHelpshiftSdk>::Get());
    if (sdk == nullptr)
        return;
    const auto& calls = sdk->Calls();
    // m_printed carries over between frames, so each call is logged once: with 3 printed and 5
    // recorded, only indices 3 and 4 follow.
    for (; m_printed < calls.size(); ++m_printed)
    {
        const auto& call = calls[m_printed];
        AppLog().Info("{0}", Crm::RecordingHelpshiftSdk::Line(call));
        if (m_step == Step::WaitForFaq && call.Name == "ShowFAQs")
        {
            if (m_deleteTicket)
                FileTicket();
            else
                m_step = Step::Done;
        }
    }
}

void SupportDeskRoad::FileTicket()
{
    auto* desk = Desk();
    if (desk == nullptr)
    {
        m_step = Step::Done;
        return;
    }
    auto& tickets = desk->Service().Tickets();
    // Without a host the desk's own settings stay. With one, both addresses are redirected, so the
    // ticket goes to the web side whichever of them is used.
    if (!m_webSide.Host.empty())
    {
        auto settings = tickets.Settings();
        settings.ReleaseUri = "https://" + m_webSide.Host + FakeGame::FakeWebServer::kDeleteTicketPath;
        settings.DevelopmentUri = "https://" + m_webSide.Host + FakeGame::FakeWebServer::kDeleteTicketDevPath;
        settings.CaFile = m_webSide.CaFile;
        tickets.SetSettings(std::move(settings));
    }
    // Stays empty when there is no player manager or no codename yet; the ticket is filed all the
    // same.
    std::string codename;
    if (const auto* player = Core::Singleton<State::IPlayerManager>::Get())
        codename = player->PlayerCodename().value_or("");
    Crm::DeleteAccountRequest request;
    request.username = codename;
    request.productName = GetRuntime().App().ProductName;
    request.languageShortCode = "en";
    request.isDevAccount = true;
    // Set before the call, so that a callback running at once could still end on Done.
    m_step = Step::WaitForTicket;
    // The answer may come after the road is gone; the callback checks this weak pointer before it
    // touches any member.
    const std::weak_ptr<bool> alive = m_alive;
    tickets.CreateTicket(std::move(request),
                         [this, alive](bool success, const std::string&, long httpStatus)
                         {
                             if (alive.expired())
                                 return;
                             // A status of 200 prints as "200", zero or below as "no answer". An
                             // unsuccessful ticket completes the step too.
                             AppLog().Info("delete-account ticket: success {0} ({1})", success ? "true" : "false",
                                           httpStatus > 0 ? std::to_string(httpStatus) : std::string("no answer"));
                             m_step = Step::Done;
                         });
}

} // namespace Ruvadi::App
