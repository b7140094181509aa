/*
 * Implements the whole of IAudioManager with inert answers, so a derived fake is concrete before
 * it overrides anything. Operations that cannot happen say so through the interface's own
 * channels: a playing id of 0, false with a Fail result, or a handle that is already complete. The
 * immediate bank unload is the exception and answers Success. The two volumes are the only state
 * that changes, and setting one neither saves it nor passes it on.
 */
#pragma once
// An audio manager for tests of its callers: it keeps no receivers, plays, loads and finds nothing, and keeps the
// volumes in memory (1 until set); each test fake overrides only the slots it observes. Main thread only.

#include "cinematics/audio/api/IAudioManager.h"
#include "core/LogGroup.h"

namespace Ruvadi::Cinematics::Audio::Testing
{

class QuietAudioManager : public IAudioManager
{
public:
    [[nodiscard]] const Core::LogGroup& Logger() const override
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("audio.quiet", Core::LogLevel::Error);
        return s_log;
    }
    // Has to match what PostAudioEvent returns below, since callers compare the two to learn that
    // nothing was posted.
    [[nodiscard]] std::uint32_t InvalidAudioEventID() const override { return 0; }
    [[nodiscard]] IAudioReceiver* GlobalReceiver() const override { return nullptr; }
    // The interface returns a reference, so an empty member stands behind it; RegisterReceiver
    // does nothing and the list stays empty.
    [[nodiscard]] const std::vector<IAudioReceiver*>& AudioReceivers() const override { return m_receivers; }
    [[nodiscard]] IAudioReceiver* MostRecentActiveReceiver() const override { return nullptr; }
    [[nodiscard]] ContextList GetAllAudioActionContextsByTags(const std::vector<std::string>&) const override
    {
        return {};
    }
    [[nodiscard]] FocusContexts GetAllAudioActionContextsByTags(const FocusTags&) const override { return {}; }
    void RegisterReceiver(IAudioReceiver*) override {}
    void DeregisterReceiver(IAudioReceiver*) override {}
    void UpdateReceiverListeningState(IAudioReceiver*) override {}
    [[nodiscard]] bool IsAudioEventPlaying(std::uint32_t, const Engine::GameObject*) const override { return false; }
    void MarkEventAsBeingPlayed(std::uint32_t, const Engine::GameObject*) override {}
    std::uint32_t PostAudioEvent(std::uint32_t, Engine::GameObject*, std::uint32_t, const AudioEventCallback&) override
    {
        return 0;
    }
    bool ExecuteActionOnAudioEvent(AudioEventActionType, std::uint32_t, Engine::GameObject*, int, TransitionCurve,
                                   ActionResultInfo& info) override
    {
        info = {ActionResult::Fail, "FAILED: no sound engine"};
        return false;
    }
    [[nodiscard]] Engine::AsyncOperationHandle<ActionResultInfo> LoadAudioBank_Async(std::uint32_t,
                                                                                     const std::any&) override
    {
        // Completed before it is returned, so a caller that waits for the load goes on instead of
        // hanging.
        Engine::AsyncOperationHandle<ActionResultInfo> done;
        done.Complete(nullptr, "no sound engine");
        return done;
    }
    bool UnloadAudioBank(std::uint32_t, const std::any&, ActionResultInfo& info) override
    {
        // The interface answers Success as soon as an unload is started, so callers follow their
        // usual path here too.
        info = {ActionResult::Success, "no sound engine"};
        return true;
    }
    [[nodiscard]] Engine::AsyncOperationHandle<bool> UnloadAudioBank_Async(std::uint32_t, const std::any&) override
    {
        Engine::AsyncOperationHandle<bool> done;
        done.Complete(nullptr, "no sound engine");
        return done;
    }
    int SetAudioState(std::uint32_t, std::uint32_t) override { return 1; }
    int SetAudioSwitch(std::uint32_t, std::uint32_t, Engine::GameObject*) override { return 1; }
    bool UpdateGameParameter(std::uint32_t, float, Engine::GameObject*, int, TransitionCurve,
                             ActionResultInfo& info) override
    {
        info = {ActionResult::Fail, "FAILED: no sound engine"};
        return false;
    }
    // The run ends here and the handler is not asked for targets; a fake that observes them
    // overrides this slot.
    void ExecuteActions(const AudioActionList&, const IAudioActionHandler*) override {}
    [[nodiscard]] float MusicVolume() const override { return m_music; }
    void SetMusicVolume(float volume) override { m_music = volume; }
    [[nodiscard]] float SfxsVolume() const override { return m_sfxs; }
    void SetSfxsVolume(float volume) override { m_sfxs = volume; }
    void ApplyAudioSettings() override {}

private:
    std::vector<IAudioReceiver*> m_receivers;
    // The same value as kDefaultVolume, written out; keep the two equal, or an unset volume reads
    // differently here than the interface says.
    float m_music = 1.0f;
    float m_sfxs = 1.0f;
};

} // namespace Ruvadi::Cinematics::Audio::Testing
