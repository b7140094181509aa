#pragma once
// The view of a count-down element: the time left until the element's end time (milliseconds of UTC time, read
// against IClockManager) in the text of the control's object, as "hh\H\:mm\M\:ss\S" or, with days,
// "d\D\:hh\H\:mm\M\:ss\S", refreshed once a second of game time; at the end it shows "00H:00M:00S" and runs the
// element's end action once. An end time that has already passed when it arrives ends at once, in the same way.
// Texts go through a TextRider when the control has one. Main thread only.
//
//     auto& timer = object.AddComponent<CountDownTimerUIControl>();   // object with an Engine::Text
//     timer.SetId("Event_Controller.countdown");
//     timer.Register(/*registerFromList*/ false);

#include "engine/Color.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/text/TextReference.h"
#include "ui/framework/text/TextRider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Controls
{

class CountDownTimerUIControl final : public Framework::AbstractUIControl<Framework::CountDownElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.count_down_ui_control";
    static constexpr std::string_view DaysPrefix = "d\\D\\:";
    static constexpr std::string_view HoursMinutesSeconds = "hh\\H\\:mm\\M\\:ss\\S";
    static constexpr std::string_view EndText = "00H:00M:00S";

    // A span of milliseconds in a format of d (whole days), hh, mm and ss (hours 0 to 23, minutes and seconds as two
    // digits; h, m and s without the leading zero), all truncated; a backslash makes the next character literal.
    // A negative span reads as zero.
    [[nodiscard]] static std::string FormatSpan(std::int64_t milliseconds, std::string_view format);

    // The template's parts, set before the control registers; without a text the control's object's is taken.
    void SetTextMesh(Engine::Text* text) { _text = Engine::MakeWeakRef(text); }
    void SetRider(Framework::Text::TextRider* rider) { _rider = Engine::MakeWeakRef(rider); }

    // Through the rider as a key with the parameters, else literally into the text.
    void SetText(const std::string& str, const std::vector<Framework::TextReference>& parameters = {});
    void SetColor(Engine::Color color);
    void SetStyle(Engine::FontStyles style);

    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override;
    void OverrideSetActive(bool shouldOverride, bool active) override;

    [[nodiscard]] const Framework::CountDownElementData& Data() const { return _data; }
    [[nodiscard]] bool FlaggedAsDone() const { return _flaggedAsDone; }
    // How many texts the control has written (a diagnostic for the refresh rate).
    [[nodiscard]] std::uint64_t TextsWritten() const { return m_textsWritten; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override {}
    void Update() override;

private:
    void Process(const Framework::CountDownElementData& record);
    // The clock's current UTC time in milliseconds.
    [[nodiscard]] std::int64_t NowMs() const;
    void ShowTimeLeft(std::int64_t nowMs);
    // The end text and the element's end action.
    void End();
    [[nodiscard]] Engine::Text* TextMesh();

    Engine::WeakRef<Engine::Text> _text;
    Engine::WeakRef<Framework::Text::TextRider> _rider;
    Framework::CountDownElementData _data;
    std::int64_t _endTime = 0; // milliseconds of UTC time
    bool _flaggedAsDone = true;
    float _timeSinceLastUpdate = 0.0f;
    std::uint64_t m_textsWritten = 0;
};

} // namespace Ruvadi::UI::Controls
