/*
 * Turns a collectable id, or templates the caller already holds, into live parts and passes
 * weight, colour, visibility and overlap requests on to them. Both routes fill _templates and end
 * in CreateParts; the asynchronous one loads the addresses of the part's proto through an asset
 * list and turns to LoadFallback when that load fails or has nothing to load. Completions check
 * m_life, m_released and the current _assetList before they touch the set. Release drops m_parts,
 * after which the forwarding calls do nothing and overlap tests answer false.
 */
#include "avatar/PartSet.h"

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarTemplates.h"
#include "avatar/BodyPart.h"
#include "avatar/IAvatarSettings.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "state/api/IGmtManager.h"

#include <exception>

namespace Ruvadi::Avatar
{

namespace
{

constexpr std::string_view kBlank = "Blank";

// Looks at the ending only and minds case: "Vest_Blank" and "Blank" match, "BlankVest" does not.
// The size test must come first, since the subtraction would wrap round for an address shorter
// than the suffix.
bool EndsWithBlank(std::string_view address)
{
    return address.size() >= kBlank.size() && address.substr(address.size() - kBlank.size()) == kBlank;
}

std::string OwnerText(const AvatarInstance& owner)
{
    return owner.IsDestroyed() ? std::string() : std::to_string(owner.Owner().InstanceId());
}

} // namespace

// _owner is a raw pointer, so later steps test m_ownerLife before they follow it. With an owner
// already destroyed m_parts stays disengaged, which makes CreateParts return false.
PartSet::PartSet(AvatarInstance& owner) : _owner(&owner), m_ownerLife(owner.Life())
{
    if (owner.IsDestroyed())
        AvatarInstance::Log().Error("Part set's owner is null.");
    else
        m_parts.emplace();
}

PartSet::~PartSet()
{
    if (!m_released)
        Release();
}

bool PartSet::LoadAndInstantiateSync(const std::vector<Engine::GameObject*>& templates)
{
    // The first template supplies the set's id and so must not be null; a null further down the
    // list is only logged and skipped by CreateParts.
    if (templates.empty() || templates.front() == nullptr)
        return false;
    m_id = std::to_string(templates.front()->InstanceId());
    m_parts.emplace();
    // Our own list: releasing the set must never empty the caller's.
    _templates = templates;
    return CreateParts();
}

// Wraps an outcome known at once in a handle that is already completed, so a caller handles early
// exits and real loads alike. False becomes a null result, not an error.
PartSet::Load PartSet::Finish(bool loaded)
{
    Load done;
    done.Complete(loaded ? this : nullptr);
    return done;
}

PartSet::Load PartSet::LoadAndInstantiateAsync(std::string id)
{
    m_id = std::move(id);
    if (m_id.empty())
    {
        AvatarInstance::Log().Error("Id is null or empty on avatar {0}",
                                    m_ownerLife.expired() ? std::string() : _owner->ToString());
        return Finish(false);
    }
    if (m_ownerLife.expired())
        return Finish(false);
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no part can be read
    if (templates == nullptr)
        return Finish(false);
    const Protos::Gmt::AvPartProto* proto = AvatarTemplates::FindPart(*templates, m_id);
    if (proto == nullptr)
        return Finish(false);
    // The set keeps its own copy because the completion callback and LoadFallback read it after
    // this call has returned.
    _proto = *proto;
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: said below
    if (loader == nullptr)
    {
        AvatarInstance::Log().Error("Asset loader is null - you cannot load avatar {0}.", m_id);
        return Finish(false);
    }
    _assetList = loader->CreateList();
    for (const std::string& address : _proto->U3DBodyParts)
        _assetList->AddAsset(address);
    if (_assetList->AssetCount() == 0)
    {
        AvatarInstance::Log().Warning("{0} - {1}: Could not load part {2} because asset list has no assets.",
                                      OwnerText(*_owner), _owner->PlayerId(), m_id);
        return LoadFallback();
    }

    Load result;
    // The captured list stays alive until completion and identifies which load is reporting. The
    // set itself is held only through a weak life token, so a pending load does not prolong it.
    _assetList->Load().OnCompleted(
        [this, result, life = std::weak_ptr<int>(m_life), list = _assetList](const Engine::AsyncOperation& done)
        {
            // The order matters: when life has expired, this dangles, and the short circuit keeps
            // the two member reads from happening. A list that differs from _assetList means
            // another load has taken over, so this one ends with null and leaves the templates
            // alone.
            if (life.expired() || m_released || list != _assetList)
            {
                result.Complete(nullptr);
                return;
            }
            try
            {
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded || !done.IsValid())
                {
                    // The caller already holds result, so the fallback's outcome, error text
                    // included, is passed on to that handle.
                    LoadFallback().OnCompleted([result](const Load& fallback)
                                               { result.Complete(fallback.Result(), fallback.Error()); });
                    return;
                }
                if (m_ownerLife.expired())
                {
                    AvatarInstance::Log().Error("Owner has been deleted since finishing loading part {0}.", m_id);
                    result.Complete(nullptr);
                    return;
                }
                _templates.clear();
                // Blank addresses are loaded with the others but give no template, and an address
                // without a loaded object is skipped. If nothing remains, for example when the
                // only address ends in "Blank", CreateParts returns false and the load ends with
                // null without trying the fallback.
                for (const std::string& address : _proto->U3DBodyParts)
                    if (!EndsWithBlank(address))
                        if (auto* loaded = _assetList->GetAsset<Engine::GameObject>(address))
                            _templates.push_back(loaded);
                result.Complete(CreateParts() ? this : nullptr);
            }
            catch (const std::exception& e)
            {
                // An exception thrown while parts are made ends the operation as failed with its
                // text instead of escaping into the loader's callback.
                result.Complete(nullptr, e.what());
            }
        });
    return result;
}

