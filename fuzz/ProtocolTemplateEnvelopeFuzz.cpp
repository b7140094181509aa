// Feeds arbitrary bytes to the template envelope: decode, then the kind lookups the template manager makes on a
// decoded envelope (prefix, name, payload type and payload). Bad bytes are refused, never a crash; a decoded
// envelope re-encodes stably, its kind's prefix maps back to the kind, and an envelope made of the same kind and
// id has the same name.

#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/TemplateEnvelope.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

using namespace Ruvadi::Protos::Gmt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto envelope = RuvadiGMTProto::ParseFrom(std::span(data, size));
    if (!envelope)
    {
        return 0;
    }
    const std::string bytes = envelope->ToByteArray();
    const auto again = RuvadiGMTProto::ParseFrom(bytes);
    if (bytes.size() != envelope->CalculateSize() || !again || again->ToByteArray() != bytes ||
        again->GetHashCode() != envelope->GetHashCode())
    {
        std::abort();
    }
    // A template holding a NaN float is unequal to itself by the equality rules, so equality is only asked of
    // envelopes that equal themselves.
    if (*envelope == *envelope && !(*again == *envelope))
    {
        std::abort();
    }

    const TemplateKindCase kind = envelope->MessageTypeCase();
    const auto prefix = GetPrefix(*envelope);
    if (prefix && PrefixToType(*prefix) != kind)
    {
        std::abort();
    }
    const auto payload = OneofMessage(*envelope);
    if (payload.has_value() != (kind != TemplateKindCase::None))
    {
        std::abort();
    }
    if (payload && PayloadType(kind) == nullptr)
    {
        std::abort();
    }
    (void)PrefixWarning(kind);

    const auto name = GetName(*envelope);
    const auto made = MakeTemplate(kind, envelope->TemplateId, envelope->ExperimentId);
    if (made)
    {
        const auto madeName = GetName(*made);
        if (madeName.HasValue() != name.HasValue() || (name && *madeName != *name))
        {
            std::abort();
        }
    }
    return 0;
}
