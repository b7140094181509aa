/*
 * Builds a small deterministic game around the avatar code: worlds that install fakes in the
 * service locator, and the fakes themselves. AvatarWorld holds the clock, the runtime and the flat
 * map; AvatarSystemsWorld adds the avatar system, the player, animation, dissolve and cutscene
 * fakes and registers content. A test changes the fakes' public fields or calls their methods,
 * lets time pass with Run, and reads back what they recorded. Fakes that need time advance in
 * their component's Update, while the others answer within the call unless told to wait. The swaps
 * are members, so the locator gets its earlier services back when the world is destroyed; one
 * world at a time is assumed.
 */
#pragma once
// What the map avatars' tests and benchmark share: a map whose scene is metres east and north of an origin the test
// moves (a flat projection, exact enough for a few kilometres), fixes placed in metres from a fixed reference point,
// and a runtime on a manual clock with that map installed. Free of the test framework.

#include "animation/api/AnimatedNavigation.h"
#include "animation/api/CharacterTransformVisibility.h"
#include "animation/api/IAnimationComponents.h"
#include "animation/api/ICharacterTransformVisibilityFactory.h"
#include "avatar/api/AvatarHelper.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "cinematics/api/Cutscene.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "map/api/IMapManager.h"
#include "map/api/WorldOrigin.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "state/api/IPlayerManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Avatar::Testing
{

namespace Mirrin = Corvane::Platform::Mirrin;

// Far enough from the equator for the longitude scale to matter: a degree east is about 0.757 of a
// degree north here, roughly 84.3 km against 111.3 km. Code that mixed up the two scales would
// fail visibly.
inline constexpr double kReferenceLatDeg = 40.7580;
inline constexpr double kReferenceLngDeg = -73.9855;
// Metres of one degree of latitude on the maps' sphere (6,378,137 m).
inline constexpr double kMetresPerDegree = 6378137.0 * std::numbers::pi / 180.0;

// The cosine is taken at the fixed reference latitude even after the origin has moved. FixAt and
// both projections of the map share it, so the factor cancels out and FixAt(100, 0) lands at x =
// 100 within float precision.
inline double CosReference()
{
    return std::cos(kReferenceLatDeg * std::numbers::pi / 180.0);
}

// The fix eastM and northM metres from the reference point.
inline Mirrin::Location FixAt(double eastM, double northM, double timestampS = 0)
{
    // Ten metres north add about 0.00009 degrees of latitude. The timestamp is only stored in the
    // fix; it does not advance the world's clock.
    Mirrin::Location fix;
    fix.LatitudeDeg = kReferenceLatDeg + northM / kMetresPerDegree;
    fix.LongitudeDeg = kReferenceLngDeg + eastM / (kMetresPerDegree * CosReference());
    fix.AccuracyM = 5;
    fix.TimestampS = timestampS;
    fix.ProviderStatus = Mirrin::ProviderStatus::Running;
    fix.LocationType = Mirrin::LocationType::Measured;
    return fix;
}

// Scene positions are metres from Origin (the reference point until a test moves it).
class OriginMap final : public IMapManager
{
public:
    // Writing this field directly changes the projection without telling anyone; MoveOrigin also
    // publishes the change.
    Mirrin::Location Origin = FixAt(0, 0);
    // The two visibility counters keep whatever value was set last, with no clamping, so a test
    // can check the exact balance of the code that raises and lowers them.
    int Map = 0;
    int Entities = 0;

    // Moves the origin as the map manager re-centres: the new origin is published, then the fix is set again.
    void MoveOrigin(const Mirrin::Location& origin)
    {
        // The field changes before the publication, so a subscriber that projects a position while
        // being notified already gets the new scene. The method feeds no fix by itself; the test
        // sends it afterwards.
        Origin = origin;
        Core::StaticCh<WorldOrigin>::Set(WorldOrigin{origin});
    }

    [[nodiscard]] int MapVisible() const override { return Map; }
    void SetMapVisible(int value) override { Map = value; }
    [[nodiscard]] int EntitiesVisible() const override { return Entities; }
    void SetEntitiesVisible(int value) override { Entities = value; }
    // The radii are constants and their setters do nothing, so a test cannot observe a change
    // through them.
    [[nodiscard]] float VisionRadius() const override { return 886; }
    void SetVisionRadius(float) override {}
    [[nodiscard]] float GameRadius() const override { return 500; }
    void SetGameRadius(float) override {}
    [[nodiscard]] Engine::Vector3 World2Scene(const Mirrin::Location& loc) const override
    {
        // The subtraction is done in double and only the small difference becomes float. A float
        // longitude near -74 has steps of about 0.6 m, which would blur the distances the tests
        // compare.
        const double east = (loc.LongitudeDeg - Origin.LongitudeDeg) * kMetresPerDegree * CosReference();
        const double north = (loc.LatitudeDeg - Origin.LatitudeDeg) * kMetresPerDegree;
        return Engine::Vector3{static_cast<float>(east), 0.0f, static_cast<float>(north)};
    }
    [[nodiscard]] Mirrin::Location Scene2World(const Engine::Vector3& pos) const override
    {
        // The result starts as a copy of the origin, so accuracy, timestamp and status are the
        // origin's. Height is ignored, as World2Scene always gives y = 0.
        Mirrin::Location loc = Origin;
        loc.LatitudeDeg += pos.z / kMetresPerDegree;
        loc.LongitudeDeg += pos.x / (kMetresPerDegree * CosReference());
        return loc;
    }
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind, std::shared_ptr<Engine::Material>) override {}
    void EntityUpdateRecord(const MapEntityRecord&, Mirrin::GameEventType) override {}
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override { return {}; }
    void SetMapEntitiesVisible(bool) override {}
    void SetRoadObserver(IMapRoadObserver*) override {}
    [[nodiscard]] MapTileCounts TileCounts() const override { return {}; }
    [[nodiscard]] bool KitFailed() const override { return false; }
};