// Needs _proto for the part type, and only LoadAndInstantiateAsync sets it; on a set filled from
// the caller's templates this ends with null. It can run with the owner gone, hence the empty
// texts in the log line.
PartSet::Load PartSet::LoadFallback()
{
    const bool ownerAlive = !m_ownerLife.expired();
    AvatarInstance::Log().Warning("{0} - {1}: Could not load part {2} - Using fallback.",
                                  ownerAlive ? OwnerText(*_owner) : std::string(),
                                  ownerAlive ? _owner->PlayerId() : std::string(), m_id);
    const auto* settings = Core::Singleton<IAvatarSettings>::Get(); // none: no fallback to load
    if (settings == nullptr || !_proto)
        return Finish(false);
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: no fallback to load
    if (loader == nullptr)
        return Finish(false);
    if (_assetList) // what the collectable's own list held goes before the fallback's list replaces it
        _assetList->Dispose();
    _assetList = loader->CreateList();
    const auto& fallbacks = settings->FallbackDict();
    const auto entry = fallbacks.find(_proto->Type);
    if (entry == fallbacks.end())
    {
        AvatarInstance::Log().Debug("No fallback set for {0}", static_cast<int>(_proto->Type));
        return Finish(false);
    }
    // Copied so that the callback asks the list for exactly the references added here, whatever
    // happens to the settings' dictionary in the meantime.
    const std::vector<Boot::Content::AssetReference> references = entry->second;
    for (const auto& reference : references)
        _assetList->AddAsset(reference);

    Load result;
    _assetList->Load().OnCompleted(
        [this, result, references, life = std::weak_ptr<int>(m_life),
         list = _assetList](const Engine::AsyncOperation& done)
        {
            // Same guard as for the first load: a further LoadFallback call replaces _assetList,
            // and the older completion then ends with null.
            if (life.expired() || m_released || list != _assetList)
            {
                result.Complete(nullptr);
                return;
            }
            try
            {
                if (done.Status() == Engine::AsyncOperationStatus::Succeeded && done.IsValid() &&
                    !m_ownerLife.expired())
                {
                    _templates.clear();
                    for (const auto& reference : references)
                        if (auto* loaded = _assetList->GetAsset<Engine::GameObject>(reference))
                            _templates.push_back(loaded);
                    result.Complete(CreateParts() ? this : nullptr);
                    return;
                }
                // There is no second fallback: a failed load or a vanished owner is logged and
                // ends with null.
                const bool alive = !m_ownerLife.expired();
                AvatarInstance::Log().Error("{0} - {1}: Could not load fallback for type",
                                            alive ? OwnerText(*_owner) : std::string(),
                                            alive ? _owner->PlayerId() : std::string());
                result.Complete(nullptr);
            }
            catch (const std::exception& e)
            {
                result.Complete(nullptr, e.what());
            }
        });
    return result;
}

// Rebuilds the part list from _templates, destroying parts made earlier. Each part takes its type
// from the template's BodyPart; a template without one is logged and left out while the rest go
// on. With three templates of which one lacks a BodyPart, two parts are made and the result is
// true.
bool PartSet::CreateParts()
{
    if (!m_parts || m_ownerLife.expired())
        return false;
    m_parts->clear();
    for (Engine::GameObject* objectTemplate : _templates)
    {
        const BodyPart* bodyPart = objectTemplate != nullptr ? objectTemplate->GetComponent<BodyPart>() : nullptr;
        if (bodyPart == nullptr)
        {
            AvatarInstance::Log().Error("Could not find type for body part {0}. Not creating part.",
                                        objectTemplate != nullptr ? objectTemplate->Name() : std::string());
            continue;
        }
        m_parts->push_back(std::make_unique<Part>(*_owner, objectTemplate, bodyPart->Type(), m_id));
    }
    return !m_parts->empty();
}

void PartSet::Release()
{
    // Set before anything is torn down, so that a load completing from here on ends with null
    // instead of making new parts.
    m_released = true;
    if (_assetList)
    {
        // Moved to a local first, so _assetList is already null while Dispose runs.
        auto list = std::move(_assetList);
        list->Dispose();
    }
    if (m_parts)
    {
        for (auto& part : *m_parts)
            part->Release();
        m_parts->clear();
        m_parts.reset();
    }
    _templates.clear();
}

// A part whose instantiation failed has no model and is passed over.
void PartSet::SetMeshActive(bool active)
{
    if (!m_parts)
        return;
    for (auto& part : *m_parts)
        if (Engine::GameObject* model = part->Model())
            model->SetActive(active);
}

void PartSet::ApplyWeights()
{
    if (m_parts)
        for (auto& part : *m_parts)
            part->ApplyWeights();
}

void PartSet::ApplyColors()
{
    if (m_parts)
        for (auto& part : *m_parts)
            part->ApplyColors();
}

bool PartSet::Overlaps(const RegionData& region) const
{
    if (m_parts)
        for (const auto& part : *m_parts)
            if (part->Overlaps(region))
                return true;
    return false;
}

bool PartSet::Overlaps(std::span<const RegionData> regions) const
{
    for (const RegionData& region : regions)
        if (Overlaps(region))
            return true;
    return false;
}

// Compares every pair until one overlaps; a released set on either side overlaps nothing.
bool PartSet::Overlaps(const PartSet& other) const
{
    if (!m_parts || !other.m_parts)
        return false;
    for (const auto& mine : *m_parts)
        for (const auto& theirs : *other.m_parts)
            if (mine->Overlaps(*theirs))
                return true;
    return false;
}

} // namespace Ruvadi::Avatar
