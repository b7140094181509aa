/*
 * Spawns, moves and removes the props of a model and owns the loaded content behind them. A
 * request goes through LoadAndSpawn, which takes a pooled copy at once or loads an asset list and
 * continues in OnLoaded when that completes. SpawnAttachable then attaches the prop to the
 * holder's attach point provider, or parents it to the holder itself when the point is missing.
 * Content is kept as one list per attachable id, and a list taken out of that map has to be
 * disposed or handed to another holder. Permanent props sit in a list that a template, its clones
 * and its instances share.
 */
#include "animation/events/PropHolder.h"

#include "animation/events/VFXAttachable.h"
#include "avatar/mesh/AttachPointProvider.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"
#include "ui/framework/api/IUIManager.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Animation::Events
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.prop_holder", Core::LogLevel::Error);
    return s_log;
}

using Avatar::Mesh::AttachPoint;

// Gives the feature set as a number, so that masks can be combined with the bit operators.
[[nodiscard]] std::int32_t Bits(State::FeatureState state)
{
    return static_cast<std::int32_t>(state);
}

// Whether the feature has a bit outside the prop's features: the prop is not shown there.
[[nodiscard]] bool HasBitOutside(State::FeatureState feature, State::FeatureState propFeatures)
{
    // For a feature of 4, prop features of 6 give 4 & ~6 = 0 and the prop is shown, while prop
    // features of 2 give 4 & ~2 = 4 and it is not. A feature with no bits set is never outside, so
    // every prop passes then.
    return (Bits(feature) & ~Bits(propFeatures)) != 0;
}

// Disposes a list without removing it from any map; callers erase or clear the entry themselves,
// or drop their last use of it.
void Release(const std::shared_ptr<Boot::Content::IAssetList>& list)
{
    if (list != nullptr)
        list->Dispose();
}

// Local placement at the parent's origin, unit scale.
void PlaceAtOrigin(Engine::Transform& node, Engine::Transform* parent)
{
    // The parent is set first because the local values that follow are relative to it.
    node.SetParent(parent);
    node.LocalPosition = Engine::Vector3{};
    node.LocalRotation = Engine::Quaternion::Identity();
    node.LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
}

// Unparents keeping the world placement.
void MoveToSceneRoot(Engine::Transform& node)
{
    // The world values are read while the node still has its parent. Once it has none, local and
    // world placement are the same, so writing them back leaves the prop where it was.
    const Engine::Vector3 position = node.Position();
    const Engine::Quaternion rotation = node.Rotation();
    const Engine::Vector3 scale = node.LossyScale();
    node.SetParent(nullptr);
    node.LocalPosition = position;
    node.LocalRotation = rotation;
    node.LocalScale = scale;
}

// A held attachable with the life of its object, so that a removal that destroys one object at once (outside a
// frame) never leaves a freed pointer in a walk.
struct HeldAttachable
{
    // May dangle once Life has expired, so it is reached through Live.
    Avatar::Mesh::IAttachable* Attachable;
    std::weak_ptr<const void> Life;

    [[nodiscard]] Avatar::Mesh::IAttachable* Live() const
    {
        // The life token is tested first, since a dead object must not be dereferenced even to ask
        // whether it is destroyed. The second test catches an object that is marked destroyed but
        // still in memory.
        if (Life.expired() || Attachable->AttachTransform().Owner().IsDestroyed())
            return nullptr;
        return Attachable;
    }
};

// Takes the life tokens before the walk begins, while the attachables are still there. The entries
// must not be null.
std::vector<HeldAttachable> Hold(const std::vector<Avatar::Mesh::IAttachable*>& attachables)
{
    std::vector<HeldAttachable> held;
    held.reserve(attachables.size());
    for (Avatar::Mesh::IAttachable* attachable : attachables)
        held.push_back({attachable, attachable->AttachTransform().Owner().LifeToken()});
    return held;
}

} // namespace

// What a load needs to finish later: a copy of the request, its id and default point, and the list
// being loaded. It is shared with the completion callback, so it outlives the call that started
// the load.
struct PropHolder::Pending
{
    PropData Prop;
    std::string Id;
    AttachPoint DefaultAttach = AttachPoint::_Use_Default;
    std::shared_ptr<Boot::Content::IAssetList> List;
};

