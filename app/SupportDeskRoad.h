#pragma once
// The support desk on the app's road: prints each call of the desk SDK's recorder as one line ("helpshift sdk:
// Login {...}", personal values masked); with --support-faq opens the FAQ at "Logged-in_Main-Menu" once the player is
// logged in and the game has landed, and with --delete-ticket then files a development delete-account ticket for
// the account and prints "delete-account ticket: success true|false (STATUS)". A component on a persistent object, a
// step of the run's RoadSteps until its work is done. Main thread only.
//
//     SupportDeskRoad::Attach(runtime, options, services.FakeWebHost());   // after the boot methods ran

#include "app/AppOptions.h"
#include "engine/Component.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class SupportDeskRoad final : public Engine::Component
{
public:
    // Where the fake web side answers ("127.0.0.1:{port}") and the certificate to trust; empty: the build's ticket
    // endpoints.
    struct WebSide
    {
        std::string Host;
        std::string CaFile;
    };

    // The boot method: the desk SDK's recorder (this machine has no desk SDK).
    static void InstallSdk();

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, WebSide webSide);

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLogin,
        WaitForFaq,
        WaitForTicket,
        Done,
    };

    void PrintSdkCalls();
    void FileTicket();

    bool m_showFaq = false;
    bool m_deleteTicket = false;
    WebSide m_webSide;
    Step m_step = Step::Done;
    std::size_t m_printed = 0; // the recorder's calls printed so far
    // The ticket's answer may come after the component is gone (the run ends first): it holds this weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
