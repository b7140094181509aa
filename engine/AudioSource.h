#pragma once
// A sound source on an object until the sound engine lands: it keeps the clip it would play, whether it is playing,
// and a record of what it was asked to do, so that features and their tests can see the sounds they start. Nothing
// is heard. A source stops when its object stops being active (as a device's does). Main thread only.
//
//     auto& source = object.AddComponent<AudioSource>();
//     source.Clip = "sfx_spawn_enter";
//     source.Play();

#include "engine/Component.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class AudioSource final : public Component
{
public:
    struct Request
    {
        enum class Kind
        {
            Play,
            PlayOneShot,
            Stop,
        };
        Kind What = Kind::Play;
        std::string Clip;
        friend bool operator==(const Request&, const Request&) = default;
    };

    std::string Clip;
    bool Loop = false;
    float Volume = 1.0f;

    // Starts the clip from its start (again, when playing); without a clip nothing plays but the ask is recorded.
    void Play();
    // A clip played over whatever plays; it does not change IsPlaying.
    void PlayOneShot(const std::string& clip);
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return m_playing; }
    // Every ask in order.
    [[nodiscard]] const std::vector<Request>& Recorded() const { return m_recorded; }
    // One line per ask: "play CLIP", "one-shot CLIP", "stop CLIP".
    [[nodiscard]] std::vector<std::string> RecordedLines() const;

protected:
    void OnDisable() override { m_playing = false; }

private:
    bool m_playing = false;
    std::vector<Request> m_recorded;
};

} // namespace Ruvadi::Engine