// A built model: an object named after its player under the parent.
class FakeAvatarInstance final : public Ruvadi::Avatar::IAvatarInstance
{
public:
    // Takes a living object and keeps its life token next to the raw pointer. The instance does
    // not own the object: the runtime may destroy it first, for example along with its parent.
    FakeAvatarInstance(Engine::GameObject& mesh, std::string playerId, Ruvadi::Avatar::AvatarBuildInfo info)
        : m_mesh(&mesh), m_life(mesh.LifeToken()), m_playerId(std::move(playerId)), m_info(std::move(info))
    {
    }
    // The token is checked before the pointer is handed out, so after the object's end callers get
    // null and not a dangling pointer.
    [[nodiscard]] Engine::GameObject* Mesh() const override { return m_life.expired() ? nullptr : m_mesh; }
    [[nodiscard]] const std::string& PlayerId() const override { return m_playerId; }
    [[nodiscard]] const Ruvadi::Avatar::AvatarBuildInfo& BuildInfo() const override { return m_info; }
    // Empty until SetId is called; the manager below does not assign one.
    [[nodiscard]] const std::string& Id() const override { return m_meshId; }
    void SetId(std::string id) override { m_meshId = std::move(id); }
    // May be called again once the object is gone, as Mesh then gives null and nothing happens.
    // The player id and the build info stay readable afterwards.
    void Dispose() override
    {
        if (Engine::GameObject* mesh = Mesh())
            mesh->GetRuntime().Destroy(*mesh);
    }

private:
    Engine::GameObject* m_mesh;
    std::weak_ptr<const void> m_life;
    std::string m_playerId;
    std::string m_meshId;
    Ruvadi::Avatar::AvatarBuildInfo m_info;
};

