/*
 * Builds a player's avatar from a cloned base body and keeps its part sets, weapons, colours and
 * blend weights in line with the current look. NewInstance makes the object, an init call prepares
 * the skeleton, and UpdateAvatar changes the look. The asynchronous form stages one look at a time
 * and loops through PartUpdate until nothing is staged, while the immediate form works from
 * objects already loaded. Callbacks hold m_life weakly to learn whether the instance still exists.
 * A finished model can be marked for a bake, whose result arrives through SetToOptimized and is
 * hidden again by the next update.
 */
#include "avatar/AvatarInstance.h"

#include "animation/events/AnimEventHandler.h"
#include "animation/events/PropHolder.h"
#include "avatar/AbstractMeshMask.h"
#include "avatar/AvatarPartMeshMask.h"
#include "avatar/BodyPart.h"
#include "avatar/BodyPartRegionSet.h"
#include "avatar/BodyRegion.h"
#include "avatar/IAvatarSettings.h"
#include "avatar/OptionalAccessory.h"
#include "avatar/Part.h"
#include "avatar/PartSet.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "state/rules/FeatureStateHelper.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Ruvadi::Avatar
{

namespace
{

using Protos::Gmt::PlayerAvatar_WeaponDisplayPreference;

// The error text handed to whoever still waits on an update when the instance goes away.
constexpr const char* kDestroyedError = "The avatar instance was destroyed during its update.";

// The texture properties of a baked material that the instance destroys with it.
constexpr std::string_view kBakedTextures[] = {"_MainTex", "_MROMap", "_EmissionMap"};

// Reads the owner object, so it may be called only while the instance still has one; ToString
// checks this first.
std::string InstanceText(const AvatarInstance& instance)
{
    return std::to_string(instance.Owner().InstanceId());
}

} // namespace

// One run of the update loop: what every caller of UpdateAvatar during the run waits for.
struct AvatarInstance::Update
{
    // The run is held by shared pointer, so a callback can still complete this operation after the
    // instance is gone.
    Engine::AsyncOperation Done;
};

Core::LogGroup& AvatarInstance::Log()
{
    static Core::LogGroup& s_log = Core::LogGroup::Create("avatar2.instance", Core::LogLevel::Error);
    return s_log;
}

// Makes a bare avatar under the parent, or returns null when there is no base body to clone. No
// look is applied here; one of the init calls has to follow. The returned component belongs to the
// cloned object, which Dispose destroys.
AvatarInstance* AvatarInstance::NewInstance(Engine::Transform* parent, const std::string& playerId,
                                            AvatarBuildInfo buildInfo)
{
    const auto* settings = Core::Singleton<IAvatarSettings>::Get(); // none: logged below
    Engine::GameObject* baseMesh = settings != nullptr ? settings->DefaultBaseMesh() : nullptr;
    auto* runtime = baseMesh != nullptr ? &baseMesh->GetRuntime() : nullptr;
    if (runtime == nullptr)
    {
        Log().Error("No avatar settings with a base body: cannot make the avatar of {0}", playerId);
        return nullptr;
    }
    Engine::GameObject& copy = Engine::ObjectCloner::Clone(*runtime, *baseMesh, parent);
    // The position and rotation come from the base body, so the avatar stands relative to its new
    // parent as the base body is set up.
    copy.GetTransform().LocalPosition = baseMesh->GetTransform().LocalPosition;
    copy.GetTransform().LocalRotation = baseMesh->GetTransform().LocalRotation;
    copy.SetName(std::string("[") + playerId + " - avatar instance]");
    copy.SetActive(true);
    // A holder that came with the clone is reused, so the object does not end up with two.
    auto* holder = copy.GetComponent<Animation::Events::PropHolder>();
    if (holder == nullptr)
        holder = &copy.AddComponent<Animation::Events::PropHolder>();
    holder->SetInstanceData(copy.GetTransform());
    auto& instance = copy.AddComponent<AvatarInstance>();
    // The fields are filled after AddComponent returns, so code that runs while the component is
    // being added cannot rely on them.
    instance._baseMeshInstanceObject = &copy;
    instance._playerId = playerId;
    instance._propHolder = holder;
    instance._buildInfo = std::move(buildInfo);
    return &instance;
}

Engine::GameObject* AvatarInstance::Mesh() const
{
    return IsDestroyed() ? nullptr : &Owner();
}

// Destroys the whole object and not just this component; the held sets are released in OnDestroy.
// A call after destruction does nothing.
void AvatarInstance::Dispose()
{
    if (!IsDestroyed() && !Owner().IsDestroyed())
        GetRuntime().Destroy(Owner());
}

std::string AvatarInstance::ToString() const
{
    std::string text;
    if (!IsDestroyed())
        text += InstanceText(*this) + " - ";
    if (!_playerId.empty())
        text += _playerId + "\n";
    text += "Parts: ";
    for (std::size_t i = 0; i < _partSets.size(); ++i)
    {
        if (i > 0)
            text += ", ";
        text += _partSets[i]->Id();
    }
    return text;
}

// The base body is loaded as one set, and its first part stands for the body whose regions are
// hidden. Null means that the base body is not there, so callers have to check.
Part* AvatarInstance::BaseMeshPart() const
{
    if (_baseMeshPartSet == nullptr)
        return nullptr;
    const auto* parts = _baseMeshPartSet->Parts();
    return parts != nullptr && !parts->empty() ? parts->front().get() : nullptr;
}

Engine::Animator* AvatarInstance::Animator() const
{
    return IsDestroyed() ? nullptr : Owner().GetComponent<Engine::Animator>();
}

// ---- preparing ----

void AvatarInstance::Prepare()
{
    // The flag is set before the work, so preparation runs once even if it fails; a failure stays
    // recorded in m_failed.
    if (m_prepared)
        return;
    m_prepared = true;
    Engine::GameObject& object = Owner();
    _attachProvider = nullptr;
    // The provider is found by its interface, whichever component implements it, and the first one
    // wins.
    for (const auto& component : object.Components())
        if (auto* provider = dynamic_cast<Avatar::Mesh::IAttachPointProvider*>(component.get()))
        {
            _attachProvider = provider;
            break;
        }
    if (_attachProvider == nullptr)
        Log().Error("Avatar skeleton has no attach point provider");

    _root = nullptr;
    // Looks at the direct children alone and needs the exact name; a "Root" deeper in the
    // hierarchy is not found.
    for (Engine::Transform* child : object.GetTransform().Children())
        if (child->Owner().Name() == "Root")
        {
            _root = child;
            break;
        }
    if (_root == nullptr)
    {
        Log().Error("Avatar skeleton has no Root");
        // From here on the instance still accepts looks, but it hides no base regions, applies no
        // colours or weights and does not report itself ready for a bake.
        m_failed = true;
    }
    else
    {
        // The base body's own part objects, as one part set loaded at once.
        std::vector<Engine::GameObject*> baseParts;
        // Parts switched off in the body are left out; a model made under a hidden parent still has its body.
        for (BodyPart* part : object.GetComponentsInChildren<BodyPart>(Engine::IncludeInactive::Yes))
        {
            // A part counts as on when it and its ancestors below the avatar object are switched
            // on. The walk stops at the avatar object, so the state of the avatar or of what it
            // hangs under has no influence.
            bool on = true;
            for (const Engine::Transform* at = &part->Owner().GetTransform();
                 on && at != nullptr && at != &object.GetTransform(); at = at->Parent())
                on = at->Owner().ActiveSelf();
            if (on)
                baseParts.push_back(&part->Owner());
        }
        _baseMeshPartSet = std::make_unique<PartSet>(*this);
        if (!_baseMeshPartSet->LoadAndInstantiateSync(baseParts))
        {
            Log().Error("{0} - {1}: the base body could not be loaded; the avatar shows no parts", InstanceText(*this),
                        _playerId);
            // The set is released but the pointer stays, which is why later steps test m_failed as
            // well as null.
            _baseMeshPartSet->Release();
            m_failed = true;
        }

        // Records the local poses of the active joints from Root downwards, which
        // CreateOptimizationJob later hands over as the T-pose. An inactive joint is left out
        // together with everything below it.
        _tPoseJoints.clear();
        std::vector<Engine::Transform*> pending{_root};
        while (!pending.empty())
        {
            Engine::Transform* joint = pending.back();
            pending.pop_back();
            if (!joint->Owner().ActiveInHierarchy())
                continue;
            _tPoseJoints[joint] = TransformPose{joint->LocalPosition, joint->LocalRotation, joint->LocalScale};
            for (Engine::Transform* child : joint->Children())
                pending.push_back(child);
        }
    }
    // Adds the handler only if the body did not bring one, so events are not handled twice.
    if (object.GetComponent<Animation::Events::AnimEventHandler>() == nullptr)
        object.AddComponent<Animation::Events::AnimEventHandler>();
}

void AvatarInstance::SetLayer(const std::string& layerOverride)
{
    Engine::GameObject& object = Owner();
    // Without an override the default layer goes on the avatar's own object alone, and the
    // children keep theirs. A named layer is put on the whole hierarchy below.
    if (layerOverride.empty())
    {
        object.SetLayer(std::string_view(kDefaultLayer));
        return;
    }
    const int layer = Engine::LayerMask::NameToLayer(layerOverride);
    std::vector<Engine::GameObject*> pending{&object};
    while (!pending.empty())
    {
        Engine::GameObject* next = pending.back();
        pending.pop_back();
        next->SetLayer(layer);
        for (Engine::Transform* child : next->GetTransform().Children())
            pending.push_back(&child->Owner());
    }
}

// ---- the asynchronous update ----

Engine::AsyncOperation AvatarInstance::InitAsync(const PlayerAvatar& data, const std::string& layerOverride)
{
    Log().Debug("{0} - {1}: init", InstanceText(*this), _playerId);
    // Preparation comes first because the update builds on the skeleton and the base body.
    Prepare();
    Engine::AsyncOperation result;
    UpdateAvatar(data).OnCompleted(
        [this, result, layerOverride, life = std::weak_ptr<int>(m_life)](const Engine::AsyncOperation& done)
        {
            // OnDestroy expires this token before it completes the update, so this test has to
            // come before the instance is touched.
            if (life.expired())
            {
                result.Complete(nullptr, kDestroyedError);
                return;
            }
            // The layer is set after the update so that newly made part objects receive it too.
            // This also happens when the update failed, and the error is passed on afterwards.
            SetLayer(layerOverride);
            result.Complete(nullptr, done.Error());
        });
    return result;
}

// Staging overwrites a look that is still waiting. If B and then C arrive while A is loading, B is
// dropped and C is built after A. All three callers share one operation, which completes when the
// run ends.
Engine::AsyncOperation AvatarInstance::UpdateAvatar(const PlayerAvatar& data)
{
    Log().Debug("{0} - {1}: update avatar", InstanceText(*this), _playerId);
    _stagedData = data;
    if (!_updatePartsTaskRunning)
        StartUpdateLoop();
    // If the run finished inside StartUpdateLoop, this still refers to it, and the caller receives
    // an operation that is already complete.
    return _updatePartsTask->Done;
}

void AvatarInstance::StartUpdateLoop()
{
    auto run = std::make_shared<Update>();
    _updatePartsTask = run;
    // The flag has to be set before the first look runs. That look can finish within the call, and
    // EndUpdateLoop then clears the flag; setting it afterwards would leave it stuck and block
    // later updates.
    _updatePartsTaskRunning = true;
    Log().Debug("Update parts task running.");
    RunNextLook(run);
}

// One turn of the loop: it takes the staged look, applies it and is called again when that is
// done. A look staged in the meantime is picked up by the next turn, and an empty stage ends the
// run.
void AvatarInstance::RunNextLook(const std::shared_ptr<Update>& run)
{
    try
    {
        if (!_stagedData)
        {
            // The bake is prepared only when no look is left, so no work goes into a look that is
            // about to be replaced.
            if (_buildInfo.Optimize)
                HandleOptimize();
            EndUpdateLoop(run, {});
            return;
        }
        // The look is copied out and the stage is cleared before the work starts. Clearing it
        // later would wipe out a newer look that arrived meanwhile.
        auto look = std::make_shared<PlayerAvatar>(*_stagedData);
        _stagedData.reset();
        PartUpdate(look,
                   [this, run, life = std::weak_ptr<int>(m_life)](const std::string& error)
                   {
                       if (life.expired())
                       {
                           run->Done.Complete(nullptr, kDestroyedError);
                           return;
                       }
                       // An error ends the run at once, even if another look is staged;
                       // EndUpdateLoop drops that one as well.
                       if (!error.empty())
                           EndUpdateLoop(run, error);
                       else
                           RunNextLook(run);
                   });
    }
    catch (const std::exception& e)
    {
        EndUpdateLoop(run, e.what());
    }
}

void AvatarInstance::EndUpdateLoop(const std::shared_ptr<Update>& run, const std::string& error)
{
    // Every way out clears the flag: a failed run reaches its own callers, and the next look starts a new run.
    _updatePartsTaskRunning = false;
    if (!error.empty())
    {
        Log().Error("{0} - {1}: the avatar update failed: {2}", InstanceText(*this), _playerId, error);
        _stagedData.reset(); // its callers are told of the failure with this run
    }
    Log().Debug("Finished update parts task.");
    // The completion comes last because a waiting callback may stage a new look at once. With the
    // flag already clear, that look starts a run of its own.
    run->Done.Complete(nullptr, error);
}

void AvatarInstance::LoadPartSet(const std::string& id, std::function<void(std::unique_ptr<PartSet>, std::string)> then)
{
    Log().Debug("Load and instantiate part async {0}", id);
    if (id.empty())
    {
        // An empty id hands over neither a set nor an error, so the caller goes on without this
        // part and the update does not fail.
        Log().Error("Cannot load part becuase Id is null or empty.");
        then(nullptr, {});
        return;
    }
    // std::function needs copyable captures and a unique_ptr is not copyable, so the set travels
    // inside a shared holder.
    auto holder = std::make_shared<std::unique_ptr<PartSet>>(std::make_unique<PartSet>(*this));
    PartSet* set = holder->get();
    set->LoadAndInstantiateAsync(id).OnCompleted(
        [holder, then = std::move(then)](const PartSet::Load& done)
        {
            // Ownership leaves the holder here and goes to the callback, which has to store the
            // set or release it.
            std::unique_ptr<PartSet> loaded = std::move(*holder);
            // A load without a result may still have made something, so the set is released before
            // null is passed on with the error.
            if (done.Result() == nullptr)
            {
                loaded->Release();
                loaded.reset();
            }
            then(std::move(loaded), done.Error());
        });
}

// What one part update holds while its loads run: the sets it will drop and the sets being loaded, released by
// whoever finds the instance gone.
struct AvatarInstance::PartUpdateState
{
    std::shared_ptr<PlayerAvatar> Look;
    // These sets return to the instance if the update fails, so they must not be released before
    // the new ones are in place.
    std::vector<std::unique_ptr<PartSet>> Dropped;
    std::vector<std::unique_ptr<PartSet>> Loaded; // by id position
    // Counts what is still open; whoever brings it to zero continues the update.
    std::size_t Pending = 0;
    // Keeps the first error that a load reports.
    std::string Error;
    std::function<void(const std::string&)> Then;

    // For the case where the instance is gone and no longer owns these sets. Entries are null
    // where a load failed or had an empty id.
    void ReleaseAll()
    {
        for (auto& set : Loaded)
            if (set != nullptr)
                set->Release();
        Loaded.clear();
        for (auto& set : Dropped)
            if (set != nullptr)
                set->Release();
        Dropped.clear();
    }
};

// Compares the wanted ids with the worn sets, loads what is missing and sets aside what is no
// longer wanted. Sets found in both stay as they are. When the last load has joined,
// ContinuePartUpdate takes over, or the sets held in the state are put back.
void AvatarInstance::PartUpdate(const std::shared_ptr<PlayerAvatar>& look, std::function<void(const std::string&)> then)
{
    Log().Debug("Update avatar parts: {0}", ToString());
    // While parts are changing, a bake must not pick up the model; HandleOptimize sets the flag
    // again at the end of the run.
    _isReadyToBeOptimized = false;

    auto state = std::make_shared<PartUpdateState>();
    state->Look = look;
    state->Then = std::move(then);
    const auto& wanted = look->BodyPart;
    std::vector<std::string> toLoad;
    for (const std::string& id : wanted)
    {
        // Ids are compared as exact text, so the two forms of one collectable would count as two
        // parts here. AvatarHelper::LookId brings ids into one form before they enter a look.
        const bool held = std::any_of(_partSets.begin(), _partSets.end(),
                                      [&id](const std::unique_ptr<PartSet>& set) { return set->Id() == id; });
        if (!held)
            toLoad.push_back(id);
    }
    // The sets to drop leave the list now but stay visible until the new ones are in place.
    for (auto it = _partSets.begin(); it != _partSets.end();)
    {
        if (std::find(wanted.begin(), wanted.end(), (*it)->Id()) == wanted.end())
        {
            state->Dropped.push_back(std::move(*it));
            it = _partSets.erase(it);
        }
        else
            ++it;
    }
    PrepareUpdate();

    // Each load writes to the slot of its own id, so the order of the new parts follows the look
    // and not the order in which loads finish.
    state->Loaded.resize(toLoad.size());
    state->Pending = toLoad.size() + 1; // one more for this call, so that loads that finish at once join at the end
    auto join = [this, state, life = std::weak_ptr<int>(m_life)]
    {
        // With two parts to load the count starts at 3: each load takes one off and the call at
        // the end of PartUpdate takes the third. If both loads finish at once, that last call is
        // the one that continues.
        if (--state->Pending > 0)
            return;
        if (life.expired())
        {
            state->ReleaseAll();
            state->Then(kDestroyedError);
            return;
        }
        try
        {
            // A load error is thrown so that it takes the same way back as an exception from the
            // steps below.
            if (!state->Error.empty())
                throw std::runtime_error(state->Error);
            ContinuePartUpdate(state);
        }
        catch (const std::exception& e)
        {
            // Back to how it was: the new sets go, the dropped ones return.
            for (auto& set : state->Loaded)
                if (set != nullptr)
                    set->Release();
            state->Loaded.clear();
            for (auto& set : state->Dropped)
                _partSets.push_back(std::move(set));
            state->Dropped.clear();
            state->Then(e.what());
        }
    };
    for (std::size_t i = 0; i < toLoad.size(); ++i)
        LoadPartSet(toLoad[i],
                    [state, i, join](std::unique_ptr<PartSet> set, std::string error)
                    {
                        state->Loaded[i] = std::move(set);
                        if (!error.empty() && state->Error.empty())
                            state->Error = std::move(error);
                        join();
                    });
    join();
}

// Brings the separate part meshes back and hides the baked objects that replaced them, so that the
// change happens on real parts. The baked objects are kept until ClearOptimized destroys them.
void AvatarInstance::PrepareUpdate()
{
    for (auto& set : _partSets)
        set->SetMeshActive(true);
    for (Engine::GameObject* baked : _optimizedGOs)
        if (baked != nullptr && !baked->IsDestroyed())
            baked->SetActive(false);
}

// The second half of a part update. New sets join the list first because accessories, regions,
// colours and weights are worked out from the sets in it. The weapons follow one after the other,
// and the callback is called when the ranged one is settled or at the first failure.
void AvatarInstance::ContinuePartUpdate(const std::shared_ptr<PartUpdateState>& state)
{
    for (auto& set : state->Loaded)
        if (set != nullptr)
            _partSets.push_back(std::move(set));
    state->Loaded.clear();
    UpdateOptionalAccessories();
    HideBaseRegions();
    // The old sets go only now, when the new ones are in the list and the body regions are already
    // hidden, so the avatar shows no gap.
    for (auto& set : state->Dropped)
        set->Release();
    state->Dropped.clear();
    const PlayerAvatar& look = *state->Look;
    ApplyColors(look.MaterialColor, look.CollectableColor);
    ApplyBlendWeights(look.BlendWeight);

    UpdateWeapon(_meleeWeapon, look.RefAvMeleeWeapon,
                 [this, state, life = std::weak_ptr<int>(m_life)](std::unique_ptr<PartSet> melee, std::string error)
                 {
                     if (life.expired())
                     {
                         // With the instance gone nobody else owns this set, so it is released
                         // here before the error is passed on.
                         if (melee != nullptr)
                             melee->Release();
                         state->Then(kDestroyedError);
                         return;
                     }
                     // UpdateWeapon may have moved the current weapon out of the slot, so its
                     // result has to be stored even when it is the same set.
                     _meleeWeapon = std::move(melee);
                     if (!error.empty())
                     {
                         state->Then(error);
                         return;
                     }
                     UpdateWeapon(_rangedWeapon, state->Look->RefAvRangedWeapon,
                                  [this, state, life](std::unique_ptr<PartSet> ranged, std::string rangedError)
                                  {
                                      if (life.expired())
                                      {
                                          if (ranged != nullptr)
                                              ranged->Release();
                                          state->Then(kDestroyedError);
                                          return;
                                      }
                                      _rangedWeapon = std::move(ranged);
                                      if (rangedError.empty())
                                      {
                                          try
                                          {
                                              // This runs inside a load callback. An exception
                                              // that escaped here would skip the final callback
                                              // and leave the run open, so it is turned into an
                                              // error text.
                                              UpdateWeaponVisibility(state->Look.get());
                                          }
                                          catch (const std::exception& e)
                                          {
                                              rangedError = e.what();
                                          }
                                      }
                                      state->Then(rangedError);
                                  });
                 });
}

// Settles one weapon slot and hands the set it should hold to the callback. An empty id clears the
// slot, the id already held returns the same set, and another id is loaded.
void AvatarInstance::UpdateWeapon(std::unique_ptr<PartSet>& current, const std::string& id,
                                  std::function<void(std::unique_ptr<PartSet>, std::string)> then)
{
    if (current != nullptr && id.empty())
    {
        current->Release();
        current.reset();
        then(nullptr, {});
        return;
    }
    if (current == nullptr && id.empty())
    {
        then(nullptr, {});
        return;
    }
    if (current != nullptr && current->Id() == id)
    {
        // The set is moved out of the slot and comes back through the callback, so the caller has
        // to store it again.
        then(std::move(current), {});
        return;
    }
    // A new weapon loads first; the current one goes once the new one is there.
    LoadPartSet(id,
                [life = std::weak_ptr<int>(m_life), &current, then = std::move(then)](std::unique_ptr<PartSet> loaded,
                                                                                      std::string error)
                {
                    // The slot is a member of the instance held by reference, so the life test
                    // must come before it is read.
                    if (!life.expired() && current != nullptr)
                    {
                        current->Release();
                        current.reset();
                    }
                    then(std::move(loaded), std::move(error));
                });
}

// ---- weapons ----

void AvatarInstance::UpdateWeaponVisibility(const PlayerAvatar* look)
{
    // Get: the avatar sample builds looks without the avatar system; they then show no weapon.
    auto* manager = Core::Singleton<IAvatarManager>::Get();
    const Protos::Gmt::AvatarConfigValuesProto* config = manager != nullptr ? manager->ConfigValues() : nullptr;
    // Without a config, or for a model that belongs to no feature, the table is skipped and both
    // weapons are hidden.
    if (config != nullptr && _buildInfo.Feature != State::FeatureState::None)
        for (const auto& entry : config->ScreenWeaponDisplaySettings)
        {
            // The first entry whose screen maps to this model's feature decides; later ones are
            // not considered.
            if (State::Rules::FeatureStateHelper::GetFeatureStateBasedOnScreen(entry.ScreenName) != _buildInfo.Feature)
                continue;
            using Setting = Protos::Gmt::ScreenWeaponDisplaySettings_DisplaySetting;
            // MANUAL takes the preference set from outside, and PLAYER_PREFERENCE takes the one in
            // the look. When no look is passed, as from the immediate update, a preference setting
            // shows no weapon.
            if (entry.DisplaySetting == Setting::MANUAL)
                SetWeaponVisibility(_manualDisplayPreference);
            else if (entry.DisplaySetting == Setting::PLAYER_PREFERENCE && look != nullptr)
                SetWeaponVisibility(look->WeaponDisplayPreference);
            else
                SetWeaponVisibility(WeaponDisplayPreference::NONE);
            return;
        }
    SetWeaponVisibility(WeaponDisplayPreference::NONE);
}

// The preference is stored first and then takes effect at once, provided the config sets this
// feature to MANUAL. It also stays in force for later updates.
void AvatarInstance::SetManualWeaponDisplayPreference(WeaponDisplayPreference preference)
{
    _manualDisplayPreference = preference;
    UpdateWeaponVisibility(nullptr);
}

// Shows at most one weapon: BOTH falls back to melee, and values without a case of their own hide
// both.
void AvatarInstance::SetWeaponVisibility(WeaponDisplayPreference preference)
{
    bool melee = false;
    bool ranged = false;
    switch (preference)
    {
    case WeaponDisplayPreference::BOTH:
        Log().Warning("Both weapons are two-handed - cannot display both weapons at the same time - defaulting to "
                      "showing melee.");
        melee = true;
        break;
    case WeaponDisplayPreference::MELEE:
        melee = true;
        break;
    case WeaponDisplayPreference::RANGED:
        ranged = true;
        break;
    default:
        break;
    }
    // The two flags are kept even when a slot is empty, so they record the choice and not whether
    // a weapon is there.
    m_showingMeleeWeapon = melee;
    m_showingRangedWeapon = ranged;
    if (_meleeWeapon != nullptr)
        _meleeWeapon->SetMeshActive(melee);
    if (_rangedWeapon != nullptr)
        _rangedWeapon->SetMeshActive(ranged);
}

namespace
{

// Parts without an assembler are left out, and a missing set gives an empty list, so callers need
// no null checks. The pointers are borrowed from the parts and must not be kept beyond the set.
std::vector<Avatar::Mesh::IMeshAssembler*> AssemblersOf(const PartSet* set)
{
    std::vector<Avatar::Mesh::IMeshAssembler*> found;
    if (set == nullptr || set->Parts() == nullptr)
        return found;
    for (const auto& part : *set->Parts())
        if (Avatar::Mesh::IMeshAssembler* assembler = part->MeshAssembler())
            found.push_back(assembler);
    return found;
}

} // namespace

std::vector<Avatar::Mesh::IMeshAssembler*> AvatarInstance::GetMeleeWeaponMeshInstances() const
{
    return AssemblersOf(_meleeWeapon.get());
}

std::vector<Avatar::Mesh::IMeshAssembler*> AvatarInstance::GetRangedWeaponMeshInstances() const
{
    return AssemblersOf(_rangedWeapon.get());
}

// Appends the ids of worn sets that overlap the given part. A part of the same type is no
// conflict, because putting the new one on replaces it anyway. The list is not cleared here, so a
// caller can gather results for several models.
void AvatarInstance::GetConflictingPartsNonAlloc(const BodyPart& bodyPart, std::vector<std::string>& returnList) const
{
    Log().Trace("Get conflicting parts");
    // Goes from the last set in the list to the first, which fixes the order of the result.
    for (auto set = _partSets.rbegin(); set != _partSets.rend(); ++set)
    {
        const auto* parts = (*set)->Parts();
        if (parts == nullptr)
            continue;
        for (const auto& part : *parts)
        {
            const BodyPart* mine = part->GetBodyPart();
            if (mine != nullptr && mine->Type() != bodyPart.Type() && mine->Overlaps(bodyPart))
            {
                returnList.push_back((*set)->Id());
                // One overlapping part is enough, so a set is listed once per call.
                break;
            }
        }
    }
    Log().Trace("Conflicting parts: {0}", returnList.size());
}

// ---- regions, accessories, colours and weights ----

void AvatarInstance::UpdateOptionalAccessories()
{
    for (auto& set : _partSets)
    {
        auto* parts = set->Parts();
        if (parts == nullptr)
            continue;
        for (auto& part : *parts)
            for (OptionalAccessory* accessory : part->OptionalAccessories())
            {
                // An accessory is hidden as soon as one worn set overlaps its regions. The check
                // covers the complete list, so it has to run after new sets have joined and
                // dropped ones have left.
                const bool covered = std::any_of(_partSets.begin(), _partSets.end(),
                                                 [accessory](const std::unique_ptr<PartSet>& worn)
                                                 { return worn->Overlaps(std::span(accessory->RegionData)); });
                accessory->SetVisibility(!covered);
            }
    }
}

// Builds the masks that cut covered regions out of the base body, so that skin does not show
// through clothing.
void AvatarInstance::HideBaseRegions()
{
    Part* base = m_failed ? nullptr : BaseMeshPart();
    if (base == nullptr)
        return;
    const BodyPart* baseBody = base->GetBodyPart();
    const Avatar::BodyPartRegionSet* regionSet = baseBody != nullptr ? baseBody->BodyPartRegionSet.get() : nullptr;
    // The missing table is reported but does not end the work, since a part with a mask of its own
    // does not need the table.
    if (regionSet == nullptr)
        Log().Warning("Default BaseMesh BodyPart does not have a region set applied!  Default regions cannot be "
                      "hidden.");
    // Starts from no masks, so regions that the previous look covered are not carried over.
    base->ResetMeshMasks();
    for (auto& set : _partSets)
    {
        auto* parts = set->Parts();
        if (parts == nullptr)
            continue;
        for (auto& part : *parts)
        {
            const BodyPart* body = part->GetBodyPart();
            if (body == nullptr)
                continue;
            // A mask set on the part itself replaces the region lookup for that part.
            if (body->CustomDefaultMeshMask != nullptr)
            {
                base->AddMeshMask(body->CustomDefaultMeshMask->MaskDataValue());
                continue;
            }
            if (regionSet == nullptr)
                continue;
            for (const RegionData& region : body->Regions)
            {
                // An enabled region stays visible under this part, so it adds no mask.
                if (region.DefaultRegionEnabled)
                    continue;
                const auto& table = regionSet->BodyRegionMeshMasksDict();
                const auto entry = table.find(region.Region);
                // A region without an entry or without a mask is passed over, and the body stays
                // visible there.
                if (entry == table.end() || entry->second.MeshMask == nullptr)
                    continue;
                // A side that is neither right nor left is treated as both.
                const auto side = region.PartSide == RegionData::Side::Right  ? AbstractMeshMask::Side::Right
                                  : region.PartSide == RegionData::Side::Left ? AbstractMeshMask::Side::Left
                                                                              : AbstractMeshMask::Side::Both;
                base->AddMeshMask(entry->second.MeshMask->GetMaskData(side));
            }
        }
        base->ApplyMeshMasks();
    }
}

void AvatarInstance::ApplyColors(const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& materialColors,
                                 const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& collectableColors)
{
    // Both tables are rebuilt from nothing, so a colour missing from the new look does not survive
    // from the old one.
    for (std::string& entry : _colorCategoryRef)
        entry.clear();
    _colorCollectableRefs.clear();
    // The index is the slot: index 2 fills slot 2. A negative index or one past the end is logged
    // and skipped, and the test for negative has to come before the cast to an unsigned type.
    for (const auto& color : materialColors)
        if (color.Index >= 0 && static_cast<std::size_t>(color.Index) < _colorCategoryRef.size())
            _colorCategoryRef[static_cast<std::size_t>(color.Index)] = color.ColorRef;
        else
            Log().Warning("Colour index {0} of the look is outside the colour categories", color.Index);
    for (const auto& color : collectableColors)
        if (!_colorCollectableRefs.emplace(color.CollectableRef, color.ColorRef).second)
            Log().Error("The look colours collectable {0} twice; the first colour is used", color.CollectableRef);
    // The tables are already filled at this point; a failed body only skips the visible part of
    // the work.
    if (m_failed)
        return;
    // The sets are called without arguments, so the tables have to be complete before this step.
    for (auto& set : _partSets)
        set->ApplyColors();
    if (_baseMeshPartSet != nullptr)
        _baseMeshPartSet->ApplyColors();
}

void AvatarInstance::ApplyBlendWeights(const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& blendWeights)
{
    // Resetting first makes the look complete: with a single weight of 40 for index 3, slot 3
    // holds 40 and the others hold 0.
    _blendshapeWeights.fill(0);
    for (const auto& weight : blendWeights)
        if (weight.Index >= 0 && static_cast<std::size_t>(weight.Index) < _blendshapeWeights.size())
            _blendshapeWeights[static_cast<std::size_t>(weight.Index)] = weight.Percent;
        else
            Log().Warning("Blend weight index {0} of the look is outside the blend shapes", weight.Index);
    if (m_failed)
        return;
    for (auto& set : _partSets)
        set->ApplyWeights();
    if (_baseMeshPartSet != nullptr)
        _baseMeshPartSet->ApplyWeights();
}

// ---- the bake's hand-off ----

AvatarOptimize::OptimizationJob
AvatarInstance::CreateOptimizationJob(std::shared_ptr<Engine::Material> convMtrl,
                                      std::shared_ptr<Engine::Material> genTextureMtrl,
                                      std::shared_ptr<const Engine::Shader> characterShader)
{
    // Gathers what a bake needs to know about this model without changing the model. The renderers
    // come from the worn part sets alone, so weapons and the base body are not part of the job.
    AvatarOptimize::OptimizationJob job;
    job.Target = this;
    job.ConvMaterial = std::move(convMtrl);
    job.GenTextureMtrl = std::move(genTextureMtrl);
    job.CharacterShader = std::move(characterShader);
    job.Root = _root;
    // This copies the poses recorded in Prepare, so the job does not depend on the instance for
    // them.
    job.TPoseValues = _tPoseJoints;
    job.AvatarTransform = &Owner().GetTransform();
    if (_buildInfo.GetGraph)
    {
        // The job can outlast the instance, so both switches test the life token before they use
        // it. The animator is looked up when the switch is called and may be missing.
        job.disableAnim = [life = std::weak_ptr<int>(m_life), this]
        {
            if (!life.expired())
                if (Engine::Animator* animator = Animator())
                    animator->SetEnabled(false);
        };
        job.enableAnim = [life = std::weak_ptr<int>(m_life), this]
        {
            if (!life.expired())
                if (Engine::Animator* animator = Animator())
                    animator->SetEnabled(true);
        };
    }
    for (auto& set : _partSets)
    {
        auto* parts = set->Parts();
        if (parts == nullptr)
            continue;
        for (auto& part : *parts)
        {
            if (!part->CanOptimize())
                continue;
            for (RendererData& data : part->Renderers())
            {
                Engine::SkinnedMeshRenderer* renderer = data.MeshRenderer.Get();
                // A hidden or disabled renderer is skipped, so an accessory or mesh that is not
                // shown does not end up in the bake.
                if (renderer == nullptr || !renderer->IsActiveAndEnabled() || !data.CanOptimize())
                    continue;
                job.Renderers.push_back(renderer);
                // A renderer without a material adds null, which keeps both lists the same length;
                // entry i in one belongs to entry i in the other.
                job.RendererMaterials.push_back(data.MaterialInstances.empty() ? nullptr
                                                                               : data.MaterialInstances.front());
            }
        }
    }
    return job;
}

// The values are local to each joint's parent, so the order in which the joints are visited does
// not matter.
void AvatarInstance::SetToTpose(const JointPoses& poses)
{
    for (const auto& [joint, pose] : poses)
    {
        if (joint == nullptr)
            continue;
        joint->LocalPosition = pose.LocalPosition;
        joint->LocalRotation = pose.LocalRotation;
        joint->LocalScale = pose.LocalScale;
    }
}

// Puts the object at the origin without a parent and returns what RestoreTransform needs to undo
// that. The pose is read before the parent is removed, because local values are relative to it.
AvatarInstance::TransformRestoreData AvatarInstance::ResetTransform(Engine::GameObject& object)
{
    Engine::Transform& transform = object.GetTransform();
    TransformRestoreData data{transform.Parent(),
                              TransformPose{transform.LocalPosition, transform.LocalRotation, transform.LocalScale}};
    // The parent goes first; the values set after it are then relative to the world.
    transform.SetParent(nullptr);
    transform.LocalPosition = Engine::Vector3{};
    transform.LocalRotation = Engine::Quaternion::Identity();
    transform.LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
    return data;
}

void AvatarInstance::RestoreTransform(const TransformRestoreData& data, Engine::GameObject& object)
{
    Engine::Transform& transform = object.GetTransform();
    // The parent has to be back before the pose is written, because the saved values are local to
    // it.
    transform.SetParent(data.Parent);
    transform.LocalPosition = data.Pose.LocalPosition;
    transform.LocalRotation = data.Pose.LocalRotation;
    transform.LocalScale = data.Pose.LocalScale;
}

// Empties the first submesh of a renderer whose other submeshes must stay visible. It works on a
// copy, because the shared mesh may be in use by other renderers.
void AvatarInstance::RemoveFirstMesh(Engine::SkinnedMeshRenderer& renderer)
{
    const Engine::Mesh* source = renderer.SharedMesh();
    if (source == nullptr)
        return;
    auto mesh = std::make_shared<Engine::Mesh>(source->Name());
    mesh->SetIndexFormat(source->GetIndexFormat());
    mesh->SetVertices(source->Vertices());
    mesh->SetTriangles(std::vector<std::uint32_t>(source->Triangles()));
    mesh->SetUVs(source->UVs());
    mesh->SetNormals(source->Normals());
    mesh->SetColors(source->Colors());
    mesh->SetTangents(source->Tangents());
    mesh->SetBindPoses(source->BindPoses());
    mesh->SetBoneWeights(source->BoneWeights());
    const int count = source->SubMeshCount();
    // The count is set before the loop so that the slots exist when the submeshes are written.
    mesh->SetSubMeshCount(count);
    for (int subMesh = 0; subMesh < count; ++subMesh)
        mesh->SetSubMesh(subMesh, source->GetSubMesh(subMesh));
    // Submesh 0 loses its triangles but keeps its slot. The remaining submeshes therefore keep
    // their numbers and their materials.
    mesh->SetTriangles(std::vector<std::uint32_t>(), 0);
    renderer.SetSharedMesh(std::move(mesh));
    auto materials = renderer.SharedMaterials();
    if (!materials.empty())
        materials.front() = nullptr;
    renderer.SetSharedMaterials(std::move(materials));
}

// Takes over the result of a bake: the baked objects become children of the avatar, and the
// renderers they replace are switched off in whole or in part.
void AvatarInstance::SetToOptimized(const std::vector<Engine::GameObject*>& optimizedGOs,
                                    const std::vector<std::vector<Engine::SkinnedMeshRenderer*>>& replacedObjects)
{
    _isReadyToBeOptimized = false;
    const int layer = Owner().Layer();
    for (Engine::GameObject* baked : optimizedGOs)
    {
        if (baked == nullptr)
            continue;
        baked->GetTransform().SetParent(&Owner().GetTransform());
        baked->SetLayer(layer);
    }
    for (const auto& renderers : replacedObjects)
        for (Engine::SkinnedMeshRenderer* renderer : renderers)
        {
            if (renderer == nullptr || renderer->IsDestroyed())
                continue;
            const Engine::Mesh* mesh = renderer->SharedMesh();
            // A mesh with one submesh is fully replaced, so its object is switched off through the
            // parent if it has one. With several submeshes only the first is emptied and the rest
            // goes on rendering.
            if (mesh != nullptr && mesh->SubMeshCount() == 1)
            {
                if (Engine::Transform* parent = renderer->Owner().GetTransform().Parent())
                    parent->Owner().SetActive(false);
                else
                    renderer->Owner().SetActive(false);
            }
            else
                RemoveFirstMesh(*renderer);
        }
    // The list is what PrepareUpdate hides and ClearOptimized destroys. It overwrites the previous
    // one, which HandleOptimize has cleared before the model was marked ready.
    _optimizedGOs = optimizedGOs;
}

void AvatarInstance::ClearOptimized()
{
    Log().Debug("{0} - {1}: clear optimized", InstanceText(*this), _playerId);
    for (Engine::GameObject* baked : _optimizedGOs)
    {
        // A baked object can have been destroyed elsewhere, in which case there is nothing left to
        // free through it.
        if (baked == nullptr || baked->IsDestroyed())
            continue;
        if (auto* renderer = baked->GetComponent<Engine::SkinnedMeshRenderer>())
        {
            // The material, its atlas textures and the mesh belong to this bake alone: dropping the holds frees
            // them, also while something else still holds the material.
            for (const auto& material : renderer->SharedMaterials())
                if (material != nullptr)
                    for (std::string_view property : kBakedTextures)
                        material->SetTexture(property, nullptr);
            renderer->SetSharedMaterials({});
            renderer->SetSharedMesh(nullptr);
        }
        baked->GetRuntime().Destroy(*baked);
    }
    // The pointers lead to destroyed objects now, so they must not stay in the list.
    _optimizedGOs.clear();
}

// Does not bake by itself: it removes the previous result and marks the model as ready. A model
// whose body failed to load is not marked.
void AvatarInstance::HandleOptimize()
{
    if (!_buildInfo.Optimize)
        return;
    ClearOptimized();
    _isReadyToBeOptimized = !m_failed;
}

// ---- the immediate form ----

void AvatarInstance::InitSync(const std::vector<GameObjectList>* preloadedParts,
                              const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& blendWeights,
                              const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& materialColors,
                              const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& collectableColors,
                              const GameObjectList& meleeWeapon, const GameObjectList& rangedWeapon,
                              const std::string& layerOverride)
{
    Log().Debug("{0} - {1}: init", InstanceText(*this), _playerId);
    Prepare();
    // Null parts make this call return early, but the layer is still set after it. As in
    // InitAsync, the layer comes last so that new part objects receive it.
    UpdateAvatar(preloadedParts, blendWeights, materialColors, collectableColors, meleeWeapon, rangedWeapon);
    SetLayer(layerOverride);
}

// The immediate form for objects that are already loaded. It compares and replaces sets like
// PartUpdate does, but finishes within the call and does not use the stage or the update loop.
void AvatarInstance::UpdateAvatar(const std::vector<GameObjectList>* partsData,
                                  const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& blendWeights,
                                  const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& materialColors,
                                  const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& collectableColors,
                                  const GameObjectList& meleeWeapon, const GameObjectList& rangedWeapon)
{
    // Null means that there is nothing to apply and leaves the model as it is. An empty list is
    // different: it takes off every part set.
    if (partsData == nullptr)
    {
        Log().Debug("{0} - {1}: parts data is null", InstanceText(*this), _playerId);
        return;
    }
    _isReadyToBeOptimized = false;
    // A list is identified by the instance id of its first object. An empty list or a null first
    // object gives an empty id, which means no part here and no weapon below.
    auto firstId = [](const GameObjectList& list)
    {
        return !list.empty() && list.front() != nullptr ? std::to_string(list.front()->InstanceId()) : std::string();
    };
    std::vector<std::string> wanted;
    for (const GameObjectList& list : *partsData)
        if (std::string id = firstId(list); !id.empty())
            wanted.push_back(std::move(id));
    std::vector<std::unique_ptr<PartSet>> dropped;
    for (auto it = _partSets.begin(); it != _partSets.end();)
        if (std::find(wanted.begin(), wanted.end(), (*it)->Id()) == wanted.end())
        {
            dropped.push_back(std::move(*it));
            it = _partSets.erase(it);
        }
        else
            ++it;
    PrepareUpdate();
    for (const GameObjectList& list : *partsData)
    {
        const std::string id = firstId(list);
        // Sets already worn are kept. Two lists with the same first object give one set, because
        // the first of them is in the list when the second is tested.
        if (id.empty() || std::any_of(_partSets.begin(), _partSets.end(),
                                      [&id](const std::unique_ptr<PartSet>& set) { return set->Id() == id; }))
            continue;
        auto set = std::make_unique<PartSet>(*this);
        // A set that fails to load is released and left out, while the others still go on.
        if (set->LoadAndInstantiateSync(list))
            _partSets.push_back(std::move(set));
        else
            set->Release();
    }
    // The old sets are released after the new ones have joined, as in the asynchronous update.
    for (auto& set : dropped)
        set->Release();

    // Settles one weapon slot with the same three cases as UpdateWeapon: clear, keep or replace.
    auto weapon = [this, &firstId](std::unique_ptr<PartSet>& current, const GameObjectList& list)
    {
        const std::string id = firstId(list);
        if (id.empty())
        {
            if (current != nullptr)
                current->Release();
            current.reset();
            return;
        }
        if (current != nullptr && current->Id() == id)
            return;
        auto set = std::make_unique<PartSet>(*this);
        // The new weapon is loaded before the old one is released. If loading fails, the slot ends
        // up empty.
        const bool loaded = set->LoadAndInstantiateSync(list);
        if (current != nullptr)
            current->Release();
        current.reset();
        if (loaded)
            current = std::move(set);
        else
            set->Release();
    };
    weapon(_meleeWeapon, meleeWeapon);
    weapon(_rangedWeapon, rangedWeapon);

    // There is no look here to read a preference from, so null is passed and the manual setting or
    // none applies.
    UpdateWeaponVisibility(nullptr);
    UpdateOptionalAccessories();
    HideBaseRegions();
    ApplyColors(materialColors, collectableColors);
    ApplyBlendWeights(blendWeights);
    if (_buildInfo.Optimize)
        HandleOptimize();
}

// ---- lifetime ----

void AvatarInstance::ReleaseAll()
{
    // Releases what the instance holds. It is called on destruction, while the owner object can
    // still be read for the log text.
    Log().Debug("{0} - {1}: clear", InstanceText(*this), _playerId);
    for (auto& set : _partSets)
        set->Release();
    _partSets.clear();
    if (_baseMeshPartSet != nullptr)
        _baseMeshPartSet->Release();
    if (_meleeWeapon != nullptr)
        _meleeWeapon->Release();
    if (_rangedWeapon != nullptr)
        _rangedWeapon->Release();
    ClearOptimized();
}

void AvatarInstance::OnDestroy()
{
    // What waits on this instance is told now; loads still running find it gone and release what they made.
    m_life.reset();
    // The token has expired by now, so callbacks that run during or after the release see the
    // instance as gone and do not touch its sets.
    ReleaseAll();
    _stagedData.reset();
    // Tells the callers that still wait, since the loop will not reach its own end any more.
    if (_updatePartsTask != nullptr)
        _updatePartsTask->Done.Complete(nullptr, kDestroyedError);
    _updatePartsTaskRunning = false;
    // Listeners hear of it after everything is released, so they can use the reference to identify
    // the instance but must not keep it.
    if (OnDestroyed)
        OnDestroyed(*this);
    Log().Debug("{0} - {1}: destroyed", InstanceText(*this), _playerId);
}

} // namespace Ruvadi::Avatar
