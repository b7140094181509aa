/*
 * Decides whether a player is old enough, using the kid-safe service's country and age of consent
 * when it has answered and the device's country with built-in ages until then. InitializeAgeGate
 * sends one query, and its handlers store the answer in a shared state. CountryCode, MinimumAge
 * and AgeGatePassed read that state on each call, so their results can change when the answer
 * arrives. ReadAnswer, AgeOn and FormatBirthdate are pure helpers that need no gate.
 */
#include "login/providers/AgeGate.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "login/auth/AuthException.h"
#include "login/auth/AuthLog.h"
#include "login/auth/WebUtil.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/promises/Promise.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using namespace std::chrono;

// Wall-clock time in the device's time zone, without the zone attached. It needs the engine
// Runtime to be registered when it is called.
std::chrono::local_seconds DeviceLocalNow()
{
    const std::int64_t unixMillis = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Clock().UnixMillis();
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 1 mean February 2024.
    return local_days{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                      day{static_cast<unsigned>(local.tm_mday)}} +
           hours{local.tm_hour} + minutes{local.tm_min} + std::chrono::seconds{local.tm_sec};
}

Promises::ExceptionPtr Failure(std::string message)
{
    return Promises::MakeException<AuthException>(std::move(message));
}

// Sends the query and turns its outcome into a future: either a usable answer or an AuthException
// with the reason.
Promises::Future<AgeGateResponse> GetAgeGateInfo(const WebServiceHosts& hosts, int webRequestTimeoutMs,
                                                 std::chrono::local_seconds birthdate)
{
    AuthLog::Info("Performing GetAgeGateInfo");
    Promises::Future<AgeGateResponse> future;
    auto promise = Promises::Promise<AgeGateResponse>::Create(future);
    std::shared_ptr<Ruvadi::Engine::WebRequest> request =
        Ruvadi::Engine::WebRequest::Get(Ruvadi::Core::Format(AgeGate::SUPERAWESOME_AGEGATE_URL, hosts.KidSafeApiUrl),
                                        {{"dob", AgeGate::FormatBirthdate(birthdate)}});
    WebUtil::SendRequest(request, webRequestTimeoutMs)
        .OnSucceeded(
            [promise, request](WebUtil::SendRequestResult result) mutable
            {
                const Ruvadi::Engine::WebResponse* response = request->Response();
                if (result != WebUtil::SendRequestResult::Success || response == nullptr)
                {
                    promise.CompleteFailed(Failure("Request failed."));
                    return;
                }
                auto answer = AgeGate::ReadAnswer(response->Body);
                // A reply can arrive and still be a refusal; ReadAnswer finds that in the body,
                // and its message becomes the exception's text.
                if (!answer)
                {
                    promise.CompleteFailed(Failure(answer.Error().Message));
                    return;
                }
                promise.CompleteSucceeded(std::move(*answer));
            })
        .Dispose();
    return future;
}

} // namespace

// Keeps a reference to the device manager but its own copy of the hosts. An empty localNow is
// replaced here, so m_localNow can be called without a check.
AgeGate::AgeGate(const Mirrin::IDeviceManager& deviceManager, int webRequestTimeoutMs, WebServiceHosts hosts,
                 LocalClock localNow)
    : m_deviceManager(deviceManager), m_webRequestTimeoutMs(webRequestTimeoutMs), m_hosts(std::move(hosts)),
      m_localNow(localNow ? std::move(localNow) : DeviceLocalNow)
{
}

void AgeGate::InitializeAgeGate()
{
    // Does nothing once an answer is stored or while a query is open. A failed query leaves
    // neither, so a later call asks again.
    if (m_state->ageGateResponse || m_state->QueryInFlight)
    {
        return;
    }
    // Set before sending, so that a handler that runs before this function returns is not
    // overwritten by it.
    m_state->QueryInFlight = true;
    // The clock is read once, so the date and the time of day below belong to the same moment.
    const local_seconds now = m_localNow();
    const local_days today = floor<days>(now);
    year_month_day lastYear{today};
    // The birth date sent is the present moment a year back, not the player's own. Changing just
    // the year can name a day that does not exist: 2024-02-29 becomes 2023-02-29, which ok()
    // rejects, and then 2023-02-28.
    lastYear = (lastYear.year() - years{1}) / lastYear.month() / lastYear.day();
    if (!lastYear.ok())
    {
        // 29 February of a leap year: a year back is the last day of February.
        lastYear = lastYear.year() / lastYear.month() / last;
    }
    // Adds the time of day back to the date.
    const local_seconds birthdate = local_days{lastYear} + (now - today);
    GetAgeGateInfo(m_hosts, m_webRequestTimeoutMs, birthdate)
        .OnSucceeded(
            [state = m_state](const AgeGateResponse& answer)
            {
                state->QueryInFlight = false;
                state->ageGateResponse = answer;
                AuthLog::Info("Request succeeded. Age gate successfully initialized.");
            })
        .OnFailed(
            [state = m_state](const Promises::ExceptionPtr& error)
            {
                state->QueryInFlight = false;
                state->ageGateResponse.reset();
                AuthLog::Error("Request failed. Using default minimum age and device country code. Details: {0}",
                               error->what());
            })
        .Dispose();
}

