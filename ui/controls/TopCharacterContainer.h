#pragma once
// The component on every item of the top-character carousel: the item's fixed place in the ring, the carousel slot
// it occupies and its display mode. The carousel screen derives the real item; the carousel list control registers
// each one it builds. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Ruvadi::UI::Controls
{

class TopCharacterContainer : public Engine::Component
{
public:
    enum class ModeEnum
    {
        SELECTED = 0,
        STANDBY = 1,
        TRANSITION = 2,
        HIDDEN = 3,
    };

    // The item's fixed place in the ring, set when the carousel is filled.
    [[nodiscard]] int StartingIndex() const { return m_startingIndex; }
    void SetStartingIndex(int index) { m_startingIndex = index; }
    // The carousel slot the item occupies.
    [[nodiscard]] int CurrentSlotIndex() const { return m_currentSlotIndex; }
    void SetCurrentSlotIndex(int index) { m_currentSlotIndex = index; }

    // Nothing when the mode is unchanged; SELECTED enlarges the item and puts it last among its siblings, STANDBY
    // gives it its standby scale, TRANSITION and HIDDEN only record the mode.
    virtual void SetMode(ModeEnum mode) = 0;
    // Stores the item's index in the carousel, links it to the carousel manager above it and starts it in the
    // selected or unselected mode.
    virtual void Register(int index, bool selected) = 0;
    // The item's current world position.
    [[nodiscard]] virtual Engine::Vector3 StartingLocation() const = 0;

private:
    int m_startingIndex = 0;
    int m_currentSlotIndex = 0;
};

} // namespace Ruvadi::UI::Controls