// The avatar system: models made at once, assembled when the test says (or at once), updates recorded.
class FakeAvatarManager final : public Ruvadi::Avatar::IAvatarManager
{
public:
    explicit FakeAvatarManager(Engine::Runtime& runtime) : m_runtime(runtime) {}

    // Set to false to hold back assembly: InitInstanceAsync then returns an unfinished operation,
    // and the test can check the state in between before it calls AssemblePending.
    bool AssembleAtOnce = true;
    std::vector<std::pair<std::string, std::string>> Updates; // player id, the data's melee weapon
    // Keeps each instance alive for the whole test, including disposed ones, so the number of
    // models made can still be counted after some are gone.
    std::vector<std::shared_ptr<FakeAvatarInstance>> Made;
    std::vector<Engine::AsyncOperation> Pending;
    // Default-constructed until a test fills it in. GetPlayerAvatar returns it in either case, so
    // the case of no avatar data does not occur with this fake.
    Protos::Gmt::PlayerAvatar Player;

    std::shared_ptr<Ruvadi::Avatar::IAvatarInstance> CreateInstance(Engine::Transform* parent,
                                                                    const std::string& playerId,
                                                                    Ruvadi::Avatar::AvatarBuildInfo info) override
    {
        // The object's name carries the player id, which lets a test find a model in the scene.
        // With a null parent the model gets no avatar object above it.
        Engine::GameObject& mesh = m_runtime.CreateObject("model_" + playerId);
        mesh.GetTransform().SetParent(parent);
        auto made = std::make_shared<FakeAvatarInstance>(mesh, playerId, std::move(info));
        Made.push_back(made);
        return made;
    }
    [[nodiscard]] std::vector<std::shared_ptr<Ruvadi::Avatar::IAvatarInstance>>
    GetAvatarInstances(const std::string& playerId, State::FeatureState feature) const override
    {
        // Features are compared as bits: one shared bit is enough, and a feature of value zero
        // matches nothing. Disposed models stay in Made and are left out here because their mesh
        // is null.
        std::vector<std::shared_ptr<Ruvadi::Avatar::IAvatarInstance>> found;
        for (const auto& made : Made)
            if (made->PlayerId() == playerId && made->Mesh() != nullptr &&
                (static_cast<int>(made->BuildInfo().Feature) & static_cast<int>(feature)) != 0)
                found.push_back(made);
        return found;
    }
    [[nodiscard]] std::optional<Protos::Gmt::PlayerAvatar> GetPlayerAvatar() const override { return Player; }
    Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<Ruvadi::Avatar::IAvatarInstance>&,
                                             const Protos::Gmt::PlayerAvatar&, std::optional<int>) override
    {
        // The arguments are ignored, so neither the instance nor the avatar data is changed by an
        // assembly; only its completion matters.
        Engine::AsyncOperation ready;
        if (AssembleAtOnce)
            ready.Complete(nullptr);
        else
            Pending.push_back(ready);
        return ready;
    }
    Engine::AsyncOperation UpdateAvatarInstance(const std::string& instanceId,
                                                const Protos::Gmt::PlayerAvatar& data) override
    {
        // Only the id passed in and one field of the data are kept. That is enough to see which
        // update arrived and in what order, and the operation is already complete when the caller
        // gets it.
        Updates.emplace_back(instanceId, data.RefAvMeleeWeapon);
        Engine::AsyncOperation done;
        done.Complete(nullptr);
        return done;
    }
    void AssemblePending()
    {
        // The list is taken over before anything completes. A completion may request another
        // assembly, which appends to Pending and could otherwise invalidate the loop; such a
        // request waits for the next call.
        auto pending = std::move(Pending);
        for (auto& op : pending)
            op.Complete(nullptr);
    }

private:
    Engine::Runtime& m_runtime;
};

// The own player: only the id is asked for.
class OwnPlayer final : public State::IPlayerManager
{
public:
    // Reset it to model a player whose id is not known yet. Tests with the default can tell the
    // own player's avatar from others by the id "me".
    std::optional<std::string> Id = "me";