bool AgeGate::IsInitialized() const
{
    return m_state->ageGateResponse.has_value();
}

bool AgeGate::IsQueryInFlight() const
{
    return m_state->QueryInFlight;
}

// The service's country wins over the device's, and the choice is logged on each call.
std::string AgeGate::CountryCode() const
{
    if (m_state->ageGateResponse)
    {
        AuthLog::Info("Using api country code: {0}", m_state->ageGateResponse->country);
        return m_state->ageGateResponse->country;
    }
    std::string country = m_deviceManager.CountryCode();
    AuthLog::Info("Using default device country code: {0}", country);
    return country;
}

int AgeGate::MinimumAge() const
{
    if (m_state->ageGateResponse)
    {
        AuthLog::Info("Using api minimum age of consent, {0}, for country, {1}",
                      m_state->ageGateResponse->consentAgeForCountry, m_state->ageGateResponse->country);
        return m_state->ageGateResponse->consentAgeForCountry;
    }
    // The table knows KR with age 0, which lets everybody pass since AgeOn does not go below 0.
    // Other countries get the default of 13.
    const auto found = m_dictOfCountriesMinimumAge.find(CountryCode());
    const int minimumAge = found == m_dictOfCountriesMinimumAge.end() ? DEFAULT_MINIMUM_AGE : found->second;
    AuthLog::Info("Using default minimum age: {0}", minimumAge);
    return minimumAge;
}

// The birthday itself counts: with a minimum of 13, a birth date of 2011-05-10 passes from
// 2024-05-10 on.
bool AgeGate::AgeGatePassed(std::chrono::year_month_day birthdate) const
{
    return AgeOn(birthdate, Today()) >= MinimumAge();
}

Ruvadi::Core::Result<AgeGateResponse> AgeGate::ReadAnswer(std::string_view body)
{
    using R = Ruvadi::Core::Result<AgeGateResponse>;
    auto parsed = NativeUtil::JsonPayload::Read<AgeGateResponse>(body);
    // Reading can fail, or succeed without yielding a record; both are the same error to the
    // caller.
    if (!parsed || !*parsed)
        return R::Fail(Ruvadi::Core::ErrorCode::InvalidInput, "Invalid response");
    AgeGateResponse& answer = **parsed;
    // The service answers a refused query with its error members instead of the country's age.
    if (answer.code || answer.codeMeaning || answer.errorMessage)
        return R::Fail(Ruvadi::Core::ErrorCode::InvalidInput, answer.errorMessage.value_or(""));
    return R::Ok(std::move(answer));
}

int AgeGate::AgeOn(std::chrono::year_month_day birthdate, std::chrono::year_month_day today)
{
    int age = static_cast<int>(today.year()) - static_cast<int>(birthdate.year());
    // Takes a year off while this year's birthday is still ahead: 2010-12-31 to 2024-01-01 gives
    // 14, then 13. Someone born on 29 February turns a year older on 1 March in a common year.
    if (today.month() < birthdate.month() || (today.month() == birthdate.month() && today.day() < birthdate.day()))
    {
        --age;
    }
    // A birth date in the future gives a negative count, which is reported as 0.
    return age < 0 ? 0 : age;
}

std::string AgeGate::FormatBirthdate(std::chrono::local_seconds birthdate)
{
    // floor rounds toward the earlier day even before 1970, so the time of day left over is not
    // negative.
    const local_days date = floor<days>(birthdate);
    const year_month_day ymd{date};
    const hh_mm_ss time{birthdate - date};
    char text[32];
    // Month first, zero-padded, on a 24-hour clock: "02/28/2023 09:05:07". That is 19 characters,
    // well within the buffer.
    std::snprintf(text, sizeof(text), "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::chrono::year_month_day AgeGate::Today() const
{
    return year_month_day{floor<days>(m_localNow())};
}

} // namespace Corvane::Platform::Auth
