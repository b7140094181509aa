/*
 * Gives a dialogue box setting its change hash, equality and lookup hash. Equality and Hash work
 * as a pair: settings that compare equal must hash alike. A field added to the struct belongs in X
 * and operator==, or a change to it goes unnoticed; Hash may leave a field out but must not use
 * one that equality ignores.
 */
#include "cinematics/DialogSetting.h"

#include "cinematics/MiscHelper.h"
#include "cinematics/XHash.h"

#include <functional>

namespace Ruvadi::Cinematics
{

Core::Xfer::IXfer& DialogSetting::X(Core::Xfer::IXfer& xfer) const
{
    // The transfer only reads: every field goes in through a copy.
    auto text = Text;
    auto speakerId = SpeakerId;
    xfer.X(text).X(speakerId);
    Cinematics::XHash(xfer, Template);
    bool automatic = UseAutomaticVerticalLayout;
    auto alignment = static_cast<std::int32_t>(Alignment);
    auto anchor = static_cast<std::int32_t>(ManualAnchor);
    bool hasSpeaker = HasSpeaker;
    bool tail = UseDialogBoxTail;
    xfer.X(automatic).X(alignment).X(anchor).X(hasSpeaker).X(tail);
    MiscHelper::XHash(xfer, SpeakerPos);
    MiscHelper::XHash(xfer, SpeakerForward);
    return MiscHelper::XHash(xfer, Offset);
}

bool DialogSetting::operator==(const DialogSetting& other) const
{
    if (this == &other)
        return true;
    return Text == other.Text && SpeakerId == other.SpeakerId && Template == other.Template &&
           UseAutomaticVerticalLayout == other.UseAutomaticVerticalLayout && Alignment == other.Alignment &&
           ManualAnchor == other.ManualAnchor && HasSpeaker == other.HasSpeaker &&
           UseDialogBoxTail == other.UseDialogBoxTail && SpeakerPos.x == other.SpeakerPos.x &&
           SpeakerPos.y == other.SpeakerPos.y && SpeakerPos.z == other.SpeakerPos.z &&
           SpeakerForward.x == other.SpeakerForward.x && SpeakerForward.y == other.SpeakerForward.y &&
           SpeakerForward.z == other.SpeakerForward.z && Offset.x == other.Offset.x && Offset.y == other.Offset.y;
}

std::size_t DialogSetting::Hash() const
{
    std::size_t hash = std::hash<std::string>{}(Text);
    const auto mix = [&hash](std::size_t value)
    {
        // Multiplying first makes order count: automatic layout on with alignment 0 contributes 31
        // after that pair, off with alignment 1 contributes only 1. Overflow wraps, which is well
        // defined for an unsigned type.
        hash = hash * 31u + value;
    };
    mix(std::hash<std::string>{}(SpeakerId));
    // Hashes the address, in step with equality by reference, so the result can differ between
    // runs and is no value to store.
    mix(std::hash<const void*>{}(Template.get()));
    mix(static_cast<std::size_t>(UseAutomaticVerticalLayout));
    mix(static_cast<std::size_t>(Alignment));
    mix(static_cast<std::size_t>(ManualAnchor));
    mix(static_cast<std::size_t>(HasSpeaker));
    mix(static_cast<std::size_t>(UseDialogBoxTail));
    // The float hashes fold both zeros together, as equality does.
    mix(static_cast<std::uint32_t>(MiscHelper::Hash(SpeakerPos)));
    mix(static_cast<std::uint32_t>(MiscHelper::Hash(SpeakerForward)));
    mix(static_cast<std::uint32_t>(MiscHelper::Hash(Offset)));
    return hash;
}

} // namespace Ruvadi::Cinematics
