/*
 * Stores posted debug lines in a list that drops its oldest entry when full.
 */
#include "app/AudioDebugStandIn.h"

#include "core/Singleton.h"

#include <memory>

namespace Ruvadi::App
{

void AudioDebugStandIn::Create()
{
    Core::Singleton<Cinematics::AudioDebug::ILog>::Set(std::make_shared<AudioDebugStandIn>());
}

void AudioDebugStandIn::PostMessage(std::string_view message)
{
    // With 256 lines stored, the first goes before the new one is added, so the size never passes
    // 256.
    if (m_lines.size() >= kMaxLines)
        m_lines.erase(m_lines.begin());
    m_lines.emplace_back(message);
}

} // namespace Ruvadi::App
