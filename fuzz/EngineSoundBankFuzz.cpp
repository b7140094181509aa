// Feeds arbitrary bytes to the sound bank reader: a bank whose every event and bus is within the form's bounds, or
// an error, never a crash.

#include "engine/sound/SoundBank.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Reads the input once as a sound bank and aborts on a broken promise, which the fuzzer reports as
// a finding. A refusal must carry an error text; an accepted bank must carry none, and its header
// and counts are checked before its events and buses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi::Engine;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = SoundBankReader::Read(bytes);
    if (!read.Bank)
    {
        if (read.Error.empty())
            std::abort();
        return 0;
    }
    const auto& bank = *read.Bank;
    if (!read.Error.empty() || bank.Name.empty() || bank.Id == kInvalidSoundId ||
        bank.Events.size() > SoundBankReader::kMaxEvents || bank.Buses.size() > SoundBankReader::kMaxBuses)
        std::abort();
    for (const auto& event : bank.Events)
    {
        // A looping event may have length 0, a one-shot needs at least 1 ms: 0 passes with Loop
        // set and aborts without it.
        const bool lengthOk = event.Loop ? event.LengthMs >= 0 : event.LengthMs >= 1;
        // NaN compares false against both gain limits, so only the isfinite test catches it.
        if (event.Id == kInvalidSoundId || event.Name.empty() || event.Bus.empty() || !lengthOk ||
            event.LengthMs > SoundBankReader::kMaxLengthMs || !std::isfinite(event.GainDb) ||
            event.GainDb < SoundBankReader::kMinGainDb || event.GainDb > SoundBankReader::kMaxGainDb)
            std::abort();
    }
    // A bus's gain has to be finite but, unlike an event's, is not held to a range here.
    for (const auto& bus : bank.Buses)
        if (bus.Id == kInvalidSoundId || bus.Name.empty() || !std::isfinite(bus.GainDb))
            std::abort();
    return 0;
}