PropHolder::PropHolder(std::vector<PropData> permanentProps)
    : _permanentPropList(std::make_shared<std::vector<PropData>>(std::move(permanentProps)))
{
}

// OnDestroy empties the map, so this finds something only when the component goes without having
// been destroyed first.
PropHolder::~PropHolder()
{
    for (auto& [id, list] : _loadedPropAssets)
        Release(list);
}

void PropHolder::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    Engine::GameObject* root = instance.Mesh();
    if (root == nullptr)
    {
        Log().Warning("{0} got an instance without a model", Owner().Name());
        return;
    }
    // This component also remembers the instance's root, so later calls on it act on the most
    // recent instance.
    _holder = &root->GetTransform();
    m_holderLife = root->LifeToken();
    PropHolder* holder = root->GetComponent<PropHolder>();
    if (holder == nullptr)
        holder = &root->AddComponent<PropHolder>();
    // The list is shared, not copied: a change of permanent features made through one holder is
    // seen by all that share it. List, holder and life token must be set before Init, which spawns
    // the permanent props through them.
    holder->_permanentPropList = _permanentPropList;
    holder->_holder = &root->GetTransform();
    holder->m_holderLife = root->LifeToken();
    holder->Init();
}

void PropHolder::SetInstanceData(Engine::Transform& meshTransform)
{
    // A new empty list replaces the shared one, so this holder has no permanent props and leaves
    // those of the template untouched. Init then only releases earlier content.
    _permanentPropList = std::make_shared<std::vector<PropData>>();
    _holder = &meshTransform;
    m_holderLife = meshTransform.Owner().LifeToken();
    Init();
}

void PropHolder::Init()
{
    // A second set-up starts over: what the first one held is let go rather than forgotten.
    for (auto& [id, list] : _loadedPropAssets)
        Release(list);
    _loadedPropAssets.clear();
    if (_permanentPropList->empty())
    {
        Log().Trace("{0} has no permanent props", Owner().Name());
        return;
    }
    const State::FeatureState feature = CurrentFeature();
    // A copy: spawning may run completions that change the shared list.
    const std::vector<PropData> permanent = *_permanentPropList;
    for (const PropData& prop : permanent)
    {
        const std::string id = prop.GetAttachableIdFromPropId();
        if (HasBitOutside(feature, prop.PermanentFeatures))
        {
            Log().Trace("{0} is not a permanent prop for this feature", id);
            continue;
        }
        // Passes the default marker as the default point, so a permanent prop has to name its own
        // attach point.
        LoadAndSpawn(prop, id, AttachPoint::_Use_Default);
    }
}

// Adds a prop at run time. Features in the request are also merged into the matching permanent
// entries, so 2 added to an entry of 4 leaves 6 and a later Init shows the prop in both. A request
// that matches no entry is spawned without becoming permanent.
void PropHolder::AddProp(const PropData& propData, AttachPoint defaultAttach)
{
    const std::string id = propData.GetAttachableIdFromPropId();
    if (propData.PermanentFeatures != State::FeatureState::None)
        for (PropData& permanent : *_permanentPropList)
            if (Avatar::Mesh::AttachIdEquals(permanent.GetAttachableIdFromPropId(), id))
                permanent.PermanentFeatures = static_cast<State::FeatureState>(Bits(permanent.PermanentFeatures) |
                                                                               Bits(propData.PermanentFeatures));
    LoadAndSpawn(propData, id, defaultAttach);
}

