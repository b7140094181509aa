#include "combat/core/FightDriver.h"

#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/Result.h"
#include "combat/core/TaskPerformer.h"
#include "combat/core/TemplateFightFixture.h"
#include "combat/core/TraceRecorder.h"
#include "engine/FileStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <system_error>

namespace Ruvadi::Combat::Core
{

namespace
{

using Ruvadi::Core::ErrorCode;
using Task = Gmt::CCOTaskType;
// A fixture is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxFixtureBytes = 64u * 1024u * 1024u;

// Fixture files are content the client only reads: a plain file within the cap, a link followed (a folder, FIFO
// or device in its place is no fixture and a FIFO would block), and a name holding a NUL byte would name another
// file than it shows.
Ruvadi::Core::Result<std::string> ReadFile(const std::string& path)
{
    using R = Ruvadi::Core::Result<std::string>;
    if (path.find('\0') != std::string::npos)
        return R::Fail(ErrorCode::NotFound, "no file " + path);
    auto read = Ruvadi::Engine::FileStore::ReadContent(path, kMaxFixtureBytes);
    if (read.Result.Status == Ruvadi::Engine::FileStatus::Missing ||
        read.Result.Status == Ruvadi::Engine::FileStatus::NotRegular)
        return R::Fail(ErrorCode::NotFound, "no file " + path);
    if (!read.Result.Ok())
        return R::Fail(ErrorCode::Io, read.Result.Message);
    return R::Ok(std::move(read.Bytes));
}

// A trace names its fixture as the driver wrote it: a plain name, never a path.
bool IsPlainFixtureName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(),
                       [](char c)
                       {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_' || c == '.';
                       });
}

const char* ModeName(FightMode mode)
{
    return mode == FightMode::Test ? "test" : "driver";
}

// One fight with its recorder: every call and log line, in order, hashed (as TraceRecorder hashes them).
struct Recorder
{
    explicit Recorder(bool keepLines) : keep(keepLines) {}
    bool keep;
    std::uint64_t hash = TraceRecorder::kOffsetBasis;
    std::vector<std::string> lines;
    int events = 0;
    int results = 0;
    int teamATurns = 0;
    // Every event the fight queued, counted once, whether the driver took it or the session played it on.
    void Saw(const Event& e) { Saw(e, e.Kind()); }
    // The same for an event whose kind the caller has asked already.
    void Saw(const Event& e, EventKind kind)
    {
        ++events;
        if (kind == EventKind::Result)
            results += static_cast<int>(static_cast<const EventResult&>(e).Result.size());
        else if (kind == EventKind::TurnSwitch)
            if (const IEntity* current = static_cast<const EventTurnSwitch&>(e).Current;
                current != nullptr && current->Team() == Gmt::CombatTeam::CCO_T_TEAMA)
                ++teamATurns;
    }
    // A multi-line text (an event result lists its results) becomes one trace line per text line.
    void Log(std::string_view text)
    {
        std::size_t start = 0;
        while (true)
        {
            const std::size_t end = text.find('\n', start);
            Line("log ", text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos)
                return;
            start = end + 1;
        }
    }
    // A line given as prefix and text: the hash runs over the two pieces as over their concatenation, so a
    // fight without a kept trace builds no line.
    void Line(std::string_view prefix, std::string_view text)
    {
        hash = TraceRecorder::Fnv1a("\n", TraceRecorder::Fnv1a(text, TraceRecorder::Fnv1a(prefix, hash)));
        if (!keep)
            return;
        std::string line;
        line.reserve(prefix.size() + text.size());
        line.append(prefix).append(text);
        lines.push_back(std::move(line));
    }
    void Line(std::string_view text) { Line({}, text); }
};