    [[nodiscard]] std::string PlayerAlias() const override { return "me"; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return 1; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return Id; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    [[nodiscard]] std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
};

// A hero template's assembler: a model object under the given parent.
class HeroAssembler final : public Engine::Component, public Ruvadi::Avatar::Mesh::IMeshAssembler
{
public:
    std::shared_ptr<Ruvadi::Avatar::Mesh::IMeshInstance>
    CreateInstance(const Ruvadi::Avatar::Mesh::AbstractMeshData& data, std::optional<int>) override
    {
        // Each call makes a new object, and nothing is cached. The name and player id are the
        // fixed "hero", so instances differ only by their mesh.
        Engine::GameObject& hero = GetRuntime().CreateObject("hero");
        hero.GetTransform().SetParent(data.Parent);
        return std::make_shared<FakeAvatarInstance>(hero, "hero", Ruvadi::Avatar::AvatarBuildInfo{});
    }
};

// The cutscene playback: records each play; the test ends it.
class RecordingPlayback final : public Cinematics::ICutscenePlayback
{
public:
    class Player final : public Cinematics::ICinematicPlayer
    {
    public:
        [[nodiscard]] std::string CutsceneId() const override { return Id; }
        // There is one slot: a second registration replaces the first, and the token is always 1.
        // Removal therefore clears the slot whatever token it is given.
        int AddOnPlayComplete(CompleteDelegate onComplete) override
        {
            OnPlayComplete = std::move(onComplete);
            return 1;
        }
        void RemoveOnPlayComplete(int /*token*/) override { OnPlayComplete = nullptr; }
        // Only records the fact. The completion delegate is neither called nor cleared.
        void Dispose() override { Disposed = true; }
        std::string Id;
        CompleteDelegate OnPlayComplete;
        bool Disposed = false;
    };
    // The cutscene is a plain pointer and valid only while its object lives. The root is a copy,
    // and the shared player stays available after the caller has let go of its own reference.
    struct Play
    {
        Cinematics::Cutscene* Cutscene = nullptr;
        Core::Geometry::Xform Root;
        std::shared_ptr<Player> Playing;
    };
    std::vector<Play> Plays;

    std::shared_ptr<Cinematics::ICinematicPlayer> Play(Cinematics::Cutscene& cutscene,
                                                       const Core::Geometry::Xform& root,
                                                       std::function<void()> onPlaybackStart) override
    {
        auto player = std::make_shared<Player>();
        // Recorded before the start callback runs, so a callback that looks at Plays already finds
        // its own entry.
        Plays.push_back({&cutscene, root, player});
        // The callback runs before this function returns, which means the caller does not hold the
        // player yet when it is called.
        if (onPlaybackStart)
            onPlaybackStart();
        return player;
    }
    void Finish(std::size_t index)
    {
        // An index that was never played throws. The reference is to the player itself and not to
        // the vector's element, so a delegate that starts another play may let Plays grow without
        // harm to it.
        auto& player = *Plays.at(index).Playing;
        if (player.OnPlayComplete)
            player.OnPlayComplete(player);
    }
};

// The animation library's components as the avatar tests see them: a walk carries the moved object evenly from
// where it stands to the target over the clip's length (no clip root motion), then ends.
class WalkingAnimationComponents final : public Animation::IAnimationComponents
{
public:
    // Has no behaviour; it only gives AddSimpleAnimation a component to return.
    class Posed final : public Engine::Component
    {
    };
    class Walk final : public Engine::Component
    {
    public:
        // Starts from wherever the moved object stands now. Beginning again during a walk replaces
        // it, and the end callback of the replaced walk is not called. The moved transform must
        // outlive the walk, as only its address is kept.
        void Begin(float lengthSeconds, Engine::Transform& moved, const Core::Geometry::Xform& target,
                   std::function<void()> onEnd)
        {
            m_length = lengthSeconds;
            m_moved = &moved;
            m_from = moved.Position();
            m_target = target;
            m_elapsed = 0.0f;
            m_onEnd = std::move(onEnd);
        }

