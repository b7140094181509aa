/*
 * Turns the bytes of one bank file into a SoundBankDefinition, or into a refusal that says what is
 * wrong. Read checks the size, has JsonFields parse the text, then takes the buses and the events
 * through ReadBus and ReadEvent, which lean on shared helpers for names and gains. The helpers
 * answer false and fill an error text; the first failure ends the read, so a half-read bank is not
 * handed out. Ids are worked out here from the names.
 */
#include "engine/sound/SoundBank.h"

#include "engine/JsonFields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <set>

namespace Ruvadi::Engine
{

namespace
{

// Objects of arrays of objects: the form never nests deeper.
constexpr int kMaxDepth = 3;

// The common way out of a failed read: no bank, and a text that is never empty, which keeps Bank
// and Error exclusive.
SoundBankReadResult Refuse(std::string why)
{
    return {std::nullopt, "sound bank refused: " + std::move(why)};
}

// A name member: a text of 1 to kMaxNameLength bytes without control characters.
bool ReadName(const nlohmann::json& object, const char* member, std::string& out, std::string& error)
{
    const auto found = object.find(member);
    if (found == object.end() || !found->is_string())
    {
        error = std::string("\"") + member + "\" is missing or not a text";
        return false;
    }
    auto text = found->get<std::string>();
    if (text.empty() || text.size() > SoundBankReader::kMaxNameLength)
    {
        error = std::string("\"") + member + "\" is empty or longer than " +
                std::to_string(SoundBankReader::kMaxNameLength) + " bytes";
        return false;
    }
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would count as -61, fall below
    // 0x20 and be refused as a control character.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        {
            error = std::string("\"") + member + "\" holds a control character";
            return false;
        }
    out = std::move(text);
    return true;
}

// An optional gain member in dB, within the bank's range.
bool ReadGain(const nlohmann::json& object, double& out, std::string& error)
{
    const auto found = object.find("gainDb");
    // Without the member out keeps what the caller put there, 0 dB for a fresh definition.
    if (found == object.end())
        return true;
    if (!found->is_number())
    {
        error = "\"gainDb\" is not a number";
        return false;
    }
    const double gain = found->get<double>();
    if (!std::isfinite(gain) || gain < SoundBankReader::kMinGainDb || gain > SoundBankReader::kMaxGainDb)
    {
        error = "\"gainDb\" is outside -96 to 0";
        return false;
    }
    out = gain;
    return true;
}

bool ReadBus(const nlohmann::json& value, SoundBusDefinition& bus, std::string& error)
{
    if (!value.is_object())
    {
        error = "a bus is not an object";
        return false;
    }
    if (!ReadName(value, "name", bus.Name, error) || !ReadGain(value, bus.GainDb, error))
        return false;
    // A "scaledBy" that is present must be a full name. An empty text is refused, so an empty
    // ScaledBy further down can only mean that the member was absent.
    if (value.contains("scaledBy") && !ReadName(value, "scaledBy", bus.ScaledBy, error))
        return false;
    bus.Id = SoundIdFromName(bus.Name);
    bus.ScaledById = bus.ScaledBy.empty() ? kInvalidSoundId : SoundIdFromName(bus.ScaledBy);
    return true;
}

bool ReadEvent(const nlohmann::json& value, SoundEventDefinition& event, std::string& error)
{
    if (!value.is_object())
    {
        error = "an event is not an object";
        return false;
    }
    if (!ReadName(value, "name", event.Name, error) || !ReadName(value, "bus", event.Bus, error) ||
        !ReadGain(value, event.GainDb, error))
        return false;
    if (const auto loop = value.find("loop"); loop != value.end())
    {
        if (!loop->is_boolean())
        {
            error = "\"loop\" of event " + event.Name + " is not a boolean";
            return false;
        }
        event.Loop = loop->get<bool>();
    }
    const bool hasLength = value.contains("lengthMs");
    if (hasLength && (!JsonFields::ReadInt(value, "lengthMs", event.LengthMs) || event.LengthMs < 1 ||
                      event.LengthMs > SoundBankReader::kMaxLengthMs))
    {
        error = "\"lengthMs\" of event " + event.Name + " is not a whole number from 1 to 3600000";
        return false;
    }
    // A one-shot without a length would keep LengthMs 0 and be over at its first mix, so it is
    // refused here; a loop may do without.
    if (!hasLength && !event.Loop)
    {
        error = "event " + event.Name + " has neither a length nor a loop";
        return false;
    }
    // The bus need not be defined in this bank; SoundEngine::BusFactor gives an event on an
    // unknown bus 0 dB of bus gain.
    event.Id = SoundIdFromName(event.Name);
    event.BusId = SoundIdFromName(event.Bus);
    return true;
}

} // namespace

// 20 dB are a factor of ten in amplitude: -20 gives 0.1, -6 about 0.501, and the bank's lowest,
// -96, about 0.000016, so no gain in range is quite zero.
double GainFromDb(double db)
{
    return std::pow(10.0, db / 20.0);
}

SoundBankReadResult SoundBankReader::Read(std::string_view bytes)
{
    if (bytes.size() > kMaxBytes)
        return Refuse("larger than " + std::to_string(kMaxBytes) + " bytes");
    auto parsed = JsonFields::ParseObject(bytes, kMaxDepth);
    if (!parsed.Error.empty())
        return Refuse(parsed.Error);
    const auto& root = parsed.Value;

    SoundBankDefinition bank;
    std::string error;
    if (!ReadName(root, "bank", bank.Name, error))
        return Refuse(error);
    bank.Id = SoundIdFromName(bank.Name);

    if (const auto buses = root.find("buses"); buses != root.end())
    {
        if (!buses->is_array() || buses->size() > kMaxBuses)
            return Refuse("\"buses\" is not a list of at most " + std::to_string(kMaxBuses));
        // Keyed by id, so it catches a name given twice as well as two names that come out at one
        // id; the stored name lets the refusal show both.
        std::map<SoundId, std::string> seen;
        for (const auto& value : *buses)
        {
            SoundBusDefinition bus;
            if (!ReadBus(value, bus, error))
                return Refuse(error);
            if (const auto [at, added] = seen.emplace(bus.Id, bus.Name); !added)
                return Refuse("buses " + at->second + " and " + bus.Name + " share an id");
            bank.Buses.push_back(std::move(bus));
        }
    }

    const auto events = root.find("events");
    if (events == root.end() || !events->is_array() || events->size() > kMaxEvents)
        return Refuse("\"events\" is missing or not a list of at most " + std::to_string(kMaxEvents));
    // Events get a map of their own: an event and a bus may share a name, as the engine looks them
    // up in separate tables.
    std::map<SoundId, std::string> seen;
    for (const auto& value : *events)
    {
        SoundEventDefinition event;
        if (!ReadEvent(value, event, error))
            return Refuse(error);
        if (const auto [at, added] = seen.emplace(event.Id, event.Name); !added)
            return Refuse("events " + at->second + " and " + event.Name + " share an id");
        bank.Events.push_back(std::move(event));
    }
    return {std::move(bank), {}};
}

} // namespace Ruvadi::Engine
