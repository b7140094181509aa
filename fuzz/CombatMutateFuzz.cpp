// Fights from damaged records, in the input form of fuzz/CombatFightInput.h.
// A record the check accepts is played in test mode under the move cap, with the engine's invariants checked after
// every Advance, and then through the presentation's driver. A broken invariant aborts with its name.
// RUVADI_FUZZ_DUMP=1 in the environment prints each input's record and constants as text, and the check's answer;
// RUVADI_FUZZ_WRITE=DIR keeps each accepted record as a fixture pair in DIR.

#include "combat/core/Actor.h"
#include "combat/core/FightDriver.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/TraceRecorder.h"
#include "fuzz/CombatFightInput.h"
#include "protocol/runtime/MessageText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
namespace Proto = Ruvadi::Protocol;

constexpr int kMaxMoves = 60;

// Made once before the first input: the encoded fixtures the odd form edits.
std::unique_ptr<Ruvadi::Fuzz::CombatFightInput> s_input;

[[noreturn]] void Broken(const char* what, int detail)
{
    std::fprintf(stderr, "invariant broken: %s (%d)\n", what, detail);
    std::abort();
}

// The entity table as its rules say: removal frees the slot, a new actor takes the most recently freed slot, else
// a new one at the end.
struct SlotModel
{
    std::vector<int> Slots;
    std::vector<std::size_t> Free;
    void Added(int id)
    {
        if (!Free.empty())
        {
            Slots[Free.back()] = id;
            Free.pop_back();
        }
        else
            Slots.push_back(id);
    }
    void Removed(int id)
    {
        const auto at = std::find(Slots.begin(), Slots.end(), id);
        if (at == Slots.end())
            Broken("an actor left the table that the model does not hold", id);
        *at = -1;
        Free.push_back(static_cast<std::size_t>(at - Slots.begin()));
    }
};

void CheckInvariants(Session& session, const SlotModel& model)
{
    SessionRunner& runner = session.Runner();
    const int pending = runner.ResultCount();
    for (int i = 0; i < pending; ++i)
    {
        const auto result = runner.ParseResult(i);
        if (!result || !result->InSession || result->OnAdded)
            Broken("a pending result is not settled (InSession set, no OnAdded left)", i);
    }
    if (runner.Entities().SlotIds() != model.Slots)
        Broken("the entity table's slot order differs from the model", static_cast<int>(model.Slots.size()));
    runner.Entities().ForEach(
        [&](Actor& actor)
        {
            if (runner.GetEntity(actor.Id()) != &actor)
                Broken("the table does not find an actor under its id", actor.Id());
            if (pending == 0 && actor.HasTempState())
                Broken("a temp state while no result is pending", actor.Id());
            const auto readableAtMost = [&](const IActorState& state)
            {
                const int max = state.Get(Gmt::CCOCharacterStats::CCO_CS_MAX_HP, false, state.GetSelectedCharacter());
                if (state.Health() > max)
                    Broken("readable health above the maximum", actor.Id());
            };
            readableAtMost(actor);
            if (actor.HasTempState())
                readableAtMost(actor.TempOrCurrent());
        });
}

void Play(const Gmt::CombatCoreDataProto& record, const Gmt::CombatConstantsProto& constants)
{
    // RUVADI_FUZZ_DUMP=1 prints the record and constants an input makes, in text form (for regression tests).
    if (std::getenv("RUVADI_FUZZ_DUMP") != nullptr)
        std::fprintf(stderr, "record:\n%s\nconstants:\n%s\n",
                     Proto::MessageToText(&record, Gmt::CombatCoreDataProto::kMessageInfo).c_str(),
                     Proto::MessageToText(&constants, Gmt::CombatConstantsProto::kMessageInfo).c_str());
    const auto check = RecordCheck::Check(record, constants);
    if (std::getenv("RUVADI_FUZZ_DUMP") != nullptr)
        std::fprintf(stderr, "check: %s\n", check ? "passes" : check.Error().Message.c_str());
    if (!check)
        return;
    // RUVADI_FUZZ_WRITE=DIR keeps each accepted record as DIR/<digest>.record.bin and .constants.bin, a fixture
    // that ruvadi-fight plays (the cross-processor check compares such fights).
    if (const char* dir = std::getenv("RUVADI_FUZZ_WRITE"))
    {
        const std::string recordBytes = record.ToByteArray();
        const std::string constantBytes = constants.ToByteArray();
        const std::string prefix =
            std::string(dir) + "/" + FightDriver::Hex(TraceRecorder::Fnv1a(recordBytes + constantBytes));
        std::ofstream(prefix + ".record.bin", std::ios::binary) << recordBytes;
        std::ofstream(prefix + ".constants.bin", std::ios::binary) << constantBytes;
    }
    SessionSettings settings;
    settings.MaxMoves = kMaxMoves;
    {
        Session session(record, constants, {}, true, settings);
        SlotModel model;
        model.Slots = session.Runner().Entities().SlotIds();
        session.Runner().OnEntitiesChanged = [&model](int id, bool added)
        {
            if (added)
                model.Added(id);
            else
                model.Removed(id);
        };
        session.OnAdvanced = [&]()
        {
            CheckInvariants(session, model);
        };
        session.StartNextThing(true);
        CheckInvariants(session, model);
    }
    FightFixture fixture{"fuzz", record, constants};
    (void)FightDriver::Run(fixture, std::nullopt, FightMode::Driver, false, settings);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_input = std::make_unique<Ruvadi::Fuzz::CombatFightInput>(RUVADI_COMBAT_FIXTURE_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto fight = s_input->Decode(data, size))
        Play(fight->Record, fight->Constants);
    return 0;
}
