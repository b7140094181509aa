#pragma once
// The animation component of an animated model: one graph of its own, built once, whose output "Animation" drives
// the object's animator through the jobs placed in front of the output, a layer mixer with one port per value of
// the layer enumeration T (the first at weight 1, the others at 0), and per layer a mixer of clip instances that
// fade their weights. T's values come from AnimationLayerValues<T>. The graph runs on game time unless a subclass
// makes it manual, when the component evaluates it itself with its time scale and character speed. Main thread
// only.
//
//     auto& animation = model.AddComponent<SimpleAnimationComponent>();   // builds its graph
//     auto idle = animation.PlayAnimationClip(idleClip, nullptr, 0.2f, SimpleAnimationComponentLayer::Default);
//     animation.FadeLayer(SimpleAnimationComponentLayer::Oneshot, 1.0f, 0.1f);

#include "animation/playback/AnimationLayerData.h"
#include "animation/playback/IAnimationJobs.h"
#include "animation/playback/PlayAnimationData.h"
#include "animation/playback/SimpleAnimationComponentLayer.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/tween/Animator.h"

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Animation::Playback
{

const Core::LogGroup& AnimationComponentLog();

template <typename T> class AbstractAnimationComponent : public Engine::Component
{
public:
    // Frames per second of the frame counts handed to animation code.
    static constexpr float CLIP_SPEED = 30.0f;

    [[nodiscard]] Engine::AnimationGraph PlayableGraph() const { return m_playableGraph; }
    [[nodiscard]] IAnimationJobs* AnimationJobs() const { return m_animationJobs; }
    [[nodiscard]] Engine::Animator* GetAnimator() const { return m_animator; }
    [[nodiscard]] Engine::AnimationOutput PlayableOutput() const { return m_playableOutput; }
    [[nodiscard]] Engine::AnimationNode LayerMixer() const { return m_layerMixerPlayable; }
    [[nodiscard]] bool IsInitialized() const { return m_initialized; }
    [[nodiscard]] std::size_t OutputJobCount() const { return m_outputJobs.size(); }

    // Builds the graph once; later calls do nothing.
    virtual void Init()
    {
        if (m_initialized)
            return;
        m_initialized = true;
        Engine::GameObject& owner = Owner();
        m_animationJobs = owner.GetComponent<IAnimationJobs>();
        std::string name = owner.Name();
        // Several avatars share one object name; the suffix keeps their graphs apart in the engine's tools.
        if (name.find("avatar") != std::string::npos)
            name += std::to_string(
                static_cast<int>(GetRuntime().template Extension<Engine::RandomSource>().Value() * 1000.0));
        m_playableGraph = Engine::AnimationGraph::Create(GetRuntime(), name, Engine::GraphUpdateMode::GameTime);
        m_animator = owner.GetComponent<Engine::Animator>();
        m_playableOutput = m_playableGraph.CreateOutput("Animation", m_animator);
        m_layerMixerPlayable = m_playableGraph.CreateLayerMixer();
        m_layerData.clear();
        for (const T layer : AnimationLayerValues<T>::kValues)
            m_layerData.emplace(
                layer, std::make_unique<AnimationLayerData>(GetRuntime(), m_playableGraph, m_layerMixerPlayable,
                                                            static_cast<int>(layer) == 0 ? 1.0f : 0.0f));
        m_playableOutput.SetSource(m_layerMixerPlayable);
        if (m_animationJobs != nullptr)
            for (auto& job : m_animationJobs->CollectRequestedAnimationJobs(RuvadiAnimationJob::Placement::PreOutput,
                                                                            m_playableGraph, m_animator, nullptr))
            {
                if (job == nullptr)
                    continue;
                job->Connect();
                m_outputJobs.push_back(std::move(job));
            }
        m_playableGraph.Play();
    }

    ClipDataPtr PlayAnimationClip(const ClipPtr& clip, const PlayAnimationData* animationData, float fadeTime, T layer)
    {
        const PlayAnimationData data = animationData != nullptr ? *animationData : PlayAnimationData{};
        return GetLayerData(layer).PlayClip(clip, data, fadeTime);
    }
    PlayedClips PlayAnimationClips(const ClipsToPlay& clipsToPlay, float fadeTime, T layer)
    {
        return GetLayerData(layer).PlayClips(clipsToPlay, fadeTime);
    }

    // Every value of T has a layer once initialised (Init runs when the component wakes, or at the first use when
    // its object was inactive then: a model set up hidden is played before it is shown).
    [[nodiscard]] AnimationLayerData& GetLayerData(T layerId)
    {
        if (!m_initialized)
            Init();
        return *m_layerData.at(layerId);
    }
    [[nodiscard]] const std::vector<ClipDataPtr>* GetClipData(const ClipPtr& clip, T layerId)
    {
        return GetLayerData(layerId).GetClipData(clip);
    }
    void SetLayerAdditive(T layerId, bool isAdditive) { GetLayerData(layerId).SetAdditive(isAdditive); }
    void SetLayerWeight(T layerId, float weight) { GetLayerData(layerId).SetWeight(weight); }
    [[nodiscard]] float GetLayerWeight(T layerId) { return GetLayerData(layerId).Weight(); }
    void SetAnimatorTarget(Engine::Animator* target) { m_playableOutput.SetTarget(target); }
    void FadeLayer(T layerId, float endWeight, float fadeTime) { GetLayerData(layerId).FadeLayer(endWeight, fadeTime); }

    [[nodiscard]] float GetClipSpeed(const AnimationClipData& clipData) const
    {
        return static_cast<float>(clipData.ClipPlayable().GetSpeed());
    }
    void SetClipSpeed(const AnimationClipData& clipData, float speed)
    {
        if (!std::isfinite(speed))
        {
            AnimationComponentLog().Error("{0}: clip speed {1} refused", Owner().Name(), speed);
            return;
        }
        clipData.ClipPlayable().SetSpeed(speed);
    }
    // At once; the instance's target weight and a running fade are left as they are.
    void SetClipWeight(AnimationClipData& clipData, float weight) { clipData.SetWeight(weight); }
    // In place: no new node, the jobs untouched (AnimationClipData::SetTime restarts on a new node).
    void SetClipTime(const AnimationClipData& clipData, float time)
    {
        if (!std::isfinite(time))
        {
            AnimationComponentLog().Error("{0}: clip time {1} refused", Owner().Name(), time);
            return;
        }
        clipData.ClipPlayable().SetTime(time);
    }
    // A factor on manual evaluation for numFrames frames at 30 per second (the hit pause).
    void SetTimeScale(float timeScale, int numFrames)
    {
        if (!std::isfinite(timeScale))
        {
            AnimationComponentLog().Error("{0}: time scale {1} refused, it stays {2}", Owner().Name(), timeScale,
                                          m_timeScale);
            return;
        }
        m_timeScale = timeScale;
        m_framesToScale = static_cast<float>(numFrames) / CLIP_SPEED;
    }
    // A lasting factor on manual evaluation (the combat visuals' character speed).
    void SetAnimationSpeed(float animSpeed)
    {
        if (!std::isfinite(animSpeed))
        {
            AnimationComponentLog().Error("{0}: animation speed {1} refused, it stays {2}", Owner().Name(), animSpeed,
                                          m_characterAnimSpeed);
            return;
        }
        m_characterAnimSpeed = animSpeed;
    }
    [[nodiscard]] float TimeScale() const { return m_timeScale; }
    [[nodiscard]] float CharacterAnimSpeed() const { return m_characterAnimSpeed; }

    // The per-frame step: the instances' moments of the latest evaluation, the time scale's count-down, then a
    // manual graph's evaluation.
    void Update() override
    {
        for (auto& [layer, data] : m_layerData)
            data->Update();
        if (m_timeScale != 1.0f)
        {
            m_framesToScale -= GetRuntime().DeltaTime();
            if (m_framesToScale <= 0.0f)
            {
                m_timeScale = 1.0f;
                m_framesToScale = 0.0f;
            }
        }
        if (m_playableGraph.IsValid() && m_playableGraph.UpdateMode() == Engine::GraphUpdateMode::Manual &&
            m_playableGraph.IsPlaying())
            m_playableGraph.Evaluate(GetRuntime().DeltaTime() * m_timeScale * m_characterAnimSpeed);
    }

protected:
    void Awake() override
    {
        if (m_layerData.empty())
            Init();
    }

    // The jobs go first, then the instances' jobs and fades, then the graph: nothing runs on a destroyed graph.
    void OnDestroy() override
    {
        while (!m_outputJobs.empty())
        {
            const std::shared_ptr<RuvadiAnimationJob> job = std::move(m_outputJobs.front());
            m_outputJobs.pop_front();
            job->Destroy();
        }
        for (auto& [layer, data] : m_layerData)
            data->OnPreGraphDestroyed();
        m_playableGraph.Destroy();
    }

    Engine::AnimationGraph m_playableGraph;
    std::map<T, std::unique_ptr<AnimationLayerData>> m_layerData;
    Engine::AnimationNode m_layerMixerPlayable;
    Engine::AnimationOutput m_playableOutput;
    IAnimationJobs* m_animationJobs = nullptr; // a component of the same object
    Engine::Animator* m_animator = nullptr;    // a component of the same object
    bool m_initialized = false;
    std::deque<std::shared_ptr<RuvadiAnimationJob>> m_outputJobs;
    float m_timeScale = 1.0f;
    float m_framesToScale = 0.0f; // seconds
    float m_characterAnimSpeed = 1.0f;
};

} // namespace Ruvadi::Animation::Playback
