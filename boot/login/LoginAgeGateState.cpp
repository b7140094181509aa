/*
 * Decides on entry whether the player has to give a birth date, and turns the chosen list rows
 * back into a date for the login state. Enter takes the first way that applies: the failed screen,
 * straight on to the next step, or filling the lists and showing the screen. Only that last way
 * sets lastYear, which anchors both the year list and the reading of its rows, so SubmitSelections
 * relies on an Enter that got that far.
 */
#include "boot/login/LoginAgeGateState.h"

#include "boot/login/LoginAgeGateGuiController.h"
#include "boot/login/LoginState.h"
#include "boot/login/StartupPoint.h"
#include "core/PlayerPrefsHelper.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "telemetry/api/IRuvadiPreloginTelemetry.h"

#include <ctime>

namespace Ruvadi::Boot::Login
{

std::chrono::year_month_day LoginAgeGateState::Today() const
{
    using namespace std::chrono;
    if (m_today)
        return m_today();
    const auto seconds = static_cast<std::time_t>(GetRuntime().Clock().UnixMillis() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, so 124, 2 and 5 become 5 March 2024.
    return year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
           day{static_cast<unsigned>(local.tm_mday)};
}

void LoginAgeGateState::Enter()
{
    if (m_loginState == nullptr)
        return;
    // Asked before the stored pass, so a failed gate wins when both are on record.
    if (m_loginState->CheckAgeGateFailed())
    {
        m_loginState->SetAgeGateFailedState();
        return;
    }
    if (Core::PlayerPrefsHelper::GetBool(GetRuntime().Prefs(), Core::PlayerPrefsHelper::AGE_GATE_PASSED_KEY, false))
    {
        m_loginState->SetAgeGatePassed();
        m_loginState->MoveToNextState();
        return;
    }
    if (auto* telemetry = Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Get()) // Get: none, nothing recorded
        telemetry->AddAgeGateStartedRecord();
    MarkStartupPoint("AgeGateState");
    // Has to come before YearOptions, which counts back from lastYear: with 2024 the 150 rows run
    // from 2024 down to 1875.
    lastYear = static_cast<int>(Today().year());
    if (m_controller != nullptr)
        m_controller->InitializeDropdowns(DayOptions(), months, YearOptions());
    ShowScreen();
}

std::vector<std::string> LoginAgeGateState::DayOptions()
{
    std::vector<std::string> days;
    for (int day = 1; day <= MOST_DAYS_IN_A_MONTH; ++day)
        days.push_back(std::to_string(day));
    return days;
}

std::vector<std::string> LoginAgeGateState::YearOptions() const
{
    std::vector<std::string> years;
    for (int index = 0; index < OLDEST_POSSIBLE; ++index)
        years.push_back(std::to_string(IndexToYear(index)));
    return years;
}

void LoginAgeGateState::SubmitSelections(int dayIndex, int monthIndex, int yearIndex)
{
    using namespace std::chrono;
    // A row of -1 would give day 0, month 0 or the year after lastYear, so negative rows submit
    // nothing.
    if (m_loginState == nullptr || dayIndex < 0 || monthIndex < 0 || yearIndex < 0)
        return;
    // With lastYear 2024, rows 4, 2 and 24 give 5 March 2000.
    const year_month_day date{year{IndexToYear(yearIndex)}, month{static_cast<unsigned>(IndexToMonth(monthIndex))},
                              day{static_cast<unsigned>(IndexToDay(dayIndex))}};
    m_loginState->AgeGateSubmitted(date);
}

} // namespace Ruvadi::Boot::Login
