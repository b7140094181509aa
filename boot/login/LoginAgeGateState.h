#pragma once
// The age-gate step: passes straight through when the gate was passed before (or needs no answer where the
// country's minimum age is 0), shows the failed screen for ever once the gate was failed while it is required, and
// otherwise fills the birth-date lists (31 days, the months, 150 years newest first) and shows its screen. Main
// thread only.

#include "boot/login/LoginFlowState.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Login
{

class LoginAgeGateGuiController;
class LoginState;

class LoginAgeGateState final : public LoginFlowState
{
public:
    static constexpr int MOST_DAYS_IN_A_MONTH = 31;
    static constexpr int OLDEST_POSSIBLE = 150;
    // The device's local date; the runtime clock's in the device's time zone unless set.
    using LocalToday = std::function<std::chrono::year_month_day()>;

    void Wire(LoginState* loginState, LoginAgeGateGuiController* controller)
    {
        m_loginState = loginState;
        m_controller = controller;
    }
    void SetToday(LocalToday today) { m_today = std::move(today); }

    std::vector<std::string> months;
    int lastYear = 0;

    void Enter() override;
    void Exit() override { HideScreen(); }
    void Activate() override { ShowScreen(); }
    void Deactivate() override { HideScreen(); }
    [[nodiscard]] std::string_view Name() const override { return "LoginAgeGateState"; }

    void SubmitSelections(int dayIndex, int monthIndex, int yearIndex);
    [[nodiscard]] static int IndexToDay(int index) { return index + 1; }
    [[nodiscard]] static int IndexToMonth(int index) { return index + 1; }
    [[nodiscard]] int IndexToYear(int index) const { return lastYear - index; }

    // The three lists as the screen shows them.
    [[nodiscard]] static std::vector<std::string> DayOptions();
    [[nodiscard]] std::vector<std::string> YearOptions() const;

private:
    [[nodiscard]] std::chrono::year_month_day Today() const;

    LoginState* m_loginState = nullptr;
    LoginAgeGateGuiController* m_controller = nullptr;
    LocalToday m_today;
};

} // namespace Ruvadi::Boot::Login
