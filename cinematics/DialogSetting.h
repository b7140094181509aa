#pragma once
// One dialogue box of a dialogue canvas: its text (or text key), speaker, box template, layout and tail. Set as the
// DialogSetting attribute by the dialogue-box action and read by the dialogue canvas actor, which keeps a box per
// distinct setting. A value: copyable, comparable and hashable; X feeds it into a transfer for change hashes (its
// template and vectors go in as hashes, so X serves hashing and change detection, not saving). Main thread only.

#include "core/xfer/IXfer.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/TextAnchor.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics
{

// Where a box's text sits in its row.
enum class DialogTextAlignment
{
    Left = 0,
    Center = 1,
    Right = 2,
};

struct DialogSetting
{
    std::string Text;
    std::string SpeakerId;
    // The box template to copy (a box document, see DialogBoxUIControl); compared by reference.
    std::shared_ptr<const Engine::ObjectTemplate> Template;
    bool UseAutomaticVerticalLayout = false;
    DialogTextAlignment Alignment = DialogTextAlignment::Left;
    // Where the box sits when it is not stacked.
    Engine::TextAnchor ManualAnchor = Engine::TextAnchor::UpperLeft;
    bool HasSpeaker = false;
    bool UseDialogBoxTail = false;
    Engine::Vector3 SpeakerPos;
    Engine::Vector3 SpeakerForward;
    Engine::Vector2 Offset;

    // Text, speaker, the template's hash, the two flags, the two enums, the speaker flag, the tail flag and the
    // hashes of the three vectors, in that order.
    Core::Xfer::IXfer& X(Core::Xfer::IXfer& xfer) const;

    // Exact equality: strings, template reference, flags, enums and all eight vector components.
    bool operator==(const DialogSetting& other) const;
    [[nodiscard]] std::size_t Hash() const;
};

struct DialogSettingHash
{
    std::size_t operator()(const DialogSetting& setting) const { return setting.Hash(); }
};

} // namespace Ruvadi::Cinematics
