#pragma once
// Whether taps on the map may start entity interactions: a sticky value on its StaticCh. The map screen sets it
// ENABLED when it opens and ENABLED or DISABLED as it is shown or hidden; until that screen exists the app's map
// stand-in sets ENABLED. The map input reads it (off until the first value arrives), so does the location camera.
// Main thread only.
//
//     Core::StaticCh<MapInputState>::Set(MapInputState(InputState::ENABLED));

namespace Ruvadi::Map::Entities
{

enum class InputState
{
    ENABLED = 0,
    DISABLED = 1,
};

class MapInputState
{
public:
    explicit MapInputState(InputState state = InputState::DISABLED) : m_state(state) {}

    [[nodiscard]] InputState State() const { return m_state; }
    void SetState(InputState state) { m_state = state; }

    friend bool operator==(const MapInputState&, const MapInputState&) = default;

private:
    InputState m_state;
};

} // namespace Ruvadi::Map::Entities
