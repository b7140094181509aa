/*
 * Hands out tweens and sequences as handles of a slot and a generation, advances the top-level
 * ones in Step, and recycles the killed ones through pools keyed by type. A new playable gets a
 * slot and waits in m_added; the tail of a Step moves it to m_roots, where later Steps find it.
 * Killing marks a playable and queues it in m_dead, and ReleaseDead returns it to its pool once no
 * BusyScope is open, so handlers may kill or create while the lists are walked. Play, Kill,
 * SetEase and the like are refused for a playable inside a sequence, which its parent drives.
 */
#include "engine/tween/TweenLibrary.h"

#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{
constexpr double kInfinity = std::numeric_limits<double>::infinity();
} // namespace

// Scopes nest: KillTarget opens one, the Kill it runs a second, and a Complete inside that a
// third, so m_busy goes 1, 2, 3 and back down. Nothing is released until it is 0 again, which
// keeps the node references held further up the call stack valid. Copying is deleted because a
// copy would count down without having counted up.
class TweenLibrary::BusyScope
{
public:
    explicit BusyScope(TweenLibrary& library) : m_library(library) { ++m_library.m_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope()
    {
        if (--m_library.m_busy == 0)
            m_library.ReleaseDead();
    }

private:
    TweenLibrary& m_library;
};

TweenLibrary::~TweenLibrary()
{
    // The frame stage's lambda captures this, so it must leave the runtime before the library's
    // memory goes.
    if (m_runtime != nullptr)
        m_runtime->RemoveFrameStage(m_stage);
}

bool TweenLibrary::Init(const TweenSettings& settings)
{
    // Acquire and Random also call Init, so settings passed after the first tween was made are
    // ignored; false tells the caller so.
    if (m_initialised)
        return false;
    m_initialised = true;
    m_settings = settings;
    // Unset stands for the default ease, so a default of Unset would resolve to itself and leave
    // tweens without a curve.
    if (!IsKnownEase(m_settings.DefaultEase) || m_settings.DefaultEase == Ease::Unset)
    {
        LogError("the default ease must be a known ease other than Unset; OutQuad is used");
        m_settings.DefaultEase = Ease::OutQuad;
    }
    m_random.Seed(m_settings.RandomSeed);
    const auto fill = [this](std::type_index type, int count, auto make)
    {
        // The reference stays valid during the loop because making a playable adds no pool; a new
        // entry in m_pools could move the others.
        Pool& pool = PoolFor(type);
        for (int i = 0; i < count; ++i)
            pool.Free.push_back(make());
    };
    // A negative capacity counts as 0; otherwise the sum below could turn into a huge unsigned
    // size and the reserves would fail.
    const int tweens = std::max(0, m_settings.TweenCapacity);
    const int sequences = std::max(0, m_settings.SequenceCapacity);
    // Float and Vector3 tweens are made ahead. Other kinds, such as colour, quaternion and shake
    // tweens, are allocated on first use and join a pool of their own when released.
    fill(typeid(ValueTween<float>), tweens, [] { return std::make_unique<ValueTween<float>>(); });
    fill(typeid(ValueTween<Vector3>), tweens, [] { return std::make_unique<ValueTween<Vector3>>(); });
    fill(typeid(Sequence), sequences, [] { return std::make_unique<Sequence>(); });
    // The float and the Vector3 pool each hold the tween capacity, hence the 2: with the defaults,
    // 2 * 200 + 50 = 450 slots.
    const auto total = static_cast<std::size_t>(2 * tweens + sequences);
    m_slots.reserve(total);
    m_freeSlots.reserve(total);
    m_roots.reserve(total);
    m_added.reserve(total);
    m_dead.reserve(total);
    return true;
}

void TweenLibrary::AttachTo(Runtime& runtime)
{
    // Attaching again drops the earlier stage first, or the library would be stepped twice in a
    // frame.
    if (m_runtime != nullptr)
        m_runtime->RemoveFrameStage(m_stage);
    m_runtime = &runtime;
    m_stage = runtime.AddFrameStage(FrameStage::Tween, "tween",
                                    [this] { Step(m_runtime->DeltaSeconds(), m_runtime->UnscaledDeltaSeconds()); });
}

std::int64_t TweenLibrary::CurrentFrame() const
{
    // Frame numbers are compared with m_madeFrame in Step, so the runtime's count is used when
    // there is one and the library's own otherwise.
    return m_runtime != nullptr ? m_runtime->FrameCount() : m_frame;
}

void TweenLibrary::LogError(const std::string& message)
{
    EngineLog::Write(LogType::Error, "tween: " + message);
}

double TweenLibrary::CheckedTime(double seconds, const char* what) const
{
    if (std::isfinite(seconds) && seconds >= 0)
        return seconds;
    LogError(std::string("a ") + what + " must be a finite time of 0 or more, not " + std::to_string(seconds) +
             "; 0 is used");
    return 0;
}

// Finds the pool by a linear search and adds an empty one for a type not met before. The reference
// holds until another type is added, since m_pools is a vector.
TweenLibrary::Pool& TweenLibrary::PoolFor(std::type_index type)
{
    for (auto& pool : m_pools)
        if (pool.Type == type)
            return pool;
    return m_pools.emplace_back(Pool{type, {}});
}

// Gives the playable released last, or null when the pool is empty or does not exist yet; Acquire
// then allocates one.
std::unique_ptr<Playable> TweenLibrary::TakeFromPool(std::type_index type)
{
    for (auto& pool : m_pools)
        if (pool.Type == type && !pool.Free.empty())
        {
            auto node = std::move(pool.Free.back());
            pool.Free.pop_back();
            return node;
        }
    return nullptr;
}

// Takes over the node and gives it a slot, a freed one if possible. A reused slot keeps its raised
// generation, which is what sets new handles apart from old ones. m_slots may grow and move its
// entries, but the playable itself stays at its heap address, so the raw pointers in the lists
// remain good.
Playable& TweenLibrary::Register(std::unique_ptr<Playable> node)
{
    std::uint32_t index = 0;
    if (!m_freeSlots.empty())
    {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Playable& playable = *node;
    m_slots[index].Node = std::move(node);
    playable.m_slot = index;
    // Sequences run linearly; the default ease would otherwise bend the whole timeline on top of
    // the easing of its children.
    playable.m_ease = playable.IsSequence() ? Ease::Linear : m_settings.DefaultEase;
    playable.m_easeOptions = m_settings.DefaultEaseOptions;
    playable.m_madeFrame = CurrentFrame();
    m_added.push_back(&playable);
    return playable;
}

TweenHandle TweenLibrary::HandleOf(Playable& node)
{
    return TweenHandle(this, node.m_slot, m_slots[node.m_slot].Generation);
}

SequenceHandle TweenLibrary::SequenceHandleOf(Playable& node)
{
    return SequenceHandle(this, node.m_slot, m_slots[node.m_slot].Generation);
}

// Turns a handle back into a playable, or null once it is killed or its slot was released. A
// handle to slot 3 with generation 1 stops matching when Release raises that slot to 2, even if a
// new tween now lives there.
Playable* TweenLibrary::Resolve(std::uint32_t slot, std::uint32_t generation, const char* operation)
{
    if (slot < m_slots.size())
    {
        Slot& entry = m_slots[slot];
        if (entry.Generation == generation && entry.Node && !entry.Node->IsKilled())
            return entry.Node.get();
        // WarnedGeneration keeps a handle that is used every frame after its tween has died from
        // logging every frame. A null operation asks without a warning.
        if (operation != nullptr && entry.WarnedGeneration != generation)
        {
            entry.WarnedGeneration = generation;
            EngineLog::Write(LogType::Warning, std::string("tween: ") + operation +
                                                   " through a stale handle does nothing (slot " +
                                                   std::to_string(slot) + ")");
        }
    }
    return nullptr;
}

int TweenLibrary::CountLive(bool sequences) const
{
    int count = 0;
    for (const auto& slot : m_slots)
        if (slot.Node && !slot.Node->IsKilled() && slot.Node->IsSequence() == sequences)
            ++count;
    return count;
}

TweenHandle TweenLibrary::ValueTo(float from, float to, double duration, std::function<void(float)> onValue)
{
    // The start is checked here because To checks the end value alone; the start then reaches the
    // tween through a getter that returns the same number each time.
    if (!std::isfinite(from) || !std::isfinite(to))
    {
        LogError("value tween not made: its values are not finite");
        return {};
    }
    return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

TweenHandle TweenLibrary::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double duration,
                                const ShakeOptions& options)
{
    if (!TweenValue<Vector3>::IsFinite(options.Strength) || !std::isfinite(options.Randomness))
    {
        LogError("shake not made: its strength or randomness is not finite");
        return {};
    }
    auto& node = Acquire<ShakeTween>();
    node.Setup(std::move(getter), std::move(setter), CheckedTime(duration, "duration"), options, m_random);
    // Register has just set the default ease, so this must come after Acquire; a SetEase through
    // the returned handle still replaces it.
    node.m_ease = Ease::Linear;
    return HandleOf(node);
}

SequenceHandle TweenLibrary::CreateSequence()
{
    return SequenceHandleOf(Acquire<Sequence>());
}

SequenceHandle TweenLibrary::DelayedCall(double seconds, TweenHandler callback, TimeSource source)
{
    auto& sequence = Acquire<Sequence>();
    // The interval goes in first, so that Duration() is the delay when the callback is placed: for
    // 1.5 seconds the callback sits at 1.5, the end of the sequence.
    sequence.Extend(CheckedTime(seconds, "delay"));
    sequence.InsertCallback(sequence.Duration(), std::move(callback));
    sequence.m_timeSource = source;
    return SequenceHandleOf(sequence);
}

void TweenLibrary::Step(double gameSeconds, double unscaledSeconds)
{
    {
        BusyScope busy(*this);
        const std::int64_t frame = CurrentFrame();
        // Playables made or played in this frame wait for the next one; ones added during the step go to m_added.
        for (std::size_t i = 0; i < m_roots.size(); ++i)
        {
            Playable& node = *m_roots[i];
            // A playable made or resumed in frame 10 has m_madeFrame 10 and first moves in frame
            // 11, so it does not receive time that passed before it was started.
            if (node.m_killed || node.m_parent != nullptr || !node.m_playing || node.m_madeFrame >= frame)
                continue;
            // Checked before Advance, so that the setter is not called on a target that is gone;
            // the kill is made without completing for the same reason.
            if (node.TargetGone())
            {
                Kill(node, false);
                continue;
            }
            const double frameTime = node.m_timeSource == TimeSource::Game ? gameSeconds : unscaledSeconds;
            // A negative frame time counts as 0. With a time scale of 0.5, a frame of 0.02 seconds
            // advances the playable by 0.01.
            const double delta = std::max(0.0, frameTime) * node.m_timeScale;
            // Set before Advance, whose handlers may already try to add to this playable or put it
            // into a sequence; from here on both are refused.
            node.m_stepped = true;
            const bool forward = !node.m_backwards;
            const bool stopped = node.Advance(delta, forward, PlayheadPass{true});
            // A handler run by Advance may have killed the node. Its memory is still valid,
            // because the open BusyScope holds back the release, but nothing more may be fired for
            // it.
            if (node.m_killed)
                continue;
            if (node.IsSequence())
                node.Fire(node.m_onUpdate, "update handler");
            if (node.m_killed || !stopped)
                continue;
            // Reaching the start backwards merely pauses: no complete handler runs and the
            // playable stays live, so it can be played forward again.
            if (forward)
                FinishRoot(node);
            else
                node.m_playing = false;
        }
    }
    // New playables join after the step; the nested and the killed ones leave.
    std::erase_if(m_roots, [](const Playable* node) { return node->m_parent != nullptr; });
    // This runs after the scope above has closed, so m_roots does not grow during the walk. A
    // playable nested since it was made is left out, as its sequence advances it.
    for (Playable* node : m_added)
        if (!node->m_killed && node->m_parent == nullptr)
            m_roots.push_back(node);
    m_added.clear();
    // Without a runtime the frame ends here, so a tween made before this call has an older frame
    // number at the next one.
    if (m_runtime == nullptr)
        ++m_frame;
}

void TweenLibrary::FinishRoot(Playable& node)
{
    node.Fire(node.m_onComplete, "complete handler");
    // The complete handler may itself kill the node; going on would be pointless, and a held node
    // must not be touched further.
    if (node.m_killed)
        return;
    if (node.m_held)
        node.m_playing = false;
    else
        MarkKilled(node);
}

void TweenLibrary::MarkKilled(Playable& node)
{
    if (node.m_killed)
        return;
    // The mark is set before the kill handler runs, so a handler that kills the same node again
    // returns at the check above. That also puts a node into m_dead once, which matters because
    // releasing it twice would offer its slot to two playables.
    node.m_killed = true;
    m_dead.push_back(&node);
    node.Fire(node.m_onKill, "kill handler");
    // Children go with their sequence, after the sequence's own kill handler, and nested sequences
    // pass the kill on in the same way.
    if (node.IsSequence())
        static_cast<Sequence&>(node).ForEachChild([this](Playable& child) { MarkKilled(child); });
}

void TweenLibrary::ReleaseDead()
{
    // Does nothing while a scope is open: erasing from m_roots would shift the entries under a
    // running index loop, and a reused node would change under its callers.
    if (m_busy > 0 || m_dead.empty())
        return;
    std::erase_if(m_roots, [](const Playable* node) { return node->m_killed; });
    std::erase_if(m_added, [](const Playable* node) { return node->m_killed; });
    // Released in a second pass: a released playable may come back from the pool at once.
    for (Playable* node : m_dead)
        Release(*node);
    m_dead.clear();
}

void TweenLibrary::Release(Playable& node)
{
    // Raising the generation makes the handles to this use of the slot stale before the slot is
    // offered again.
    Slot& slot = m_slots[node.m_slot];
    ++slot.Generation;
    const std::uint32_t index = node.m_slot;
    node.Clear();
    // typeid of a polymorphic reference gives the dynamic type, so the node returns to the pool of
    // its concrete class.
    PoolFor(typeid(node)).Free.push_back(std::move(slot.Node));
    m_freeSlots.push_back(index);
}

bool TweenLibrary::RefuseNested(const Playable& node, const char* operation) const
{
    if (node.m_parent == nullptr)
        return false;
    LogError(std::string(operation) + " refused: " + node.LogName() + " is inside a sequence");
    return true;
}

void TweenLibrary::Play(Playable& node, bool setDirection, bool backwards)
{
    if (RefuseNested(node, "Play"))
        return;
    if (setDirection)
        node.m_backwards = backwards;
    // A playable that already runs may change direction but keeps its frame mark, so it loses no
    // frame; a paused one waits for the next frame like a new one.
    if (!node.m_playing)
    {
        node.m_playing = true;
        node.m_madeFrame = CurrentFrame();
    }
}

void TweenLibrary::Rewind(Playable& node)
{
    if (RefuseNested(node, "Rewind"))
        return;
    BusyScope busy(*this);
    node.JumpToStart();
    node.m_playing = false;
    node.m_backwards = false;
}

void TweenLibrary::Complete(Playable& node, bool withCallbacks)
{
    if (RefuseNested(node, "Complete") || node.m_complete)
        return;
    BusyScope busy(*this);
    // The infinite step below needs an end to reach, and a playable with -1 loops has none of its
    // own; this flag lets it finish at the end of a cycle.
    node.m_finishAtCycleEnd = true;
    node.Advance(kInfinity, true, PlayheadPass{withCallbacks});
    if (!node.m_killed)
        FinishRoot(node);
}

void TweenLibrary::Kill(Playable& node, bool complete)
{
    if (RefuseNested(node, "Kill"))
        return;
    BusyScope busy(*this);
    // Completing a free playable already kills it in FinishRoot, hence the second check. A held
    // one just pauses at its end and is killed below.
    if (complete && !node.m_complete)
    {
        Complete(node, false);
        if (node.m_killed)
            return;
    }
    MarkKilled(node);
}

void TweenLibrary::SetEase(Playable& node, Ease ease, const EaseOptions& options)
{
    if (RefuseNested(node, "SetEase"))
        return;
    if (!IsKnownEase(ease))
    {
        LogError("ease " + std::to_string(static_cast<int>(ease)) + " is not an ease; the default is used");
        ease = Ease::Unset;
    }
    // Unset is resolved now, so the node stores a real ease. The options come from the caller even
    // when the ease falls back to the default.
    node.m_ease = ease == Ease::Unset ? m_settings.DefaultEase : ease;
    node.m_easeOptions = options;
    node.m_curve.reset();
}

void TweenLibrary::SetLoops(Playable& node, std::int64_t count, LoopType type)
{
    if (RefuseNested(node, "SetLoops"))
        return;
    if (count < -1)
    {
        LogError("loops must be -1 (for ever) or more, not " + std::to_string(count) + "; one cycle is played");
        count = 1;
    }
    node.m_loops = count;
    node.m_loopType = type;
}

void TweenLibrary::SetTimeScale(Playable& node, double scale)
{
    if (RefuseNested(node, "SetTimeScale"))
        return;
    // A scale of 0 is accepted and freezes the playable, though AddToSequence refuses a child with
    // that scale.
    if (!std::isfinite(scale) || scale < 0)
    {
        LogError("time scale " + std::to_string(scale) + " refused for " + node.LogName());
        return;
    }
    node.m_timeScale = scale;
}

bool TweenLibrary::RefuseBuilding(const Playable& sequence, const char* operation) const
{
    if (RefuseNested(sequence, operation))
        return true;
    // Once the sequence has stepped, read its start values or completed, its timeline is fixed:
    // moving items then would not agree with what has been played.
    if (sequence.m_stepped || sequence.m_startRead || sequence.m_complete)
    {
        LogError(std::string(operation) + " refused: sequence " + sequence.LogName() + " has started");
        return true;
    }
    return false;
}

void TweenLibrary::AddToSequence(Playable& sequence, Playable& child, Placement placement, double at)
{
    if (RefuseBuilding(sequence, "adding to a sequence"))
        return;
    auto& target = static_cast<Sequence&>(sequence);
    const auto refuse = [&](const std::string& why)
    {
        LogError("adding " + child.LogName() + " refused: " + why);
    };
    if (child.IsSequence() && static_cast<const Sequence&>(child).Contains(sequence))
        return refuse("a sequence cannot go into itself or into one of its children");
    if (child.m_parent != nullptr)
        return refuse("it is already in a sequence");
    if (child.m_stepped || child.m_startRead || child.m_complete)
        return refuse("it is already playing");
    // The prepend case divides by the time scale, so 0 must be stopped here.
    if (child.m_timeScale <= 0)
        return refuse("its time scale is 0");
    if (child.m_loops < 0)
        EngineLog::Write(LogType::Warning,
                         "tween: " + child.LogName() + " loops for ever; inside a sequence it plays one cycle");
    // In a sequence 2 seconds long whose last item starts at 1.5, Append places the child at 2 and
    // Join at 1.5, next to that item. The given time matters for Insert alone.
    switch (placement)
    {
    case Placement::Append:
        at = target.Duration();
        break;
    case Placement::Join:
        at = target.LastStart();
        break;
    case Placement::Insert:
        at = CheckedTime(at, "insert time");
        break;
    case Placement::Prepend:
        // The span of a one-cycle child: computed before it is placed, when its loops are already final.
        child.m_parent = &target;
        // Everything already placed moves by the time the child takes in the sequence: a full
        // duration of 3 at time scale 2 shifts it by 1.5.
        target.ShiftAll(child.FullDuration() / child.m_timeScale);
        at = 0;
        break;
    }
    target.Insert(at, child);
}

void TweenLibrary::AddInterval(Playable& sequence, double seconds, bool prepend)
{
    if (RefuseBuilding(sequence, prepend ? "PrependInterval" : "AppendInterval"))
        return;
    auto& target = static_cast<Sequence&>(sequence);
    const double span = CheckedTime(seconds, "interval");
    if (prepend)
        target.ShiftAll(span);
    else
        target.Extend(span);
}

void TweenLibrary::AddCallback(Playable& sequence, TweenHandler callback, Placement placement, double at)
{
    if (RefuseBuilding(sequence, "adding a callback"))
        return;
    auto& target = static_cast<Sequence&>(sequence);
    // A prepended callback shifts nothing, as it takes no time; it is placed at 0.
    if (placement == Placement::Append)
        at = target.Duration();
    else if (placement == Placement::Prepend)
        at = 0;
    else
        at = CheckedTime(at, "insert time");
    target.InsertCallback(at, std::move(callback));
}

// Walks the roots, then the playables still waiting to join, so a tween made this frame is found
// too. One that a handler creates during the walk is also reached and counted if it matches.
template <typename Match, typename Act> int TweenLibrary::ForEachRoot(Match match, Act act)
{
    BusyScope busy(*this);
    int count = 0;
    // Indexed: a handler run by act may make playables, which lengthens m_added.
    for (auto* list : {&m_roots, &m_added})
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            Playable& node = *(*list)[i];
            if (!node.m_killed && node.m_parent == nullptr && match(node))
            {
                act(node);
                ++count;
            }
        }
    return count;
}

int TweenLibrary::KillTarget(const void* target, bool complete)
{
    return ForEachRoot([target](const Playable& node) { return node.m_target == target; },
                       [this, complete](Playable& node) { Kill(node, complete); });
}

int TweenLibrary::KillId(std::string_view id, bool complete)
{
    return ForEachRoot([id](const Playable& node) { return node.m_id == id; },
                       [this, complete](Playable& node) { Kill(node, complete); });
}

int TweenLibrary::CompleteTarget(const void* target, bool withCallbacks)
{
    // A held playable resting at its end is left out, so the returned count covers the ones that
    // were still to finish.
    return ForEachRoot([target](const Playable& node) { return !node.m_complete && node.m_target == target; },
                       [this, withCallbacks](Playable& node) { Complete(node, withCallbacks); });
}

int TweenLibrary::CompleteId(std::string_view id, bool withCallbacks)
{
    return ForEachRoot([id](const Playable& node) { return !node.m_complete && node.m_id == id; },
                       [this, withCallbacks](Playable& node) { Complete(node, withCallbacks); });
}

} // namespace Ruvadi::Engine
