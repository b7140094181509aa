#pragma once
// The CapabilityCheck state object: advances the AR sequence once the device supports an AR session and the camera
// permission is granted (at once in the engine's editor). It asks for the permission and starts the kit's check
// when activated and looks again every frame. A finished negative answer ends the sequence (SequenceComplete,
// without the cutscene), so the reveal's caller hears back. Main thread only.

#include "economy/packopening/MainState.h"

#include <memory>

namespace Corvane::Platform::Spatik
{
class CapabilityChecker;
}

namespace Ruvadi::Economy::PackOpening
{

class CapabilityCheckState final : public MainState
{
public:
    explicit CapabilityCheckState(std::weak_ptr<Corvane::Platform::Spatik::CapabilityChecker> checker = {})
        : MainState(SequenceState::CapabilityCheck), m_CapabilityChecker(std::move(checker))
    {
    }

    void SetCapabilityChecker(std::weak_ptr<Corvane::Platform::Spatik::CapabilityChecker> checker)
    {
        m_CapabilityChecker = std::move(checker);
    }

protected:
    void OnActivated() override;
    void Update() override;

private:
    // True once the sequence could go on: the device is capable and the camera may be used.
    [[nodiscard]] bool Passed() const;
    [[nodiscard]] bool HasARPermission() const;
    void Advance();

    std::weak_ptr<Corvane::Platform::Spatik::CapabilityChecker> m_CapabilityChecker;
};

} // namespace Ruvadi::Economy::PackOpening