    protected:
        void Update() override
        {
            // A null pointer means that no walk is running.
            if (m_moved == nullptr)
                return;
            m_elapsed += GetRuntime().DeltaTime();
            // A length of zero, as for a missing clip, finishes at the first update instead of
            // dividing by zero. With a length of 2 s, frames of 0.1 s move t by 0.05 each, and the
            // clamp keeps a late frame from overshooting the target.
            const float t = m_length > 0.0f ? std::min(m_elapsed / m_length, 1.0f) : 1.0f;
            // Only the position is interpolated; the target's rotation applies in full from the
            // first frame on.
            m_moved->SetPositionAndRotation(m_from + (m_target.Position - m_from) * t, m_target.Rotation);
            if (t < 1.0f)
                return;
            // The walk is marked as finished and its callback moved out before the call, so that
            // the callback can begin the next walk on this component without having it wiped
            // afterwards.
            m_moved = nullptr;
            if (auto end = std::move(m_onEnd))
                end();
        }

    private:
        float m_length = 0.0f;
        Engine::Transform* m_moved = nullptr;
        Engine::Vector3 m_from;
        Core::Geometry::Xform m_target;
        float m_elapsed = 0.0f;
        std::function<void()> m_onEnd;
    };

    Engine::Component& AddSimpleAnimation(Engine::GameObject& object) const override { return Find<Posed>(object); }
    Engine::Component& AddScaledRootMotion(Engine::GameObject& object) const override { return Find<Walk>(object); }
    void PlayWithScalingRootMotion(Engine::GameObject& object, std::shared_ptr<const Engine::AnimationClip> clip,
                                   float /*blendDuration*/, const Core::Geometry::Xform& target,
                                   Engine::Transform* moved, std::function<void()> onEnd) const override
    {
        // Without a clip the walk has zero length, and without a separate transform the animated
        // object itself is moved. The callback still comes from an update and not from within this
        // call.
        Find<Walk>(object).Begin(clip != nullptr ? clip->Length() : 0.0f,
                                 moved != nullptr ? *moved : object.GetTransform(), target, std::move(onEnd));
    }

private:
    template <typename C> static C& Find(Engine::GameObject& object)
    {
        // Returns the component already present, so asking twice for the same object does not
        // stack two walks that would both move it.
        if (C* found = object.GetComponent<C>())
            return *found;
        return object.AddComponent<C>();
    }
};

// The effects library's dissolve as the avatar tests see it: the dissolve amount runs evenly (with the settings'
// curve) from the beginning to the end of the transition over its length on game time, then the callback runs.
class FadingVisibility final : public Animation::CharacterTransformVisibility
{
public:
    class Maker final : public Animation::ICharacterTransformVisibilityFactory
    {
    public:
        Animation::CharacterTransformVisibility& GetOrAdd(Engine::GameObject& object) const override
        {
            // The search is for the base type, so a visibility component of another kind already
            // on the object is used as it is.
            if (auto* found = object.GetComponent<Animation::CharacterTransformVisibility>())
                return *found;
            return object.AddComponent<FadingVisibility>();
        }
    };

