#include "roads/login/SupportDeskRoad.h"

#include "app/common/AppLog.h"
#include "boot/login/DeleteAccountTicketService.h"
#include "boot/login/HelpshiftManager.h"
#include "boot/login/RecordingHelpshiftSdk.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/IScenarioServer.h"
#include "state/api/IPlayerManager.h"

#include <memory>
#include <utility>

namespace Ruvadi::App
{
namespace
{
namespace Crm = Corvane::Crm::Helpshift;

constexpr const char* kObjectName = "[support-desk]";

Boot::Login::IHelpshiftManager* Desk()
{
    // Get: a boot without the desk (a test of the road alone) has nothing to open or file.
    return Core::Singleton<Boot::Login::IHelpshiftManager>::Get();
}

} // namespace

void SupportDeskRoad::InstallSdk()
{
    Core::Singleton<Crm::IHelpshiftSdk>::Set(std::make_shared<Crm::RecordingHelpshiftSdk>());
}

void SupportDeskRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, const IScenarioServer* scenario)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<SupportDeskRoad>(options.SupportFaq ? Asked::Yes : Asked::No);
    road.m_showFaq = options.SupportFaq;
    road.m_deleteTicket = options.DeleteTicket;
    road.m_scenario = scenario;
    if (!options.SupportFaq)
        road.Finish(); // no FAQ to open
    // The recorder sends each call as the desk makes it; the road prints them after the frame's systems.
    road.m_sdkCalls = Core::StaticCh<Crm::HelpshiftSdkCall>::Subscribe([&road](const Crm::HelpshiftSdkCall& call)
                                                                       { road.m_unprinted.push_back(call); });
}

void SupportDeskRoad::LateUpdate()
{
    auto* desk = Desk();
    if (!Finished() && m_step == Step::WaitForLogin && desk != nullptr && !desk->IsPrelogin() && Landed())
    {
        desk->ShowFaqs(Boot::Login::HelpshiftManager::kMainMenuEntrypoint);
        m_step = Step::WaitForFaq;
    }
    PrintSdkCalls();
}

void SupportDeskRoad::PrintSdkCalls()
{
    const auto calls = std::exchange(m_unprinted, {});
    for (const auto& call : calls)
    {
        AppLog().Info("{0}", Crm::RecordingHelpshiftSdk::Line(call));
        if (!Finished() && m_step == Step::WaitForFaq && call.Name == "ShowFAQs")
        {
            if (m_deleteTicket)
                FileTicket();
            else
                Finish();
        }
    }
}

void SupportDeskRoad::FileTicket()
{
    auto* desk = Desk();
    auto* tickets = desk != nullptr ? desk->Tickets() : nullptr;
    if (tickets == nullptr)
    {
        Finish();
        return;
    }
    // The desk files its tickets with the build's settings; the road points them at the fake web side when one
    // runs, so that the desk's own tickets of this run go there too.
    if (const auto web = m_scenario != nullptr ? m_scenario->WebEndpoint() : std::nullopt)
    {
        auto settings = tickets->Settings();
        settings.ReleaseUri = "https://" + web->Host + std::string(m_scenario->DeleteTicketPath(false));
        settings.DevelopmentUri = "https://" + web->Host + std::string(m_scenario->DeleteTicketPath(true));
        settings.CaFile = web->CaFile;
        tickets->SetSettings(std::move(settings));
    }
    std::string codename;
    if (const auto* player = Core::Singleton<State::IPlayerManager>::Get()) // a boot without the game's managers
        codename = player->PlayerCodename().value_or("");
    Crm::DeleteAccountRequest request;
    request.username = codename;
    request.productName = GetRuntime().App().ProductName;
    request.languageShortCode = "en";
    request.isDevAccount = true;
    m_step = Step::WaitForTicket;
    const std::weak_ptr<bool> alive = m_alive;
    tickets->CreateTicket(std::move(request),
                          [this, alive](bool success, const std::string&, long httpStatus)
                          {
                              if (alive.expired())
                                  return;
                              AppLog().Info("delete-account ticket: success {0} ({1})", success ? "true" : "false",
                                            httpStatus > 0 ? std::to_string(httpStatus) : std::string("no answer"));
                              Finish();
                          });
}

} // namespace Ruvadi::App
