#pragma once
// A sound bank: the events, buses and bus scalings one content file brings, read from our own JSON form. The bank
// reader takes outside bytes, so it answers a bank or the reason there is none and never throws. Any thread.
//
//     {"bank": "Music",
//      "buses": [{"name": "Music", "gainDb": 0, "scaledBy": "Music_Volume"}],
//      "events": [{"name": "Play_Music_Map", "bus": "Music", "loop": true, "gainDb": 0},
//                 {"name": "Play_UI_Tap", "bus": "UI", "lengthMs": 250, "gainDb": -6}]}
//
// An event has a length in ms (1 to 3 600 000) or loops ("loop": true; a length then is one pass, used by Break);
// gains are dB from -96 to 0. "scaledBy" names the global parameter that scales the bus (absent: none).

#include "engine/sound/SoundIds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

struct SoundEventDefinition
{
    std::string Name;
    SoundId Id = kInvalidSoundId;
    std::string Bus;
    SoundId BusId = kInvalidSoundId;
    bool Loop = false;
    std::int32_t LengthMs = 0; // 0 for a loop without a pass length
    double GainDb = 0;
};

struct SoundBusDefinition
{
    std::string Name;
    SoundId Id = kInvalidSoundId;
    double GainDb = 0;
    std::string ScaledBy; // the global parameter that scales the bus; empty: none
    SoundId ScaledById = kInvalidSoundId;
};

struct SoundBankDefinition
{
    std::string Name;
    SoundId Id = kInvalidSoundId;
    std::vector<SoundBusDefinition> Buses;
    std::vector<SoundEventDefinition> Events;
};

// A bank, or why the bytes are none: Error is empty exactly when Bank holds one.
struct SoundBankReadResult
{
    std::optional<SoundBankDefinition> Bank;
    std::string Error;
};

class SoundBankReader
{
public:
    static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t kMaxEvents = 10000;
    static constexpr std::size_t kMaxBuses = 1000;
    static constexpr std::size_t kMaxNameLength = 256;
    static constexpr std::int32_t kMaxLengthMs = 3'600'000;
    static constexpr double kMinGainDb = -96.0;
    static constexpr double kMaxGainDb = 0.0;

    [[nodiscard]] static SoundBankReadResult Read(std::string_view bytes);
};

// The linear gain of a level in dB (0 dB is 1).
[[nodiscard]] double GainFromDb(double db);

} // namespace Ruvadi::Engine
