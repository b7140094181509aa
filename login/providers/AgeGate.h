#pragma once
// The age gate before the login screens: the player's country and its minimum age, asked once of the kid-safe
// account service (the child-age query) and, without an answer, taken from the device's country code with a small
// table and a default of 13. Made by the login flow at its start. Main thread only.
//
//     AgeGate gate(deviceManager, 90000, hosts);
//     gate.InitializeAgeGate();
//     if (gate.MinimumAge() > 0 && !gate.AgeGatePassed(birthdate)) { ... }

#include "core/Result.h"
#include "login/auth/IAgeGate.h"
#include "login/providers/WebServiceHosts.h"
#include "platform/native/JsonPayload.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}

namespace Corvane::Platform::Auth
{

// The service's answer to the child-age query; the error members are present only in an error answer.
struct AgeGateResponse
{
    std::string country;
    std::int32_t consentAgeForCountry = 0;
    std::int32_t age = 0;
    bool isMinor = false;
    std::optional<std::string> code;
    std::optional<std::string> codeMeaning;
    std::optional<std::string> errorMessage;
    static constexpr auto Fields = std::tuple{
        NativeUtil::JsonField{"country", &AgeGateResponse::country},
        NativeUtil::JsonField{"consentAgeForCountry", &AgeGateResponse::consentAgeForCountry},
        NativeUtil::JsonField{"age", &AgeGateResponse::age},
        NativeUtil::JsonField{"isMinor", &AgeGateResponse::isMinor},
        NativeUtil::JsonField{"code", &AgeGateResponse::code},
        NativeUtil::JsonField{"codeMeaning", &AgeGateResponse::codeMeaning},
        NativeUtil::JsonField{"errorMessage", &AgeGateResponse::errorMessage},
    };
};

class AgeGate final : public IAgeGate
{
public:
    static constexpr int DEFAULT_MINIMUM_AGE = 13;
    static constexpr const char* SUPERAWESOME_AGEGATE_URL = "{0}/v1/countries/child-age";
    // The device's local date and time.
    using LocalClock = std::function<std::chrono::local_seconds()>;

    // The device manager outlives the gate. localNow: the device's local time (the engine clock of the service
    // locator in the device's time zone when empty).
    AgeGate(const Mirrin::IDeviceManager& deviceManager, int webRequestTimeoutMs, WebServiceHosts hosts = {},
            LocalClock localNow = {});
    AgeGate(const AgeGate&) = delete;
    AgeGate& operator=(const AgeGate&) = delete;

    void InitializeAgeGate() override;
    [[nodiscard]] bool IsInitialized() const;
    // Whether the service's answer is still awaited; once it is not, the country and minimum age are final.
    [[nodiscard]] bool IsQueryInFlight() const;
    [[nodiscard]] std::string CountryCode() const override;
    [[nodiscard]] int MinimumAge() const override;
    [[nodiscard]] bool AgeGatePassed(std::chrono::year_month_day birthdate) const override;

    // The service's answer body: its record, or the reason it is none ("Invalid response" for a body that is not
    // the record's JSON; the answer's errorMessage, or "", when it carries any of the error members).
    [[nodiscard]] static Ruvadi::Core::Result<AgeGateResponse> ReadAnswer(std::string_view body);

    // The whole years from the birth date to the date; never below 0.
    [[nodiscard]] static int AgeOn(std::chrono::year_month_day birthdate, std::chrono::year_month_day today);
    // "MM/dd/yyyy HH:mm:ss".
    [[nodiscard]] static std::string FormatBirthdate(std::chrono::local_seconds birthdate);

    // A settable text for debugging; nothing reads it.
    std::string DebugWebUtilResponse;

private:
    struct State
    {
        std::optional<AgeGateResponse> ageGateResponse;
        bool QueryInFlight = false;
    };

    [[nodiscard]] std::chrono::year_month_day Today() const;

    const Mirrin::IDeviceManager& m_deviceManager;
    int m_webRequestTimeoutMs;
    WebServiceHosts m_hosts;
    LocalClock m_localNow;
    std::map<std::string, int, std::less<>> m_dictOfCountriesMinimumAge{{"KR", 0}};
    // Shared with the query in flight, which may answer after the gate is gone.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Corvane::Platform::Auth
