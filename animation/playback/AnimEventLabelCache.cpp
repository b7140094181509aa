/*
 * Reads the label list stored as JSON text in an animation clip's event and keeps the result per
 * clip. LabelsOf looks the clip up by address and, on a miss, passes the text of its first label
 * event to Parse, which checks each entry through ReadEntry. Callers share read-only lists, and
 * one common empty list stands for no labels.
 */
#include "animation/playback/AnimEventLabelCache.h"

#include "boot/content/JsonHelper.h"
#include "core/LogGroup.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/JsonFields.h"

#include <nlohmann/json.hpp>

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("animation.clip_labels", Core::LogLevel::Error);
    return s_log;
}

// An absent or null field keeps its default, but a wrong type rejects the entry. On false, out may
// be partly filled and must be dropped.
bool ReadEntry(const nlohmann::json& json, Boot::Content::AnimEventLabels& out)
{
    if (!json.is_object())
        return false;
    if (const auto frame = json.find("frame"); frame != json.end() && !frame->is_null())
        if (!Engine::JsonFields::ReadInt(*frame, out.frame))
            return false;
    if (const auto strings = json.find("labelStrings"); strings != json.end() && !strings->is_null())
    {
        if (!strings->is_array())
            return false;
        for (const auto& label : *strings)
        {
            if (!label.is_string())
                return false;
            out.labelStrings.push_back(label.get<std::string>());
        }
    }
    return true;
}

} // namespace

AnimEventLabelCache::AnimEventLabelCache(Engine::Runtime& /*runtime*/) : m_none(std::make_shared<const Labels>()) {}

// All or nothing: one bad entry among many discards the whole list.
std::optional<AnimEventLabelCache::Labels> AnimEventLabelCache::Parse(std::string_view text)
{
    const auto entries = Boot::Content::JsonHelper::FromJsonArray<nlohmann::json>(text);
    if (!entries)
        return std::nullopt;
    Labels labels;
    labels.reserve(entries->size());
    for (const auto& json : *entries)
    {
        Boot::Content::AnimEventLabels entry;
        if (!ReadEntry(json, entry))
            return std::nullopt;
        labels.push_back(std::move(entry));
    }
    return labels;
}

std::shared_ptr<const AnimEventLabelCache::Labels>
AnimEventLabelCache::LabelsOf(const std::shared_ptr<const Engine::AnimationClip>& clip)
{
    if (clip == nullptr)
        return m_none;
    auto& entry = m_entries[clip.get()];
    // A clip freed and another made at the same address is read afresh.
    if (entry.Read != nullptr && entry.Clip.lock() == clip)
        return entry.Read;
    ++m_reads;
    entry.Clip = clip;
    // Set before the scan, so a clip without labels or with bad text is remembered as empty and
    // its error is not logged again on every call.
    entry.Read = m_none;
    for (const auto& event : clip->Events())
    {
        if (event.FunctionName != EVENT_ANIM_EVENT_LABELS)
            continue;
        if (auto parsed = Parse(event.StringParameter))
            entry.Read = std::make_shared<const Labels>(std::move(*parsed));
        else
            Log().Error("clip {0}: its animation event labels are not a valid label list; the clip has no labels",
                        clip->Name());
        // Only the first label event counts, even when its text failed to parse.
        break;
    }
    return entry.Read;
}

} // namespace Ruvadi::Animation::Playback
