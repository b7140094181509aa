#pragma once
// A placement preview of the AR positioning (the beacon's, the wall portal's): shows exactly the child that matches
// its state, Invalid, Valid (against a real wall) or ValidAlt (in the air); Invalid when it starts. Each child is
// optional. Main thread only.

#include "engine/Component.h"
#include "engine/ObjectRef.h"

#include <cstdint>

namespace Ruvadi::Economy::PackOpening
{

class PositioningPreview final : public Engine::Component
{
public:
    enum class PreviewState : std::int32_t
    {
        Invalid = 0,
        Valid = 1,
        ValidAlt = 2,
    };

    // Set in the scene.
    Engine::ObjectRef m_Invalid;
    Engine::ObjectRef m_Valid;
    Engine::ObjectRef m_ValidAlt;

    void SetValid(PreviewState newState);
    [[nodiscard]] bool IsValid() const { return m_PreviewState != PreviewState::Invalid; }
    [[nodiscard]] PreviewState State() const { return m_PreviewState; }
    void RefreshRenderables();

protected:
    void Start() override;

private:
    PreviewState m_PreviewState = PreviewState::Invalid;
};

} // namespace Ruvadi::Economy::PackOpening