// A call's text, "<name> <number> <number>", built on the stack: every call of a fight is hashed, kept or not.
class CallText
{
public:
    explicit CallText(std::string_view name) { Append(name); }
    CallText& operator<<(int value)
    {
        Append(" ");
        const auto [end, error] = std::to_chars(m_text + m_size, m_text + sizeof m_text, value);
        if (error == std::errc{})
            m_size = static_cast<std::size_t>(end - m_text);
        return *this;
    }
    [[nodiscard]] std::string_view View() const { return {m_text, m_size}; }

private:
    void Append(std::string_view part)
    {
        const std::size_t n = std::min(part.size(), sizeof m_text - m_size);
        std::memcpy(m_text + m_size, part.data(), n);
        m_size += n;
    }
    // Only the first m_size bytes are ever read.
    char m_text[64];
    std::size_t m_size = 0;
};

struct Play
{
    Session& session;
    Recorder& rec;
    void Call(std::string_view text) { rec.Line("call ", text); }

    void Advance()
    {
        Call("Advance");
        session.Advance();
    }
    void BotNextMove(const IEntity* entity)
    {
        Call((CallText("BotNextMove") << (entity != nullptr ? entity->Id() : -1)).View());
        session.BotNextMove(entity);
    }
    void UpdateEnemyFormation()
    {
        Call("UpdateEnemyFormation");
        session.UpdateEnemyFormation();
    }
    void Perform(Task task, int combo)
    {
        Call((CallText("PerformActionRequest") << static_cast<int>(task) << combo).View());
        session.PerformActionRequest(task, combo);
    }
    void SwapCharacter(int index, Task task)
    {
        Call((CallText("SwapCharacter") << index << static_cast<int>(task)).View());
        session.SwapCharacter(index, task);
    }
    void Quit()
    {
        Call("QuitSession 1");
        session.QuitSession(Gmt::CombatTeam::CCO_T_TEAMA);
    }

    bool PlayerMove()
    {
        const auto move = FightDriver::ChooseTeamAMove(session);
        if (!move)
            return false;
        if (move->CharacterIndex == 0)
            Perform(move->Task, 1);
        else
            SwapCharacter(move->CharacterIndex, move->Task);
        return true;
    }

    void Drive()
    {
        // Guards the driver itself: a fight the engine leaves waiting with nothing to show and no input possible.
        int idle = 0;
        while (true)
        {
            auto e = session.GetNextEvent();
            if (e)
            {
                idle = 0;
                // Asked once per event.
                const EventKind kind = e->Kind();
                rec.Saw(*e, kind);
                switch (kind)
                {
                case EventKind::Result:
                    for (std::size_t i = 0; i < static_cast<const EventResult&>(*e).Result.size(); ++i)
                        Advance();
                    break;
                case EventKind::NextInput:
                    BotNextMove(static_cast<const EventNextInput&>(*e).Entity);
                    break;
                case EventKind::TurnSwitch:
                    UpdateEnemyFormation();
                    break;
                default:
                    break;
                }
                continue;
            }
            if (session.IsCombatWinnerResolved())
                return;
            if (session.ResultCount() == 0 && PlayerMove() && ++idle < 3)
                continue;
            if (session.ResultCount() > 0)
            {
                Advance();
                continue;
            }
            Quit();
        }
    }
};

std::vector<std::string> Header(const FightFixture& f, std::uint32_t seed, FightMode mode)
{
    return {"# ruvadi-fight trace 1",
            "fixture " + f.Name,
            "record " + FightDriver::Hex(TraceRecorder::Fnv1a(f.Record.ToByteArray())),
            "constants " + FightDriver::Hex(TraceRecorder::Fnv1a(f.Constants.ToByteArray())),
            "seed " + std::to_string(seed),
            std::string("mode ") + ModeName(mode)};
}

