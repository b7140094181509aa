/*
 * Writes action lists down as text and passes the two volumes through to the volume settings,
 * noting each change as a parameter. Create makes the instance without preferences, so the
 * constructor picks where the volumes live.
 */
#include "app/AudioManagerStandIn.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{

Engine::PlayerPrefs* EnginePrefs()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // a boot test has no engine
    return runtime != nullptr ? &runtime->Prefs() : nullptr;
}

} // namespace

void AudioManagerStandIn::Create()
{
    Core::Singleton<Cinematics::IAudioManager>::Set(std::make_shared<AudioManagerStandIn>());
}

// Preferences are tried in order: the caller's, the running engine's, then the object's own.
// m_ownPrefs must stay declared before m_volumes, because members are built in declaration order
// and m_volumes may be built from it.
AudioManagerStandIn::AudioManagerStandIn(Engine::PlayerPrefs* prefs)
    : m_volumes(prefs != nullptr ? *prefs : (EnginePrefs() != nullptr ? *EnginePrefs() : m_ownPrefs))
{
}

void AudioManagerStandIn::ExecuteActions(const Cinematics::AudioActionList& list,
                                         const Cinematics::IAudioActionHandler* handler)
{
    for (const auto& node : list.audioActions)
    {
        if (node.ActionContext() == nullptr)
            continue;
        std::string line("Executing ");
        line += Cinematics::AudioActionName(node.ActionContext()->Action());
        line += ' ';
        line += node.ActionContext()->Name();
        if (handler != nullptr)
        {
            line += " on ";
            line += handler->HandlerName();
        }
        m_executed.push_back(std::move(line));
    }
}

float AudioManagerStandIn::MusicVolume() const
{
    return m_volumes.Music();
}

void AudioManagerStandIn::SetMusicVolume(float volume)
{
    // The parameter records what the settings return, not the argument, so the list follows the
    // stored value if the two differ.
    const float stored = m_volumes.SetMusic(volume);
    m_parameters.emplace_back(Cinematics::AudioVolumeSettings::kMusicParameter, stored);
}

float AudioManagerStandIn::SfxsVolume() const
{
    return m_volumes.Sfxs();
}

void AudioManagerStandIn::SetSfxsVolume(float volume)
{
    const float stored = m_volumes.SetSfxs(volume);
    m_parameters.emplace_back(Cinematics::AudioVolumeSettings::kSfxsParameter, stored);
}

} // namespace Ruvadi::App
