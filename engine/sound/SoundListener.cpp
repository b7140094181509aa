/*
 * Keeps the sound engine's list of enabled listeners in step with this component as it is enabled
 * and disabled, and reports mark changes in between.
 */
#include "engine/sound/SoundListener.h"

#include "engine/Runtime.h"
#include "engine/sound/SoundEngine.h"

namespace Ruvadi::Engine
{

void SoundListener::SetIsDefaultListener(bool isDefault)
{
    if (m_isDefault == isDefault)
        return;
    m_isDefault = isDefault;
    // A disabled listener stays silent here; OnEnable later hands it over with its mark already
    // set.
    if (IsActiveAndEnabled())
        SoundEngine::Of(GetRuntime()).ListenersChanged();
}

std::shared_ptr<Component> SoundListener::Clone() const
{
    auto copy = std::make_shared<SoundListener>();
    copy->m_isDefault = m_isDefault;
    return copy;
}

void SoundListener::OnEnable()
{
    SoundEngine::Of(GetRuntime()).ListenerEnabled(*this);
}

void SoundListener::OnDisable()
{
    // At the runtime's end the engine may be gone before its listeners.
    if (auto* engine = GetRuntime().FindExtension<SoundEngine>())
        engine->ListenerDisabled(*this);
}

} // namespace Ruvadi::Engine