FightOutcome Finish(Session& session, Recorder& rec, std::vector<std::string> header)
{
    FightOutcome out;
    out.Winner = session.Runner().Winner();
    out.Events = rec.events;
    out.Results = rec.results;
    out.Draws = session.Runner().Rng().DrawCount();
    out.Moves = session.Moves();
    out.TeamATurns = rec.teamATurns;
    out.DeepestNesting = session.DeepestNesting();
    out.Hash = rec.hash;
    if (rec.keep)
    {
        out.Trace = std::move(header);
        // The recorder is done with its lines.
        out.Trace.insert(out.Trace.end(), std::make_move_iterator(rec.lines.begin()),
                         std::make_move_iterator(rec.lines.end()));
        out.Trace.push_back("hash " + FightDriver::Hex(out.Hash));
        out.Trace.push_back(out.Summary());
    }
    return out;
}

void Count(Session& session, Recorder& rec)
{
    session.OnEventAdded = [&rec](const Event& e)
    {
        rec.Saw(e);
    };
}

} // namespace

std::string FightOutcome::Summary() const
{
    return "winner " + std::to_string(static_cast<int>(Winner)) + " events " + std::to_string(Events) + " results " +
           std::to_string(Results) + " draws " + std::to_string(Draws) + " hash " + FightDriver::Hex(Hash);
}

std::optional<TeamAMove> FightDriver::ChooseTeamAMove(Session& session)
{
    // Without an enemy in its lane, a target switch (right first) as a player would aim; else the first ready
    // ability in character order, else the tap attack.
    Actor* current = session.Current();
    if (current == nullptr || current->Team() != Gmt::CombatTeam::CCO_T_TEAMA)
        return std::nullopt;
    if (session.GetDefaultTarget(current) == nullptr)
        for (Task t : {Task::CCO_TASK_SWITCH_TARGET_RIGHT, Task::CCO_TASK_SWITCH_TARGET_LEFT})
            if (TaskPerformer::GetActionStatus(session, *current, t, false, -1))
                return TeamAMove{t, 0};
    for (int i = 0; i < current->GetNumberOfCharacters(); ++i)
        for (Task t : {Task::CCO_TASK_ABILITY_01, Task::CCO_TASK_ABILITY_02})
            if (TaskPerformer::GetActionStatus(session, *current, t, false, i))
                return TeamAMove{t, i};
    return TeamAMove{Task::CCO_TASK_ATTACK, 0};
}

std::string FightDriver::Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

Ruvadi::Core::Result<FightFixture> FightDriver::LoadFixture(const std::string& name, const std::string& fixtureDir)
{
    using R = Ruvadi::Core::Result<FightFixture>;
    const bool isPath = name.find('/') != std::string::npos;
    const std::string prefix = isPath ? name : fixtureDir + "/" + name;
    auto recordBytes = ReadFile(prefix + ".record.bin");
    auto constantBytes = ReadFile(prefix + ".constants.bin");
    if (!recordBytes || !constantBytes)
        return R::Fail(ErrorCode::NotFound, "no fixture " + name + " (" + prefix + ".record.bin, .constants.bin)");
    auto record = Gmt::CombatCoreDataProto::ParseFrom(*recordBytes);
    auto constants = Gmt::CombatConstantsProto::ParseFrom(*constantBytes);
    if (!record || !constants)
        return R::Fail(ErrorCode::InvalidInput, "fixture " + name + " does not parse");
    auto check = RecordCheck::Check(*record, *constants);
    if (!check)
        return R::Fail(check.Error().Code, check.Error().Message);
    const auto slash = name.find_last_of('/');
    return R::Ok(FightFixture{slash == std::string::npos ? name : name.substr(slash + 1), std::move(*record),
                              std::move(*constants)});
}

FightOutcome FightDriver::Run(const FightFixture& fixture, std::optional<std::uint32_t> seed, FightMode mode,
                              bool collectTrace, SessionSettings settings)
{
    return FightPlayer{}.Run(fixture, seed, mode, collectTrace, settings);
}

FightPlayer::FightPlayer() = default;
FightPlayer::~FightPlayer() = default;