// Takes the request by value because it overwrites IsPooled in it. Three ways lead on from here:
// nothing to do for load-only content that is already there, an immediate spawn from the pool, or
// a load that ends in OnLoaded.
void PropHolder::LoadAndSpawn(PropData propData, const std::string& id, AttachPoint defaultAttach)
{
    // Nothing could be spawned under an empty id: nothing is loaded for it either.
    if (id.empty())
    {
        Log().Warning("attachable ID is null or empty");
        return;
    }
    auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // Get: without pools, props load
    // With a pooling manager present its answer replaces whatever the caller had set.
    if (pools != nullptr)
        propData.IsPooled = pools->ContainsPoolType(propData.PropId);
    if (propData.LoadOnly && _loadedPropAssets.contains(id))
    {
        Log().Trace("{0} is already loaded", id);
        return;
    }
    if (propData.IsPooled)
    {
        // The pool keeps a pooled prop's content loaded: a load-only request has nothing left to do.
        if (propData.LoadOnly)
        {
            Log().Trace("{0} is pooled, its content is held by its pool", id);
            return;
        }
        SpawnAttachable(propData, nullptr, id, defaultAttach);
        return;
    }
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // Get: no content system, nothing to load
    if (loader == nullptr)
    {
        Log().Warning("cannot load prop {0}: no asset loader", id);
        return;
    }
    auto pending = std::make_shared<Pending>(Pending{std::move(propData), id, defaultAttach, loader->CreateList()});
    if (pending->List == nullptr)
        return;
    pending->List->AddAsset(std::string_view(pending->Prop.PropId));
    // The callback gets a weak handle instead of this, because the holder may be gone by the time
    // the load completes. The handle fails either by expiring or by holding null, which OnDestroy
    // writes while the component's memory may still exist.
    const std::weak_ptr<PropHolder*> self = m_self;
    pending->List->Load().OnCompleted(
        [self, pending](const auto&)
        {
            const std::shared_ptr<PropHolder*> holder = self.lock();
            if (holder == nullptr || *holder == nullptr)
            {
                // The holder went while its content loaded: the content goes too.
                Release(pending->List);
                return;
            }
            (*holder)->OnLoaded(pending);
        });
}

// Finishes a load on a holder that is still alive: load-only requests just keep the content,
// others spawn from it.
void PropHolder::OnLoaded(const std::shared_ptr<Pending>& pending)
{
    if (pending->Prop.LoadOnly)
    {
        // Two load-only requests for one id both complete here: the first list is kept, the second released.
        KeepContent(pending->Id, pending->List);
        return;
    }
    auto* propTemplate = pending->List->GetAsset<Engine::GameObject>(std::string_view(pending->Prop.PropId));
    if (propTemplate == nullptr)
        Log().Warning("prop {0} did not load", pending->Prop.PropId);
    else
        SpawnAttachable(pending->Prop, propTemplate, pending->Id, pending->DefaultAttach);
    // Must follow the spawn. If content is already held under this id the new list is disposed
    // here, and the template just used came out of that list.
    KeepContent(pending->Id, pending->List);
}

// Takes over the list. The first list under an id stays and a later one is released, so spawning
// several props under one id still leaves one list to release. A null list is ignored, which lets
// ReparentAttachable pass one for a prop without content.
void PropHolder::KeepContent(const std::string& id, std::shared_ptr<Boot::Content::IAssetList> list)
{
    if (list == nullptr)
        return;
    if (_loadedPropAssets.contains(id))
    {
        Release(list);
        return;
    }
    _loadedPropAssets.emplace(id, std::move(list));
}

// Disposes the list and drops its entry together, so that it cannot be disposed again by
// OnDestroy. An unknown id does nothing.
void PropHolder::ReleaseContent(const std::string& id)
{
    const auto found = _loadedPropAssets.find(id);
    if (found == _loadedPropAssets.end())
        return;
    Release(found->second);
    _loadedPropAssets.erase(found);
}

