#pragma once
// The stagings sample's screen controller "Sample_Controller" (--controls-sample stagings): the tween elements its
// screen's controls bind to (the reward reveal, the carousel step, the door transition) and the requests the sample
// makes of them. Each start is timed on the run's clock; its finish tells "Sample_Controller.NAME finished t=T" (T
// the seconds since that start) and then runs the follow-up the start was given. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class DynamicTweenElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::App
{

class ControlsStagingsController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Sample_Controller";
    static constexpr const char* kReveal = "Reveal";
    static constexpr const char* kCarousel = "Carousel";
    static constexpr const char* kDoor = "Door";
    // The main reward's amount before any star, then what each star adds.
    static constexpr std::int32_t kQuantities[] = {100, 20, 10};

    using Tell = std::function<void(const std::string&)>;
    using Now = std::function<double()>;

    ControlsStagingsController(Tell tell, Now now);

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // The reveal for that many stars: reset, given its values, set up and started.
    void Reveal(std::int32_t stars, std::function<void()> then);
    // The carousel step to the target at that index of its ring.
    void StepCarousel(std::int32_t target, std::function<void()> then);
    // The door: a quick opening.
    void OpenDoor(std::function<void()> then);

    [[nodiscard]] static std::string FullId(const char* name);
    [[nodiscard]] static std::string ThreeDecimals(double value);

private:
    [[nodiscard]] std::function<void()> Finished(const char* name, std::function<void()> then) const;

    Tell m_tell;
    Now m_now;
    std::shared_ptr<UI::Framework::TweenElement> m_reveal;
    std::shared_ptr<UI::Framework::DynamicTweenElement> m_carousel;
    std::shared_ptr<UI::Framework::TweenElement> m_door;
};

} // namespace Ruvadi::App