Session& FightPlayer::Begin(const FightFixture& fixture, std::uint32_t seed, bool isUnitTest,
                            SessionRunner::OnLog onLog, SessionSettings settings)
{
    // The fixture outlives the fight: it is read in place.
    const BorrowedFightData data{fixture.Record, fixture.Constants, seed};
    if (m_session)
        m_session->Reset(data, std::move(onLog), isUnitTest, settings);
    else
        m_session = std::make_unique<Session>(data, std::move(onLog), isUnitTest, settings);
    return *m_session;
}

FightOutcome FightPlayer::Run(const FightFixture& fixture, std::optional<std::uint32_t> seed, FightMode mode,
                              bool collectTrace, SessionSettings settings)
{
    const std::uint32_t s = seed.value_or(fixture.Record.RandomSeed);
    Recorder rec{collectTrace};
    // The log callback is what costs: without a trace the lines are neither formatted nor kept.
    SessionRunner::OnLog onLog;
    if (rec.keep)
        onLog = [&rec](std::string_view line)
        {
            rec.Log(line);
        };
    FightOutcome out;
    if (mode == FightMode::Test)
    {
        Session& session = Begin(fixture, s, true, std::move(onLog), settings);
        Count(session, rec);
        Play play{session, rec};
        play.Call("StartNextThing 1");
        session.StartNextThing(true);
        // The header digests the whole record and constants: only a kept trace needs it.
        out = Finish(session, rec, rec.keep ? Header(fixture, s, mode) : std::vector<std::string>{});
    }
    else
    {
        // Driver mode: the session starts when it is made (or reset), so the call is recorded first.
        rec.Line("call Session");
        Session& session = Begin(fixture, s, false, std::move(onLog), settings);
        Play play{session, rec};
        play.Drive();
        out = Finish(session, rec, rec.keep ? Header(fixture, s, mode) : std::vector<std::string>{});
    }
    // The recorder goes now: the kept session no longer reports to it.
    m_session->OnEventAdded = nullptr;
    m_session->Runner().SetLogCallback(nullptr);
    return out;
}