// Places one prop under the id. The holder is checked again here because it may have gone while
// the content loaded. A model with the point gets the prop through its provider, where the
// duplicate mode applies; otherwise the prop is parented to the holder at its origin with a
// warning.
void PropHolder::SpawnAttachable(const PropData& propData, Engine::GameObject* propTemplate, const std::string& id,
                                 AttachPoint defaultAttach)
{
    if (id.empty())
    {
        Log().Warning("attachable ID is null or empty");
        return;
    }
    Engine::Transform* holder = Holder();
    if (holder == nullptr)
    {
        Log().Warning("cannot attach prop {0}, invalid source", id);
        return;
    }
    const AttachPoint point =
        propData.AttachPointToAttachTo == AttachPoint::_Use_Default ? defaultAttach : propData.AttachPointToAttachTo;
    const AttachPoint rotationPoint = propData.AttachPointRotationOverride;
    Avatar::Mesh::IAttachPointProvider* provider = HolderProvider();
    // Shared by both placements below. It sets a world rotation, so it has to run after the prop
    // has its parent.
    const auto applyRotationOverride = [&](Engine::Transform& node)
    {
        if (provider != nullptr && rotationPoint != AttachPoint::None && provider->Has(rotationPoint))
            node.SetRotation(provider->Query(rotationPoint).Rotation);
    };

    if (provider != nullptr && provider->Has(point))
    {
        Avatar::Mesh::IAttachable* prop = nullptr;
        const std::vector<Avatar::Mesh::IAttachable*> held = provider->GetAttachablesWithId(id);
        // The duplicate modes matter only when something is already held: with nothing under the
        // id, MoveExisting and DoNothing create a prop just as SpawnNew does.
        if (!held.empty() && propData.DuplicateIdHandlingMode == DuplicateIdHandlingMode::MoveExisting)
            prop = held.front();
        else if (!held.empty() && propData.DuplicateIdHandlingMode == DuplicateIdHandlingMode::DoNothing)
        {
            Log().Trace("not spawning prop {0}", id);
            return;
        }
        else
            prop = CreateAttachable(propData, propTemplate);
        if (prop == nullptr)
            return;
        provider->Attach(point, *prop);
        prop->SetId(id);
        Engine::Transform& node = prop->AttachTransform();
        applyRotationOverride(node);
        // Detaching comes after the placement and rotation, which the point had to supply first.
        if (!propData.FollowAttachPoint)
            provider->Detach(*prop);
        // Pooled props get no lifetime here, since destroying one would take an object that
        // belongs to the pool.
        if (propData.Lifetime > 0.0f && !propData.IsPooled)
            prop->DestroyAfterLifetime(provider, propData.Lifetime);
        // Pooled copies were woken long ago: their effects are started here.
        for (Engine::ParticleSystem* particles : node.Owner().GetComponents<Engine::ParticleSystem>())
            if (particles->Main.PlayOnAwake)
                particles->Play();
        return;
    }

    Log().Warning("{0} does not have the attach point {1} to attach {2}", holder->Owner().Name(),
                  Avatar::Mesh::AttachPointName(point), propData.PropId);
    Avatar::Mesh::IAttachable* prop = CreateAttachable(propData, propTemplate);
    if (prop == nullptr)
        return;
    Engine::Transform& node = prop->AttachTransform();
    PlaceAtOrigin(node, holder);
    // PlaceAtOrigin resets the rotation, so applying the override earlier would lose it.
    applyRotationOverride(node);
    if (propData.Lifetime > 0.0f && !propData.IsPooled)
        prop->DestroyAfterLifetime(nullptr, propData.Lifetime);
    if (!propData.FollowAttachPoint)
        MoveToSceneRoot(node);
}

// Makes the object and returns the attachable on it, adding a plain VFXAttachable when it has
// none, so callers can treat any prop alike. Null means that nothing was made.
Avatar::Mesh::IAttachable* PropHolder::CreateAttachable(const PropData& propData, Engine::GameObject* propTemplate)
{
    Engine::GameObject* made = nullptr;
    Boot::Services::PoolObject* pooled = nullptr;
    const auto instantiate = [&]() -> Engine::GameObject*
    {
        if (propTemplate == nullptr)
            return nullptr;
        // A template with a mesh assembler is built by it, so that its set-up runs; any other
        // template is cloned directly.
        if (auto* assembler = propTemplate->GetComponent<Avatar::Mesh::IMeshAssembler>())
        {
            const auto instance = assembler->CreateInstance(
                Avatar::Mesh::AbstractMeshData(Engine::Vector3{}, Engine::Quaternion::Identity(), nullptr),
                std::nullopt);
            return instance != nullptr ? instance->Mesh() : nullptr;
        }
        return &Engine::ObjectCloner::Clone(GetRuntime(), *propTemplate, nullptr);
    };
    if (propData.IsPooled)
    {
        auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // Get: pooled means a manager is up
        pooled = pools != nullptr ? pools->GetPooledObject(propData.PropId, -1.0f) : nullptr;
        if (pooled != nullptr)
            made = &pooled->Owner();
        else
        {
            Log().Warning("prop {0} isn't set up with the correct attachable pooled object", propData.PropId);
            made = instantiate();
        }
    }
    else
        made = instantiate();
    if (made == nullptr)
    {
        Log().Warning("cannot create prop {0}: no template and no pooled object", propData.PropId);
        return nullptr;
    }
    // The object is activated before its pool component is initialised.
    made->SetActive(true);
    if (pooled != nullptr)
        pooled->Init();
    if (auto* attachable = made->GetComponent<Avatar::Mesh::IAttachable>())
        return attachable;
    return &made->AddComponent<VFXAttachable>();
}

