#pragma once
// A scene object that can listen for sound: the sound engine's object carries the global one, a scene may bring its
// own (a cutscene's camera). The audio manager keeps them registered and switches the default listener to the one
// that most recently started listening. Main thread only.

#include <cstdint>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics::Audio
{

class IAudioReceiver
{
public:
    virtual ~IAudioReceiver() = default;

    // The receiver's scene object; none once it is gone.
    [[nodiscard]] virtual Engine::GameObject* Owner() const = 0;
    [[nodiscard]] virtual bool IsActivelyListening() const = 0;
    virtual void Register() = 0;
    virtual void Deregister() = 0;
    // The engine instance id of the receiver component: two receivers are the same receiver when these are equal.
    [[nodiscard]] virtual std::uint64_t InstanceID() const = 0;

    [[nodiscard]] bool Equals(const IAudioReceiver* other) const
    {
        return other != nullptr && other->InstanceID() == InstanceID();
    }
};

} // namespace Ruvadi::Cinematics::Audio
