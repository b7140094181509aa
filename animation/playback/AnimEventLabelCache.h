#pragma once
// The labels stored in animation clips: the text of a clip's "AnimEventLabels" event, a JSON array of frames and
// label strings, read once per clip and kept while the clip lives. A malformed text gives the clip no labels and
// one error naming the clip. One per runtime (Runtime::Extension); main thread only.
//
//     auto labels = runtime.Extension<AnimEventLabelCache>().LabelsOf(clip);
//     for (const auto& entry : *labels) Schedule(entry.frame / clip->FrameRate, entry.labelStrings);

#include "boot/content/AssetCustomData.h"

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClip;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class AnimEventLabelCache
{
public:
    using Labels = std::vector<Boot::Content::AnimEventLabels>;

    // The function name of the clip event whose text holds the labels.
    static constexpr std::string_view EVENT_ANIM_EVENT_LABELS = "AnimEventLabels";

    explicit AnimEventLabelCache(Engine::Runtime& runtime);
    AnimEventLabelCache(const AnimEventLabelCache&) = delete;
    AnimEventLabelCache& operator=(const AnimEventLabelCache&) = delete;

    // The labels of the clip's first "AnimEventLabels" event; empty for a clip without one or with a bad text.
    [[nodiscard]] std::shared_ptr<const Labels> LabelsOf(const std::shared_ptr<const Engine::AnimationClip>& clip);
    // Clips read so far (each once, however often it is played).
    [[nodiscard]] int Reads() const { return m_reads; }

    // The labels of a text: an array of objects with an integer "frame" and a list of strings "labelStrings"
    // (either may be missing); nothing for any other text.
    [[nodiscard]] static std::optional<Labels> Parse(std::string_view text);

private:
    struct Entry
    {
        std::weak_ptr<const Engine::AnimationClip> Clip;
        std::shared_ptr<const Labels> Read;
    };

    std::unordered_map<const Engine::AnimationClip*, Entry> m_entries;
    std::shared_ptr<const Labels> m_none;
    int m_reads = 0;
};

} // namespace Ruvadi::Animation::Playback
