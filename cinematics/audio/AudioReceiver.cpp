#include "cinematics/audio/AudioReceiver.h"

#include "cinematics/audio/SoundEngineAudioManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"

namespace Ruvadi::Cinematics::Audio
{
namespace
{

IAudioManager* Manager()
{
    return Core::Singleton<IAudioManager>::Get(); // none: a scene without sound, or a run already torn down
}

} // namespace

AudioReceiver::~AudioReceiver()
{
    // Whatever the manager's state, a receiver that no longer exists must not stay in its list.
    if (auto* manager = dynamic_cast<SoundEngineAudioManager*>(Manager()))
        manager->ForgetReceiver(this);
}

Engine::GameObject* AudioReceiver::Owner() const
{
    return IsDestroyed() ? nullptr : &Engine::Component::Owner();
}

void AudioReceiver::SetIsActivelyListening(bool listening)
{
    _isActivelyListening = listening;
    if (auto* manager = Manager())
        manager->UpdateReceiverListeningState(this);
}

void AudioReceiver::Register()
{
    if (auto* manager = Manager())
        manager->RegisterReceiver(this);
}

void AudioReceiver::Deregister()
{
    if (auto* manager = Manager())
        manager->DeregisterReceiver(this);
}

void AudioReceiver::Awake()
{
    m_instanceId = Engine::Component::Owner().InstanceId();
    Register();
}

void AudioReceiver::OnEnable()
{
    SetIsActivelyListening(true);
}

void AudioReceiver::OnDisable()
{
    SetIsActivelyListening(false);
}

void AudioReceiver::OnDestroy()
{
    Deregister();
}

} // namespace Ruvadi::Cinematics::Audio
