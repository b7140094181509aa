#pragma once
// A scene object's ears as the audio manager sees them: registers with the manager when created and deregisters
// when destroyed; enabling it makes it listen (the manager moves the default listener to its object's sound
// listener), disabling it stops that. Two receivers are the same receiver when their instance ids are equal (the
// id of the receiver's object, which carries one receiver). Main thread only.
//
//     auto& receiver = camera.AddComponent<AudioReceiver>();   // registered, listening
//     receiver.SetEnabled(false);                              // the global listener hears again

#include "cinematics/audio/api/IAudioReceiver.h"
#include "engine/Component.h"

namespace Ruvadi::Cinematics::Audio
{

class AudioReceiver final : public Engine::Component, public IAudioReceiver
{
public:
    ~AudioReceiver() override;

    [[nodiscard]] Engine::GameObject* Owner() const override;
    [[nodiscard]] bool IsActivelyListening() const override { return _isActivelyListening; }
    // Stores the flag and tells the manager.
    void SetIsActivelyListening(bool listening);
    void Register() override;
    void Deregister() override;
    [[nodiscard]] std::uint64_t InstanceID() const override { return m_instanceId; }

    [[nodiscard]] bool operator==(const AudioReceiver& other) const { return InstanceID() == other.InstanceID(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _isActivelyListening = false;
    std::uint64_t m_instanceId = 0;
};

} // namespace Ruvadi::Cinematics::Audio
