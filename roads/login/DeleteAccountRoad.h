#pragma once
// The account deletion on the app's road (--delete-account): once the game has landed, asks for the deletion as
// the settings screen would and plays the player who answers its screens along --delete-path (email: the fake CRM
// service has an address on file; lock: the phone has a device lock the player passes; name: neither, and the
// player types "ruvadi", is refused, then "RUVADI"). Prints "delete account: screen NAME" for each screen shown
// and "delete account: result STATUS, contact support true|false"; the game then logs out, and the step ends at
// the next landing. A component on a persistent object, a step of the run's RoadSteps. Main thread only.
//
//     DeleteAccountRoad::Attach(runtime, options, {&services.Scenario(), login.PhoneAuthApi()});

#include "app/common/AppOptions.h"
#include "engine/ObjectRef.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::PhoneAuth
{
class FakePhoneAuthApi;
}

namespace Ruvadi::App
{

class IScenarioServer;

class DeleteAccountRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "delete account";
    // The address on file of the e-mail path.
    static constexpr const char* kAddressOnFile = "on.file@example.com";
    // What the player of the name path types first (refused) and then.
    static constexpr const char* kWrongName = "ruvadi";
    static constexpr const char* kRightName = "RUVADI";
    // The player opens the deletion from the settings, which the map's prompts keep out of reach: the road starts
    // once no map prompt has shown for this many frames after the landing.
    static constexpr int kPromptsSettleFrames = 10;

    // What the path scripts; either may be null (that path then runs on the defaults).
    struct Fakes
    {
        IScenarioServer* Server = nullptr; // keeps the address on file of the e-mail path
        std::shared_ptr<Corvane::Platform::PhoneAuth::FakePhoneAuthApi> PhoneAuth;
    };

    // Nothing without --delete-account.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options, Fakes fakes);

    DeleteAccountRoad() : Road(kStep) {}

    void LateUpdate() override;

    [[nodiscard]] static std::string ResultLine(std::string_view status, bool contactSupport);

private:
    enum class Step
    {
        WaitForLanding,
        Running,
        WaitForLanding2,
    };

    void Launch();
    void Answer();
    bool Press(Engine::GameObject& screen, std::string_view button);

    Step m_step = Step::WaitForLanding;
    int m_landingsAtLaunch = 0;
    int m_settledFrames = 0;      // frames since the landing without a map prompt
    Engine::ObjectRef m_answered; // the screen answered last
    int m_stage = 0;              // what the player did on that screen so far
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
