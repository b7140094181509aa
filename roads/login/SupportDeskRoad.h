#pragma once
// The support desk on the app's road: prints each call of the desk SDK's recorder as one line ("helpshift sdk:
// Login {...}", personal values masked); with --support-faq opens the FAQ at "Logged-in_Main-Menu" once the player is
// logged in and the game has landed, and with --delete-ticket then files a development delete-account ticket for
// the account and prints "delete-account ticket: success true|false (STATUS)". A component on a persistent object, a
// step of the run's RoadSteps until its work is done. Main thread only.
//
//     SupportDeskRoad::Attach(runtime, options, &services.Scenario());   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "boot/login/RecordingHelpshiftSdk.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class IScenarioServer;

class SupportDeskRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "support desk";
    // The boot method: the desk SDK's recorder (this machine has no desk SDK).
    static void InstallSdk();

    // scenario: the server whose web side takes the ticket; null: the build's ticket endpoints.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options, const IScenarioServer* scenario);

    // Asked::No: no --support-faq; the desk SDK's calls alone.
    explicit SupportDeskRoad(Asked asked) : Road(kStep, asked) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLogin,
        WaitForFaq,
        WaitForTicket,
    };

    void PrintSdkCalls();
    void FileTicket();

    bool m_showFaq = false;
    bool m_deleteTicket = false;
    const IScenarioServer* m_scenario = nullptr;
    Step m_step = Step::WaitForLogin;
    std::vector<Corvane::Crm::Helpshift::HelpshiftSdkCall> m_unprinted; // the desk SDK's calls since the last frame
    Core::ChList m_sdkCalls;
    // The ticket's answer may come after the component is gone (the run ends first): it holds this weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
