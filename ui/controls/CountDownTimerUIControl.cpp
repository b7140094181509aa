/*
 * Counts down to an end time and writes the time left as text. New elements and new data pass
 * through one processing step, which compares the record with the stored one, applies a changed
 * colour or style, and starts, ends or leaves the countdown. The per-frame update then gathers
 * game time and refreshes the text from the clock. A done flag shared by both paths keeps the
 * ending from running again until a record brings a different end time.
 */
#include "ui/controls/CountDownTimerUIControl.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "state/api/IClockManager.h"
#include "ui/framework/api/IUIElementInteractable.h"

#include <cstdio>

namespace Ruvadi::UI::Controls
{
namespace
{

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerDay = 86400;

// The engine's colour equality: the squared distance below 1e-10.
[[nodiscard]] bool SameColor(Engine::Color lhs, Engine::Color rhs)
{
    // A difference of 0.001 in one channel gives 1e-6 and counts as a change; 0.000001 gives 1e-12
    // and does not.
    const float dr = lhs.r - rhs.r;
    const float dg = lhs.g - rhs.g;
    const float db = lhs.b - rhs.b;
    const float da = lhs.a - rhs.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Pads with zeros up to the given digits and keeps a longer number whole: at two digits 7 gives 07
// and 123 gives 123.
void AppendNumber(std::string& out, std::int64_t value, int digits)
{
    char buffer[24];
    const int written = std::snprintf(buffer, sizeof buffer, "%0*lld", digits, static_cast<long long>(value));
    if (written > 0)
        out.append(buffer, static_cast<std::size_t>(written));
}

} // namespace

// Hours wrap at 24 whether or not the format shows days. 93784000 ms is 93784 s, so 1 day, 26 % 24
// = 2 hours, 1563 % 60 = 3 minutes and 4 seconds: 1D:02H:03M:04S with days, 02H:03M:04S without.
std::string CountDownTimerUIControl::FormatSpan(std::int64_t milliseconds, std::string_view format)
{
    const std::int64_t total = milliseconds > 0 ? milliseconds / kMsPerSecond : 0;
    const std::int64_t days = total / kSecondsPerDay;
    const std::int64_t hours = total / 3600 % 24;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t seconds = total % 60;
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        const char c = format[i];
        if (c == '\\')
        {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < format.size())
                out.push_back(format[++i]);
            continue;
        }
        // The length of a run of equal letters is the minimum digit count, so hh gives 02 where h
        // gives 2.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c)
        {
        case 'd':
            AppendNumber(out, days, static_cast<int>(run));
            break;
        case 'h':
            AppendNumber(out, hours, static_cast<int>(run));
            break;
        case 'm':
            AppendNumber(out, minutes, static_cast<int>(run));
            break;
        case 's':
            AppendNumber(out, seconds, static_cast<int>(run));
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run - 1;
    }
    return out;
}

const Core::LogGroup& CountDownTimerUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void CountDownTimerUIControl::OnNewElement()
{
    if (Element() != nullptr)
        Process(Element()->GetData());
}

void CountDownTimerUIControl::OnElementData()
{
    if (Element() != nullptr)
        Process(Element()->GetData());
}

std::int64_t CountDownTimerUIControl::NowMs() const
{
    return static_cast<std::int64_t>(Core::Singleton<State::IClockManager>::Require().GetNowUtcInMilliseconds());
}

void CountDownTimerUIControl::Process(const Framework::CountDownElementData& record)
{
    // Compared before _data is overwritten, since afterwards both sides would be equal.
    const bool newEnd = record._endTime != _data._endTime;
    const bool colorChanged = !SameColor(record._color, _data._color);
    const bool styleChanged = record._style != _data._style;
    _data = record;
    if (colorChanged)
        SetColor(record._color);
    if (styleChanged)
        SetStyle(record._style);
    SetEnabled(!_shouldOverrideEnabled || _overrideEnableValue);
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : record._isActive);
    // The same end time again neither restarts the countdown nor repeats the end action; while it
    // runs, a changed day setting shows at the next refresh.
    if (!newEnd)
        return;
    _endTime = record._endTime;
    _flaggedAsDone = true;
    // An end time below 1 means no countdown: the flag stays set and the text is left as it was.
    if (_endTime < 1)
        return;
    const std::int64_t now = NowMs();
    // An end that has already passed ends now (a screen opened after it, a clock correction); a later one shows
    // its time left at once and then once a second.
    if (_endTime < now)
    {
        End();
        return;
    }
    _flaggedAsDone = false;
    ShowTimeLeft(now);
}

void CountDownTimerUIControl::Update()
{
    _timeSinceLastUpdate += GetRuntime().DeltaTime();
    if (_timeSinceLastUpdate < 1.0f)
        return;
    _timeSinceLastUpdate = 0.0f;
    if (_data._endTime < 1 || _flaggedAsDone)
        return;
    const std::int64_t now = NowMs();
    // Strictly less: at the exact end time a zero span is still shown, and the end follows at a
    // later refresh.
    if (_endTime < now)
        End();
    else
        ShowTimeLeft(now);
}

void CountDownTimerUIControl::ShowTimeLeft(std::int64_t nowMs)
{
    static const std::string s_daysFormat = std::string(DaysPrefix) + std::string(HoursMinutesSeconds);
    SetText(FormatSpan(_endTime - nowMs, _data._showDays ? std::string_view(s_daysFormat) : HoursMinutesSeconds));
}

void CountDownTimerUIControl::End()
{
    // Set before the action runs, so a record the action brings in can clear it again and start a
    // new countdown.
    _flaggedAsDone = true;
    SetText(std::string(EndText));
    // The cast of a null element gives null, so a timer without one just shows the end text.
    if (auto* interactable = dynamic_cast<Framework::IUIElementInteractable<>*>(Element()))
        interactable->OnInteraction();
}

Engine::Text* CountDownTimerUIControl::TextMesh()
{
    if (_text.Get() == nullptr)
        _text = Engine::MakeWeakRef(Owner().GetComponent<Engine::Text>());
    return _text.Get();
}

void CountDownTimerUIControl::SetText(const std::string& str, const std::vector<Framework::TextReference>& parameters)
{
    ++m_textsWritten;
    if (Framework::Text::TextRider* rider = _rider.Get())
    {
        rider->UpdateText(str, &parameters);
        return;
    }
    if (Engine::Text* text = TextMesh())
        text->SetText(str);
}

void CountDownTimerUIControl::SetColor(Engine::Color color)
{
    if (Engine::Text* text = TextMesh())
        text->SetColor(color);
}

void CountDownTimerUIControl::SetStyle(Engine::FontStyles style)
{
    if (Engine::Text* text = TextMesh())
        text->SetFontStyle(style);
}

void CountDownTimerUIControl::OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                                                 const std::string& /*message*/)
{
    _shouldOverrideEnabled = shouldOverride;
    _overrideEnableValue = enable;
    SetEnabled(!shouldOverride || enable);
}

void CountDownTimerUIControl::OverrideSetActive(bool shouldOverride, bool active)
{
    _shouldOverrideSetActive = shouldOverride;
    _overrideActiveValue = active;
    // Lifting the override goes back to the active state of the last record.
    Owner().SetActive(shouldOverride ? active : _data._isActive);
}

} // namespace Ruvadi::UI::Controls
