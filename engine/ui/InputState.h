#pragma once
// The current input of the frame, one per runtime (Runtime::Extension): touches with their phases, the mouse (its
// position, buttons and wheel), keys and the text typed this frame. A played script's steps of frame N become the
// state at the start of frame N (the runtime's input stage). Positions are screen pixels, origin bottom left.
// Main thread only.

#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "engine/ui/InputScript.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

enum class TouchPhase
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch
{
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

class InputState
{
public:
    explicit InputState(Runtime& runtime);
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;
    ~InputState();

    // Plays the script from the next frame on, replacing one being played.
    void Play(InputScript script);
    [[nodiscard]] const InputScript& Script() const { return m_script; }

    [[nodiscard]] const std::vector<Touch>& Touches() const { return m_touches; }
    [[nodiscard]] const Touch* FindTouch(int fingerId) const;
    [[nodiscard]] Vector2 MousePosition() const { return m_mousePosition; }
    [[nodiscard]] bool MousePresent() const { return m_mousePresent; }
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] Vector2 MouseScrollDelta() const { return m_scroll; }
    [[nodiscard]] bool GetKey(const std::string& key) const { return m_keys.contains(key); }
    [[nodiscard]] bool GetKeyDown(const std::string& key) const { return m_keysDown.contains(key); }
    [[nodiscard]] bool GetKeyUp(const std::string& key) const { return m_keysUp.contains(key); }
    // UTF-8 typed this frame.
    [[nodiscard]] const std::string& InputString() const { return m_typed; }

    // The device's system back button: on Android it arrives as this key.
    static constexpr const char* kBackKey = "Escape";
    // The back key went down in this frame (held, it counts once).
    [[nodiscard]] bool BackKeyDown() const { return GetKeyDown(kBackKey); }
    // The back key was released in this frame: a press answers when the finger lifts, as the phone's back button
    // does.
    [[nodiscard]] bool BackKeyUp() const { return GetKeyUp(kBackKey); }

    // Applies the steps of a frame (the input stage calls it with the current frame).
    void Apply(std::int64_t frame);

private:
    void ApplyStep(const InputStep& step);
    Touch* TouchOf(int fingerId);

    Runtime& m_runtime;
    Runtime::StageId m_stage = 0;
    InputScript m_script;
    std::vector<Touch> m_touches;
    Vector2 m_mousePosition;
    bool m_mousePresent = false;
    std::array<bool, 3> m_buttons{};
    std::array<bool, 3> m_buttonsDown{};
    std::array<bool, 3> m_buttonsUp{};
    Vector2 m_scroll;
    std::set<std::string> m_keys;
    std::set<std::string> m_keysDown;
    std::set<std::string> m_keysUp;
    std::string m_typed;
};

} // namespace Ruvadi::Engine
