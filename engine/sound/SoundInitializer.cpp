#include "engine/sound/SoundInitializer.h"

#include "engine/Runtime.h"
#include "engine/sound/SoundEngine.h"

namespace Ruvadi::Engine
{

std::shared_ptr<Component> SoundInitializer::Clone() const
{
    return std::make_shared<SoundInitializer>();
}

void SoundInitializer::Start()
{
    m_started = true;
    SoundEngine::Of(GetRuntime()).Initialize();
}

void SoundInitializer::OnDestroy()
{
    if (!m_started)
        return;
    m_started = false;
    // The engine goes down with its initializer; at the runtime's end it may already be gone.
    if (auto* engine = GetRuntime().FindExtension<SoundEngine>())
        engine->Terminate();
}

} // namespace Ruvadi::Engine
