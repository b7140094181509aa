#pragma once
// One earned star of the encounter reward screen: a row of the star list ("<id>.list_rect_parent",
// "<id>.list_img_star"), its star shown while it is on. Made by EncounterRewardController; main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class EncounterStarSubController final : public UI::Framework::BaseSubController
{
public:
    EncounterStarSubController(std::string id, const std::string& parentControllerId, bool starOn);

    // A star holds nothing to release.
    void Dispose() override {}

    [[nodiscard]] bool StarOn() const { return _starOn; }
    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::ImageElement& StarImage() const { return *_starImage; }

private:
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::ImageElement> _starImage;
    bool _starOn = false;
};

} // namespace Ruvadi::Combat::Presentation
