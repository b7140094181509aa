#pragma once
// The sound engine's listener on an object: the ears of the mix. Voices are heard only while an enabled listener
// carries the default-listener mark; with none, voices go on at level 0. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Engine
{

class SoundListener final : public Component
{
public:
    [[nodiscard]] bool IsDefaultListener() const { return m_isDefault; }
    void SetIsDefaultListener(bool isDefault);
    // Enabled and active, and marked the default listener.
    [[nodiscard]] bool IsHearing() const { return m_isDefault && IsActiveAndEnabled(); }

    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool m_isDefault = true;
};

} // namespace Ruvadi::Engine
