/*
 * Appends each play, one-shot and stop ask to one ordered record, which RecordedLines turns into
 * text, and keeps a playing flag beside it.
 */
#include "engine/AudioSource.h"

#include "engine/GameObject.h"

namespace Ruvadi::Engine
{

void AudioSource::Play()
{
    m_recorded.push_back({Request::Kind::Play, Clip});
    // The ask is recorded even when this comes out false; a Play with an empty clip, or on a
    // disabled or inactive source, also clears an earlier playing state.
    m_playing = !Clip.empty() && Enabled() && Owner().ActiveInHierarchy();
}

void AudioSource::PlayOneShot(const std::string& clip)
{
    m_recorded.push_back({Request::Kind::PlayOneShot, clip});
}

void AudioSource::Stop()
{
    m_recorded.push_back({Request::Kind::Stop, Clip});
    m_playing = false;
}

std::vector<std::string> AudioSource::RecordedLines() const
{
    std::vector<std::string> lines;
    for (const Request& request : m_recorded)
    {
        const char* verb = request.What == Request::Kind::Play          ? "play "
                           : request.What == Request::Kind::PlayOneShot ? "one-shot "
                                                                        : "stop ";
        lines.push_back(std::string(verb) + request.Clip);
    }
    return lines;
}

} // namespace Ruvadi::Engine