// Takes a prop off again. A pooled copy is detached and goes back to its pool, and no content is
// touched because pooled props load none here. For others, all attachables under the id are
// detached and disposed, and then the content is released or, for a permanent prop, its features
// are reduced.
void PropHolder::RemoveProp(const PropData& propData)
{
    auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get(); // Get: without pools, props are loaded
    if (pools != nullptr && pools->ContainsPoolType(propData.PropId))
    {
        if (Avatar::Mesh::IAttachPointProvider* own = OwnProvider())
        {
            // Only a pooled copy is taken off here; any other prop of that id is removed with its content below.
            const std::vector<Avatar::Mesh::IAttachable*> held = own->GetAttachablesWithId(propData.PropId);
            if (!held.empty())
            {
                Avatar::Mesh::IAttachable* first = held.front();
                Engine::GameObject& object = first->AttachTransform().Owner();
                if (auto* poolObject = object.GetComponent<Boot::Services::PoolObject>())
                {
                    // Detached before the return, so that the provider no longer lists an object
                    // that the pool may hand out again.
                    own->Detach(*first);
                    pools->ReturnPooledObject(*poolObject);
                    return;
                }
            }
        }
    }

    const std::string id = propData.GetAttachableIdFromPropId();
    if (!_loadedPropAssets.contains(id))
    {
        Log().Warning("cannot remove prop {0} as it is not held by {1}", id, Owner().Name());
        return;
    }
    if (Avatar::Mesh::IAttachPointProvider* provider = HolderProvider())
    {
        // Walks a snapshot with life tokens, because disposing one prop may destroy others still
        // to come.
        for (const HeldAttachable& held : Hold(provider->GetAttachablesWithId(id)))
        {
            if (Avatar::Mesh::IAttachable* attachable = held.Live())
            {
                provider->Detach(*attachable);
                attachable->Dispose();
            }
        }
    }
    if (propData.PermanentFeatures == State::FeatureState::None)
    {
        ReleaseContent(id);
        return;
    }
    const State::FeatureState feature = CurrentFeature();
    for (PropData& permanent : *_permanentPropList)
    {
        if (!Avatar::Mesh::AttachIdEquals(permanent.GetAttachableIdFromPropId(), id))
            continue;
        // Tested before the features are reduced. With a current feature of 2, an entry of 6 and a
        // request to remove 2, the entry covers the feature now and its content goes; after the
        // change to 4 the test would fail and the content would stay.
        if (!HasBitOutside(feature, permanent.PermanentFeatures))
            ReleaseContent(id);
        permanent.PermanentFeatures =
            static_cast<State::FeatureState>(Bits(permanent.PermanentFeatures) & ~Bits(propData.PermanentFeatures));
    }
}

// Removes the props at the given points through RemoveProp, then tells the subscribers, even when
// nothing was removed.
void PropHolder::HideAllProps(std::span<const AttachPoint> attachPoints)
{
    if (Avatar::Mesh::IAttachPointProvider* own = OwnProvider())
    {
        for (const HeldAttachable& held : Hold(own->GetAttachablesFromAttachPoints(attachPoints)))
        {
            Avatar::Mesh::IAttachable* attachable = held.Live();
            if (attachable == nullptr)
                continue; // went with an earlier prop of the same id
            if (attachable->Id().empty())
            {
                Log().Info("Skipping attachable with null id since its a permanent prop dealt with separately");
                continue;
            }
            PropData prop;
            // The attachable's id is already complete. AddAttachPointToId stays false in this
            // request, so no point name is appended a second time.
            prop.PropId = attachable->Id();
            RemoveProp(prop);
        }
    }
    // A copy: a handler may subscribe or unsubscribe.
    const auto handlers = m_onPropsHidden;
    for (const auto& [handlerId, handler] : handlers)
        if (handler)
            handler();
}