    [[nodiscard]] std::vector<Engine::AsyncOperation> InitializeLoadingTasks() override
    {
        // Loading is over at once, so code that waits for these tasks goes on without a delay.
        Engine::AsyncOperation ready;
        ready.Complete(nullptr);
        return {ready};
    }
    // The amount is a dissolve: 0 is fully visible and 1 fully dissolved. Both forced states end a
    // running transition and drop its callback without calling it.
    void DoForceVisible() override { Stop(0.0f); }
    void DoForceInvisible() override { Stop(1.0f); }
    [[nodiscard]] float TransformPct() const override { return m_pct; }
    [[nodiscard]] bool IsTransforming() const override { return m_running; }

protected:
    void Transform(std::function<void()> onDidFinishTransform,
                   const CharacterTransformVisibilitySettings* settings) override
    {
        // Null settings keep those of the previous transition, or the defaults if there was none.
        if (settings != nullptr)
            m_settings = *settings;
        // A transition started during another replaces it, and the earlier callback is then lost.
        m_onDone = std::move(onDidFinishTransform);
        m_elapsed = 0.0f;
        m_running = true;
        // Applies the beginning amount in the same frame, so the old one is not shown until the
        // next update. With a transition length of zero this step already finishes, and the
        // callback runs before Transform returns.
        Step(0.0f);
    }
    void Update() override
    {
        if (m_running)
            Step(GetRuntime().DeltaTime());
    }

private:
    void Step(float deltaTime)
    {
        m_elapsed += deltaTime;
        const float length = m_settings.transitionLength;
        // The clamp holds the last step at exactly 1, and a length of zero counts as finished.
        const float t = length > 0.0f ? std::clamp(m_elapsed / length, 0.0f, 1.0f) : 1.0f;
        const bool invisible = m_settings.visibilityTransition == VisibilityTransition::BecomeInvisible;
        const float eased =
            (invisible ? m_settings.transformBecomeInvisibleCurve : m_settings.transformBecomeVisibleCurve).Evaluate(t);
        const float from = m_settings.BeginningVisibility();
        // Runs from the beginning amount to the end one in either direction: from 1 to 0, an eased
        // value of 0.25 gives 0.75.
        m_pct = from + (m_settings.EndVisibility() - from) * eased;
        if (t >= 1.0f)
        {
            // Cleared before the callback, so that IsTransforming is already false inside it and a
            // new transition started there is not switched off on return.
            m_running = false;
            if (auto done = std::move(m_onDone))
                done();
        }
    }
    void Stop(float pct)
    {
        m_running = false;
        m_onDone = nullptr;
        m_pct = pct;
    }

    CharacterTransformVisibilitySettings m_settings;
    std::function<void()> m_onDone;
    float m_elapsed = 0.0f;
    float m_pct = 0.0f;
    bool m_running = false;
};

// A runtime on a manual clock with the map installed and the origin published; one frame has run, so the next
// one has a frame time.
class AvatarWorld
{
public:
    // By now the members have put the map into the locator, so whatever reacts to the published
    // origin can already project with it.
    AvatarWorld()
    {
        Core::StaticCh<WorldOrigin>::Set(WorldOrigin{Map->Origin});
        m_runtime.Tick();
    }
    AvatarWorld(const AvatarWorld&) = delete;
    AvatarWorld& operator=(const AvatarWorld&) = delete;
    // The channel is static and outlives the world; without the clearing, the next test would
    // begin with this world's origin. It is cleared while the runtime and its objects still exist.
    ~AvatarWorld() { Core::StaticCh<WorldOrigin>::Clear(); }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // Frames of frameS seconds until seconds have passed.
    void Run(double seconds, double frameS = 0.1)
    {
        // The margin absorbs rounding: ten additions of 0.1 give slightly less than 1, which would
        // otherwise add an eleventh frame. A time that is no multiple of the frame is rounded up,
        // so Run(0.25) passes 0.3 s.
        for (double done = 0; done < seconds - 1e-9; done += frameS)
        {
            // The clock moves before the tick, so the frame sees this step as its frame time.
            m_clock->Advance(frameS);
            m_runtime.Tick();
        }
    }
    // Moves the clock without a frame (a fix that comes later in the same frame).
    void Wait(double seconds) { m_clock->Advance(seconds); }

    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] Engine::ManualClock& Clock() { return *m_clock; }

    // Declared ahead of the swap, whose initialiser uses it. The order of these members matters:
    // the runtime comes last and is destroyed first, while the map is still in the locator and the
    // clock still exists.
    std::shared_ptr<OriginMap> Map = std::make_shared<OriginMap>();

private:
    Core::Singleton<IMapManager>::Restore m_mapSwap = Core::Singleton<IMapManager>::Temp(Map);
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
};

