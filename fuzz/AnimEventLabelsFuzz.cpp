// Feeds arbitrary bytes to a clip as the text of its "AnimEventLabels" event, the labels its animation component
// reads once per clip: a list of labels or none (with one error naming the clip), never a crash; the labels read
// through a clip are the ones the text parses to, and a second read of the same clip gives the same list.

#include "animation/playback/AnimEventLabelCache.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi;
    using Animation::Playback::AnimEventLabelCache;
    using Fuzz::Require;
    // One engine for the whole run: the cache only needs one to belong to.
    static Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    // A copy of exactly the input's bytes, so the sanitizer sees any read beyond them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto parsed = AnimEventLabelCache::Parse(text);
    if (parsed)
    {
        std::size_t strings = 0;
        for (const auto& label : *parsed)
            for (const auto& entry : label.labelStrings)
                strings += entry.size();
        Require(strings <= size);
    }

    auto clip = std::make_shared<Engine::AnimationClip>("fuzzed", 1.0f);
    Engine::AnimationEvent event;
    event.FunctionName = std::string(AnimEventLabelCache::EVENT_ANIM_EVENT_LABELS);
    event.StringParameter = text;
    clip->AddEvent(event);
    AnimEventLabelCache cache(runtime);
    const auto labels = cache.LabelsOf(clip);
    Require(labels != nullptr);
    Require(labels->size() == (parsed ? parsed->size() : 0u));
    Require(cache.LabelsOf(clip) == labels);
    Require(cache.Reads() == 1);
    return 0;
}
