#pragma once
// One pip of a stamina bar: an empty base layer always drawn, with the available and active layers over it, and a
// highlight tween that plays when an active pip is spent. Main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

enum class StaminaPipState : std::int32_t
{
    EMPTY = 0,
    AVAILABLE = 1,
    ACTIVE = 2,
};

class StaminaPipSubController final : public Framework::BaseSubController
{
public:
    StaminaPipSubController(std::string id, int index, const std::string& parentControllerId);

    // A value outside the three states changes nothing.
    void SetState(StaminaPipState state);
    // Plays the highlight of an active pip and empties it when the highlight ends; any other pip stays as it is.
    void Flash();
    void Dispose() override {}

    [[nodiscard]] int Index() const { return _index; }
    [[nodiscard]] Framework::ImageElement& Empty() const { return *m_empty; }
    [[nodiscard]] Framework::ImageElement& Available() const { return *m_available; }
    [[nodiscard]] Framework::ImageElement& Active() const { return *_active; }
    [[nodiscard]] Framework::TweenElement& Highlight() const { return *m_highlight; }

private:
    std::shared_ptr<Framework::ImageElement> m_empty;
    std::shared_ptr<Framework::ImageElement> m_available;
    std::shared_ptr<Framework::ImageElement> _active;
    std::shared_ptr<Framework::TweenElement> m_highlight;
    int _index = -1;
};

} // namespace Ruvadi::UI::Screens
