#pragma once
// The avatar collectable card as the screens of earlier folders hold it (the character information screen's avatar
// item list, the roster's gear lists): a list row showing one avatar item, either a hero's training-tier reward or an
// item blueprint, whose craft button hands the card's data to its host. The cards come from the factory the boot
// installs as Singleton<IAvatarCollectableCardFactory>; a run without it shows no cards. Main thread.
//
//     auto* cards = Singleton<IAvatarCollectableCardFactory>::Get();
//     auto card = cards->MakeAvatarCollectableCard("chinfo_training_list.list_sub_0", "Char_Info_Controller",
//                                                  AvatarCollectableUIData("Vexa", "Node1", 0, true), onCraft);
//     card->UpdateDataTrainingTierNode("Vexa", "Node2", 0);   // the row re-bound on a refresh

#include "progression/api/AvatarCollectableUIData.h"
#include "ui/framework/api/ISubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Progression
{

class IAvatarCollectableCard : public UI::Framework::ISubController
{
public:
    using CraftAction = std::function<void(const AvatarCollectableUIData&)>;

    // Re-binds the card to a hero's node tier (the level display and the state carry over) and shows it again.
    virtual void UpdateDataTrainingTierNode(const std::string& characterId, const std::string& nodeId,
                                            std::int32_t tierIdx) = 0;
    // Re-binds the card to a blueprint with the state given, and shows it again.
    virtual void UpdateDataBlueprint(const std::string& avatarCollectableId,
                                     const Protos::Gmt::AvatarCollectableProto* avatarCollectableProto,
                                     TierUIState uiState) = 0;
    // Whether the card's craft badge shows.
    [[nodiscard]] virtual bool IsBadgeActive() const = 0;
    // What the card shows and hands to its craft action.
    [[nodiscard]] virtual const AvatarCollectableUIData& Data() const = 0;
};

class IAvatarCollectableCardFactory
{
public:
    virtual ~IAvatarCollectableCardFactory() = default;

    // A card under the parent controller, its elements named by id; it shows the data at once.
    [[nodiscard]] virtual std::shared_ptr<IAvatarCollectableCard>
    MakeAvatarCollectableCard(std::string id, const std::string& parentControllerId, AvatarCollectableUIData data,
                              IAvatarCollectableCard::CraftAction onCraftButtonPress) const = 0;
};

} // namespace Ruvadi::Progression