// Moves the first prop under an id from another holder to a point on this one, with the content it
// was loaded from. Passing the same holder for both would still detach and attach the prop again.
void PropHolder::ReparentAttachable(PropHolder& otherPropHolder, std::string_view guid, AttachPoint attachPoint)
{
    Avatar::Mesh::IAttachPointProvider* otherProvider = otherPropHolder.HolderProvider();
    Avatar::Mesh::IAttachable* attachable =
        otherProvider != nullptr ? otherProvider->DetachAndGetFirstAttachableWithId(guid) : nullptr;
    if (attachable == nullptr)
    {
        // The other holder keeps its content: nothing left it.
        Log().Warning("Could not find attachable {0} on provider {1}", guid, otherPropHolder.Owner().Name());
        return;
    }
    std::shared_ptr<Boot::Content::IAssetList> list;
    if (const auto found = otherPropHolder._loadedPropAssets.find(guid);
        found != otherPropHolder._loadedPropAssets.end())
    {
        // The list is moved out and its entry erased, so the other holder cannot dispose content
        // that the moved prop still uses.
        list = std::move(found->second);
        otherPropHolder._loadedPropAssets.erase(found);
    }
    Avatar::Mesh::IAttachPointProvider* provider = HolderProvider();
    if (provider == nullptr)
    {
        // The prop stays detached where it was; its content is not kept here, so it is released.
        Release(list);
        return;
    }
    provider->Attach(attachPoint, *attachable);
    KeepContent(std::string(guid), std::move(list));
}

// Returns the id that RemoveOnPropsHidden needs. Ids count upwards and are not handed out again
// after a removal.
PropHolder::HandlerId PropHolder::AddOnPropsHidden(Handler handler)
{
    const HandlerId id = m_nextHandlerId++;
    m_onPropsHidden.emplace_back(id, std::move(handler));
    return id;
}

void PropHolder::RemoveOnPropsHidden(HandlerId id)
{
    std::erase_if(m_onPropsHidden, [id](const auto& entry) { return entry.first == id; });
}

bool PropHolder::HoldsContent(std::string_view id) const
{
    return _loadedPropAssets.find(id) != _loadedPropAssets.end();
}

Engine::Transform* PropHolder::Holder() const
{
    // The token is checked before the pointer is followed, because the holder is not owned here
    // and may be freed at any time.
    if (_holder == nullptr || m_holderLife.expired() || _holder->Owner().IsDestroyed())
        return nullptr;
    return _holder;
}

// Looks on the model being held, which can be a different object from the one this component sits
// on; OwnProvider looks on the latter.
Avatar::Mesh::IAttachPointProvider* PropHolder::HolderProvider() const
{
    Engine::Transform* holder = Holder();
    return holder != nullptr ? holder->Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>() : nullptr;
}

Avatar::Mesh::IAttachPointProvider* PropHolder::OwnProvider() const
{
    return Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>();
}

State::FeatureState PropHolder::CurrentFeature()
{
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: without a UI manager the feature is None
    return ui != nullptr ? ui->GetCurrentFeature() : State::FeatureState::None;
}

// Clears the shared handle first, so that a load completing from now on releases its own content
// instead of calling into this holder. The map is cleared so that the destructor does not dispose
// the lists again.
void PropHolder::OnDestroy()
{
    *m_self = nullptr;
    for (auto& [id, list] : _loadedPropAssets)
        Release(list);
    _loadedPropAssets.clear();
}

std::shared_ptr<Engine::Component> PropHolder::Clone() const
{
    // Only the permanent list is carried over, and it is shared. Holder and loaded content stay
    // behind, so each list keeps a single owner and the clone needs SetInstanceData before it can
    // spawn.
    auto copy = std::make_shared<PropHolder>();
    copy->_permanentPropList = _permanentPropList;
    return copy;
}

} // namespace Ruvadi::Animation::Events