// The avatar systems' world: the engine and the avatar system in the locator, the map avatar template, hero
// templates and the transition cinematic as content, the own player "me" and a recording cutscene playback.
class AvatarSystemsWorld : public AvatarWorld
{
public:
    AvatarSystemsWorld()
    {
        // The base class is complete here, so its runtime can take content. The template's builder
        // runs each time an avatar is made from it, and it adds the entity last, when the
        // locomotor and the navigation are already on the object.
        auto& content = Runtime().Content();
        content.Register(Ruvadi::Avatar::AvatarHelper::kMapAvatarAddress,
                         std::make_shared<Engine::ObjectTemplate>(
                             "MapAvatarEntity",
                             [](Engine::Runtime& runtime) -> Engine::GameObject&
                             {
                                 Engine::GameObject& avatar = runtime.CreateObject("MapAvatarEntity");
                                 avatar.AddComponent<AvatarLocomotor>();
                                 avatar.AddComponent<Animation::AnimatedNavigation>();
                                 avatar.AddComponent<AvatarMapEntity>();
                                 return avatar;
                             }));
    }

    void AddHero(const std::string& address)
    {
        // The address is captured by value because the builder runs later, when the caller's
        // string may be gone. It also names the object, so tests can tell heroes apart.
        Runtime().Content().Register(address,
                                     [address](Engine::Runtime& runtime) -> Engine::GameObject&
                                     {
                                         Engine::GameObject& hero = runtime.CreateObject(address);
                                         hero.AddComponent<HeroAssembler>();
                                         return hero;
                                     });
    }
    void AddTransitionCinematic()
    {
        // Registered on request only, so a test can also run without this content.
        Runtime().Content().Register("cine_MapTransitionCine",
                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                     {
                                         Engine::GameObject& cine = runtime.CreateObject("cine_MapTransitionCine");
                                         cine.AddComponent<Cinematics::Cutscene>();
                                         return cine;
                                     });
    }

    // Built on the base class's runtime, which exists before these members and is destroyed after
    // them. The fakes are shared with the locator, so a test can keep using them directly.
    std::shared_ptr<FakeAvatarManager> Avatars = std::make_shared<FakeAvatarManager>(Runtime());
    std::shared_ptr<OwnPlayer> Player = std::make_shared<OwnPlayer>();
    std::shared_ptr<RecordingPlayback> Playback = std::make_shared<RecordingPlayback>();

private:
    // The swaps stand after the fakes they install, so they are undone first, in reverse order.
    // The base class goes last, which keeps the runtime valid until the locator no longer refers
    // to it.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime());
    Core::Singleton<Animation::IAnimationComponents>::Restore m_animationSwap =
        Core::Singleton<Animation::IAnimationComponents>::Temp(std::make_shared<WalkingAnimationComponents>());
    Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Restore m_dissolveSwap =
        Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Temp(
            std::make_shared<FadingVisibility::Maker>());
    Core::Singleton<Ruvadi::Avatar::IAvatarManager>::Restore m_avatarsSwap =
        Core::Singleton<Ruvadi::Avatar::IAvatarManager>::Temp(Avatars);
    Core::Singleton<State::IPlayerManager>::Restore m_playerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    Core::Singleton<Cinematics::ICutscenePlayback>::Restore m_playbackSwap =
        Core::Singleton<Cinematics::ICutscenePlayback>::Temp(Playback);
    // The helper is the avatar module's own class and not a fake, so what these tests see includes
    // its behaviour.
    Core::Singleton<Ruvadi::Avatar::IAvatarHelper>::Restore m_helperSwap =
        Core::Singleton<Ruvadi::Avatar::IAvatarHelper>::Temp(std::make_shared<Ruvadi::Avatar::AvatarHelper>());
};

} // namespace Ruvadi::Map::Avatar::Testing
