#pragma once
// The props on a model's attach points: spawns them from content (loaded through an asset list, or taken from a
// pool), attaches them under their attachable ids through the model's attach point provider, moves an existing
// prop, hands a prop over to another holder, hides the props on a set of points, removes props and releases their
// content, and spawns the model's permanent props for the current feature. On a model template it is a set-up
// component: every instance gets its own holder sharing the template's permanent prop list. Content lists are held
// per attachable id until the prop is removed or handed over, or the holder goes. Main thread only.
//
//     auto& holder = model.AddComponent<PropHolder>();
//     holder.SetInstanceData(model.GetTransform());
//     holder.AddProp(sword, Avatar::Mesh::AttachPoint::Prop_R_Hand);
//     holder.HideAllProps(kHandPoints);   // raises OnPropsHidden

#include "animation/events/PropData.h"
#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar::Mesh
{
class IAttachable;
class IAttachPointProvider;
class IMeshInstance;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Animation::Events
{

class PropHolder final : public Engine::Component, public Avatar::Mesh::IMeshAssemblerHelper
{
public:
    using DuplicateIdHandlingMode = Events::DuplicateIdHandlingMode;
    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    PropHolder() = default;
    // An authored holder with its permanent props (the template's own list, shared with its instances).
    explicit PropHolder(std::vector<PropData> permanentProps);
    ~PropHolder() override;

    // On the template: its instance gets (or keeps) a holder of its own on the instance's root, sharing this one's
    // permanent list, which then runs Init.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;
    // For a holder made in code (avatar instances): no permanent props, meshTransform holds the props; Init.
    void SetInstanceData(Engine::Transform& meshTransform);
    // Starts with no held content and spawns the permanent props of the current feature.
    void Init();
    void AddProp(const PropData& propData, Avatar::Mesh::AttachPoint defaultAttach);
    void RemoveProp(const PropData& propData);
    // Removes every prop with an id held at any of the points (props without an id are permanent and stay), then
    // raises OnPropsHidden.
    void HideAllProps(std::span<const Avatar::Mesh::AttachPoint> attachPoints);
    // Takes the prop guid from otherPropHolder's model to attachPoint of this one, with its content list.
    void ReparentAttachable(PropHolder& otherPropHolder, std::string_view guid, Avatar::Mesh::AttachPoint attachPoint);

    // OnPropsHidden: raised by HideAllProps.
    HandlerId AddOnPropsHidden(Handler handler);
    void RemoveOnPropsHidden(HandlerId id);

    // The permanent props (shared with the template and its other instances).
    [[nodiscard]] const std::vector<PropData>& PermanentProps() const { return *_permanentPropList; }
    // Whether a content list is held under that attachable id.
    [[nodiscard]] bool HoldsContent(std::string_view id) const;
    [[nodiscard]] std::size_t HeldContentCount() const { return _loadedPropAssets.size(); }
    // The transform whose attach point provider holds the props; null before set-up or once it is gone.
    [[nodiscard]] Engine::Transform* Holder() const;

protected:
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    struct Pending;

    void LoadAndSpawn(PropData propData, const std::string& id, Avatar::Mesh::AttachPoint defaultAttach);
    void OnLoaded(const std::shared_ptr<Pending>& pending);
    void SpawnAttachable(const PropData& propData, Engine::GameObject* propTemplate, const std::string& id,
                         Avatar::Mesh::AttachPoint defaultAttach);
    // A new prop object (from the pool, or an instance of the template) and its attachable; null when neither
    // gives one.
    [[nodiscard]] Avatar::Mesh::IAttachable* CreateAttachable(const PropData& propData,
                                                              Engine::GameObject* propTemplate);
    void KeepContent(const std::string& id, std::shared_ptr<Boot::Content::IAssetList> list);
    void ReleaseContent(const std::string& id);
    [[nodiscard]] Avatar::Mesh::IAttachPointProvider* HolderProvider() const;
    [[nodiscard]] Avatar::Mesh::IAttachPointProvider* OwnProvider() const;
    [[nodiscard]] static State::FeatureState CurrentFeature();

    std::shared_ptr<std::vector<PropData>> _permanentPropList = std::make_shared<std::vector<PropData>>();
    std::map<std::string, std::shared_ptr<Boot::Content::IAssetList>, std::less<>> _loadedPropAssets;
    Engine::Transform* _holder = nullptr;
    std::weak_ptr<const void> m_holderLife; // of _holder's object
    std::vector<std::pair<HandlerId, Handler>> m_onPropsHidden;
    HandlerId m_nextHandlerId = 1;
    // Loads in flight; their completions find the holder through this token and do nothing once it is gone.
    std::shared_ptr<PropHolder*> m_self = std::make_shared<PropHolder*>(this);
};

} // namespace Ruvadi::Animation::Events
