/*
 * Turns the steps of a script into the input state that the rest of the frame reads. The
 * constructor hooks Apply into the runtime's input stage; each call first ages last frame's state
 * and then applies the steps due now, one after the other. Touches, held buttons, held keys and
 * the mouse position carry over between frames, while the down and up marks, the scroll and the
 * typed text start empty each time.
 */
#include "engine/ui/InputState.h"

#include "engine/EngineLog.h"

#include <algorithm>

namespace Ruvadi::Engine
{
namespace
{

bool ValidButton(int button)
{
    return button >= 0 && button <= 2;
}

} // namespace

InputState::InputState(Runtime& runtime) : m_runtime(runtime)
{
    m_stage = m_runtime.AddFrameStage(FrameStage::Input, "input", [this] { Apply(m_runtime.FrameCount()); });
}

InputState::~InputState()
{
    // The stage's callback holds this object's address, so it must be gone before the object is.
    m_runtime.RemoveFrameStage(m_stage);
}

// Frame numbers are the runtime's own count and do not restart here, so steps for frames already
// past do not run. Fingers, keys and buttons that the old script held stay held.
void InputState::Play(InputScript script)
{
    m_script = std::move(script);
}

const Touch* InputState::FindTouch(int fingerId) const
{
    for (const auto& touch : m_touches)
        if (touch.FingerId == fingerId)
            return &touch;
    return nullptr;
}

Touch* InputState::TouchOf(int fingerId)
{
    for (auto& touch : m_touches)
        if (touch.FingerId == fingerId)
            return &touch;
    return nullptr;
}

bool InputState::GetMouseButton(int button) const
{
    return ValidButton(button) && m_buttons[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonDown(int button) const
{
    return ValidButton(button) && m_buttonsDown[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonUp(int button) const
{
    return ValidButton(button) && m_buttonsUp[static_cast<std::size_t>(button)];
}

void InputState::Apply(std::int64_t frame)
{
    // What ended last frame is gone; what stays and does not move this frame is stationary.
    std::erase_if(m_touches,
                  [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    // Runs after the removal above, since setting the phase first would wipe out the marks of
    // ended touches. A tap at frame 10 is Began at 10, Ended at 11 and gone at 12.
    for (auto& touch : m_touches)
    {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = {};
    }
    m_buttonsDown.fill(false);
    m_buttonsUp.fill(false);
    m_scroll = {};
    m_keysDown.clear();
    m_keysUp.clear();
    m_typed.clear();
    for (const InputStep* step : m_script.StepsAt(frame))
        ApplyStep(*step);
}

void InputState::ApplyStep(const InputStep& step)
{
    using Kind = InputStep::Kind;
    Touch* touch = TouchOf(step.Id);
    switch (step.What)
    {
    case Kind::TouchDown:
        // A touch that ended earlier in this frame stays listed until the next Apply, so its
        // finger cannot go down again before then.
        if (touch != nullptr)
        {
            EngineLog::Write(LogType::Warning, "input: finger " + std::to_string(step.Id) + " is already down");
            return;
        }
        m_touches.push_back({step.Id, step.Position, {}, TouchPhase::Began});
        return;
    case Kind::TouchMove:
        if (touch == nullptr || touch->Phase == TouchPhase::Ended || touch->Phase == TouchPhase::Canceled)
            return;
        // Several moves in one frame add up: from x 100 to 110 and then 130 gives a delta of 30.
        touch->DeltaPosition = touch->DeltaPosition + (step.Position - touch->Position);
        touch->Position = step.Position;
        // A finger that went down in this frame stays Began, so readers do not miss the press.
        if (touch->Phase != TouchPhase::Began)
            touch->Phase = TouchPhase::Moved;
        return;
    case Kind::TouchUp:
    case Kind::TouchCancel:
        if (touch != nullptr)
            touch->Phase = step.What == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        return;
    case Kind::MouseMove:
        m_mousePresent = true;
        m_mousePosition = step.Position;
        return;
    case Kind::MouseDown:
    case Kind::MouseUp:
        if (!ValidButton(step.Id))
            return;
        m_mousePresent = true;
        m_buttons[static_cast<std::size_t>(step.Id)] = step.What == Kind::MouseDown;
        (step.What == Kind::MouseDown ? m_buttonsDown : m_buttonsUp)[static_cast<std::size_t>(step.Id)] = true;
        return;
    case Kind::Wheel:
        m_mousePresent = true;
        m_scroll = m_scroll + step.Position;
        return;
    case Kind::KeyDown:
        // Only a key that was not held counts as going down, so a repeated step for a held key
        // leaves no new mark.
        if (m_keys.insert(step.Text).second)
            m_keysDown.insert(step.Text);
        return;
    case Kind::KeyUp:
        if (m_keys.erase(step.Text) > 0)
            m_keysUp.insert(step.Text);
        return;
    case Kind::Type:
        m_typed += step.Text;
        return;
    }
}

} // namespace Ruvadi::Engine
