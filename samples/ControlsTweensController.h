#pragma once
// The tweens sample's screen controller "Sample_Controller" (--controls-sample tweens): the tween elements its
// screen's tween controls bind to (a toast, a parallel group of fades, a series of steps, a fill, a hit popup) and
// the requests the sample makes of them. Each start is timed on the run's clock; the finish callback of each start
// tells "Sample_Controller.NAME finished t=T" (T the seconds since that start) through the tell function it is made
// with. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class TweenElement;
}

namespace Ruvadi::App
{

class ControlsTweensController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Sample_Controller";
    static constexpr const char* kToast = "Toast";
    static constexpr const char* kFades = "Fades";
    static constexpr const char* kSteps = "Steps";
    static constexpr const char* kFill = "Fill";
    static constexpr const char* kHit = "Hit";
    // The fill's contextual values: it jumps to the first and grows toward the second, which the fill clamps to 1.
    static constexpr float kFillFrom = 0.2f;
    static constexpr float kFillTo = 1.5f;
    // The hits one popup stands for: its flight and fade take that share of their times each.
    static constexpr std::int32_t kHits = 5;

    // What the finish callbacks say ("Sample_Controller.Toast finished t=2.500"); the sample prefixes the frame.
    using Tell = std::function<void(const std::string&)>;
    // The run's clock in seconds.
    using Now = std::function<double()>;

    ControlsTweensController(Tell tell, Now now);

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // The requests of the sample's steps, by the element's name (kToast ...); an unknown name asks nothing.
    void Setup(const std::string& name);
    void Start(const std::string& name);
    void Stop(const std::string& name);

    // "Sample_Controller.NAME".
    [[nodiscard]] static std::string FullId(const char* name);
    // Seconds with three decimals ("2.500"), as the lines print times and values.
    [[nodiscard]] static std::string ThreeDecimals(double value);

private:
    [[nodiscard]] UI::Framework::TweenElement* Find(const std::string& name) const;

    Tell m_tell;
    Now m_now;
    std::shared_ptr<UI::Framework::TweenElement> m_toast;
    std::shared_ptr<UI::Framework::TweenElement> m_fades;
    std::shared_ptr<UI::Framework::TweenElement> m_steps;
    std::shared_ptr<UI::Framework::TweenElement> m_fill;
    std::shared_ptr<UI::Framework::TweenElement> m_hit;
};

} // namespace Ruvadi::App
