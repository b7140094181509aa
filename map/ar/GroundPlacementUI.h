#pragma once
// The ground-placement button inside "PlaceGroundPlaneUI": it starts hidden, shows itself every frame unless a
// tutorial is running, and a click (outside a tutorial) sends EvtGroundPlaneSet. Main thread only.

#include "engine/Component.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class Button;
class Image;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class GroundPlacementUI final : public Engine::Component
{
public:
    // Set by whoever builds the placement interface, before its first frame.
    Engine::Button* PlacePortalButton = nullptr;
    Engine::Image* ButtonImage = nullptr;
    Engine::Text* GroundPlacementText = nullptr;

    // What the button's click does.
    void OnPlacePortalClicked() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static bool TutorialRunning();
    void Show(bool shown) const;

    std::uint64_t m_clickListener = 0;
};

} // namespace Ruvadi::Map::AR