Ruvadi::Core::Result<FightOutcome> FightDriver::Replay(const std::vector<std::string>& trace,
                                                       const std::string& fixtureDir)
{
    using R = Ruvadi::Core::Result<FightOutcome>;
    if (trace.size() < 6 || trace[0] != "# ruvadi-fight trace 1")
        return R::Fail(ErrorCode::InvalidInput, "not a ruvadi-fight trace");
    const auto value = [&](std::size_t i, const std::string& key) -> std::optional<std::string>
    {
        if (trace[i].rfind(key + " ", 0) != 0)
            return std::nullopt;
        return trace[i].substr(key.size() + 1);
    };
    const auto name = value(1, "fixture");
    const auto seedText = value(4, "seed");
    const auto modeText = value(5, "mode");
    if (!name || !seedText || !modeText || (*modeText != "test" && *modeText != "driver"))
        return R::Fail(ErrorCode::InvalidInput, "trace header incomplete");
    // A fight built from templates is built again from the same templates, fight and heroes.
    const auto built = TemplateFightFixture::ParseName(*name);
    bool plain =
        built ? IsPlainFixtureName(built->Templates) && IsPlainFixtureName(built->Fight) : IsPlainFixtureName(*name);
    if (built)
        for (const auto& hero : built->Heroes)
            plain = plain && IsPlainFixtureName(hero);
    if (!plain)
        return R::Fail(ErrorCode::InvalidInput, "trace names no plain fixture");
    auto fixture = built ? TemplateFightFixture::Load(*built, fixtureDir) : LoadFixture(*name, fixtureDir);
    if (!fixture)
        return R::Fail(fixture.Error().Code, fixture.Error().Message);
    const FightMode mode = *modeText == "test" ? FightMode::Test : FightMode::Driver;
    std::uint32_t seed = 0;
    try
    {
        seed = static_cast<std::uint32_t>(std::stoul(*seedText));
    }
    catch (const std::exception&)
    {
        return R::Fail(ErrorCode::InvalidInput, "bad seed in trace: " + *seedText);
    }

    // Re-issue every recorded call in order.
    Recorder rec{true};
    std::unique_ptr<Session> session;
    const auto onLog = [&rec](std::string_view line)
    {
        rec.Log(line);
    };
    auto record = fixture->Record;
    record.RandomSeed = seed;
    if (mode == FightMode::Test)
    {
        session = std::make_unique<Session>(record, fixture->Constants, onLog, true);
        Count(*session, rec);
    }
    // The driver counted the events as it took them; the replay takes them after each call.
    const auto drain = [&]()
    {
        if (mode != FightMode::Driver || !session)
            return;
        while (auto e = session->GetNextEvent())
        {
            ++rec.events;
            if (e->Kind() == EventKind::Result)
                rec.results += static_cast<int>(static_cast<const EventResult&>(*e).Result.size());
        }
    };
    for (std::size_t i = 6; i < trace.size(); ++i)
    {
        const std::string& line = trace[i];
        if (line.rfind("call ", 0) != 0)
            continue;
        std::istringstream in(line.substr(5));
        std::string op;
        in >> op;
        if (op == "Session")
        {
            rec.Line(line);
            session = std::make_unique<Session>(record, fixture->Constants, onLog, false);
            drain();
            continue;
        }
        if (!session)
            return R::Fail(ErrorCode::InvalidInput,
                           "trace line " + std::to_string(i + 1) + ": call before the session");
        Play play{*session, rec};
        int a = 0, b = 0;
        // A damaged trace is refused rather than played: a task must be a named task, a combo a combo count, a
        // character index and an entity id not negative.
        const auto refuse = [&](const std::string& what)
        {
            return R::Fail(ErrorCode::InvalidInput, "trace line " + std::to_string(i + 1) + ": " + what + ": " + line);
        };
        const auto isTask = [](int value)
        {
            return !::Ruvadi::Protocol::EnumName(static_cast<Task>(value)).empty();
        };
        if (op == "StartNextThing")
        {
            play.Call("StartNextThing 1");
            session->StartNextThing(true);
        }
        else if (op == "Advance")
            play.Advance();
        else if (op == "BotNextMove" && (in >> a))
        {
            if (a < -1)
                return refuse("entity id out of range");
            play.BotNextMove(session->Runner().GetEntity(a));
        }
        else if (op == "UpdateEnemyFormation")
            play.UpdateEnemyFormation();
        else if (op == "PerformActionRequest" && (in >> a >> b))
        {
            if (!isTask(a))
                return refuse("unknown task");
            if (b < -1)
                return refuse("combo out of range");
            play.Perform(static_cast<Task>(a), b);
        }
        else if (op == "SwapCharacter" && (in >> a >> b))
        {
            if (a < 0)
                return refuse("character index out of range");
            if (!isTask(b))
                return refuse("unknown task");
            play.SwapCharacter(a, static_cast<Task>(b));
        }
        else if (op == "QuitSession")
            play.Quit();
        else
            return R::Fail(ErrorCode::InvalidInput, "trace line " + std::to_string(i + 1) + ": unknown call: " + line);
        drain();
    }
    if (!session)
        return R::Fail(ErrorCode::InvalidInput, "trace without calls");
    FightOutcome out = Finish(*session, rec, Header(*fixture, seed, mode));
    const std::size_t n = std::min(out.Trace.size(), trace.size());
    for (std::size_t i = 0; i < n; ++i)
        if (out.Trace[i] != trace[i])
            return R::Fail(ErrorCode::Corrupt, "line " + std::to_string(i + 1) + " differs\n  trace:  " + trace[i] +
                                                   "\n  replay: " + out.Trace[i]);
    if (out.Trace.size() != trace.size())
        return R::Fail(ErrorCode::Corrupt, "line " + std::to_string(n + 1) + " differs: the trace has " +
                                               std::to_string(trace.size()) + " lines, the replay " +
                                               std::to_string(out.Trace.size()));
    return R::Ok(std::move(out));
}

} // namespace Ruvadi::Combat::Core
