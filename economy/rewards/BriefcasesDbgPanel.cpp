/*
 * Draws the briefcase panel afresh on each GUI pass from the current templates and inventory, and
 * handles a click in the same pass that reports it. Draw lists the owned briefcases and keeps the
 * selection, then hands it to DrawSelected, whose button leads to SendOpen. What lasts between
 * passes is the selection and one message line. The RPC handlers write that message through a weak
 * pointer, so the outcome of a request appears in a later pass.
 */
#include "economy/rewards/BriefcasesDbgPanel.h"

#include "core/Singleton.h"
#include "engine/GuiRecorder.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

#include <utility>
#include <vector>

namespace Ruvadi::Economy::Rewards
{
namespace
{

// Removes each occurrence found from left to right, not just a prefix: "VI_Briefcase_Tier_2"
// becomes "Briefcase_Tier_2". The search resumes at the cut, so adjacent occurrences go too. part
// must not be empty, because an empty text is found at the same position again and the loop would
// not end.
std::string RemoveAll(std::string text, std::string_view part)
{
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

} // namespace

BriefcasesDbgPanel::BriefcasesDbgPanel(Engine::GuiRecorder& gui) : m_gui(gui) {}

BriefcasesDbgPanel::~BriefcasesDbgPanel() = default;

void BriefcasesDbgPanel::OnShow()
{
    m_state->SelectedBriefcase.reset();
    // This also replaces the text of a reply that arrived while the panel was hidden.
    m_state->DebugMessage = std::string(kHint);
}

void BriefcasesDbgPanel::OnHide()
{
    m_state->SelectedBriefcase.reset();
    m_state->DebugMessage.clear();
}

void BriefcasesDbgPanel::Draw()
{
    m_gui.Label(m_state->DebugMessage);
    if (m_gui.Button("Clear Error Msg"))
        m_state->DebugMessage.clear();

    // The message and its clear button are drawn before this test, so they work without templates.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent before the templates are up
    if (templates == nullptr)
        return;
    // The matches are collected first because the label with their number is drawn above the
    // buttons.
    std::vector<Protos::Inventory::PlayerVaultItem> briefcases;
    auto walk = Core::Singleton<State::IInventoryManager>::Require().Enumerate<Protos::Inventory::PlayerVaultItem>();
    // The walk ends when a step fails as well as when no record is left.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto* item = templates->TryGet<Protos::Gmt::VaultItemProto>(walk.Current().RefViId);
        if (item != nullptr && item->TypeCase() == Protos::Gmt::VaultItemProto::TypeOneofCase::BriefcaseData)
            briefcases.push_back(walk.Current());
    }
    m_gui.Label("Owned briefcase types: " + std::to_string(briefcases.size()));
    for (const auto& briefcase : briefcases)
    {
        if (!m_gui.Button(briefcase.RefViId + " Count: " + std::to_string(briefcase.Quantity)))
            continue;
        // A second click on the selected briefcase deselects it. The ids are compared because the
        // selection is a copy of the record, made at the click; its quantity is not refreshed
        // afterwards.
        const bool selected = m_state->SelectedBriefcase && m_state->SelectedBriefcase->RefViId == briefcase.RefViId;
        if (selected)
            m_state->SelectedBriefcase.reset();
        else
            m_state->SelectedBriefcase = briefcase;
    }
    // The reference passed on points into the shared state, so DrawSelected and SendOpen must not
    // reset the selection while they use it.
    if (m_state->SelectedBriefcase)
        DrawSelected(*m_state->SelectedBriefcase);
}

void BriefcasesDbgPanel::DrawSelected(const Protos::Inventory::PlayerVaultItem& briefcase)
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // checked by Draw
    const auto* item = templates->TryGet<Protos::Gmt::VaultItemProto>(briefcase.RefViId);
    if (item == nullptr || item->TypeCase() != Protos::Gmt::VaultItemProto::TypeOneofCase::BriefcaseData)
    {
        m_gui.Label("Error: could not load briefcase");
        return;
    }
    const auto& data = item->BriefcaseData();
    // The option may be absent or name another kind of reward; both leave the label's value blank,
    // and the box id is read only once its case is confirmed.
    const bool namesBox =
        data.RewardOption &&
        data.RewardOption->RewardTypeCase() == Protos::Gmt::RewardOptionProto::RewardTypeOneofCase::RefRbRewardBoxId;
    m_gui.Label("Rewards: " + (namesBox ? data.RewardOption->RefRbRewardBoxId() : std::string()));
    m_gui.Label("Cost: " + data.RefCbpCostBox);
    if (m_gui.Button("Open Briefcase"))
        SendOpen(briefcase);
}

void BriefcasesDbgPanel::SendOpen(const Protos::Inventory::PlayerVaultItem& briefcase)
{
    Protos::Rpc::OpenBriefcaseRequestProto request;
    request.BriefcaseRef = RemoveAll(briefcase.RefViId, "VI_");
    request.Quantity = 1;
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // absent before the plug-in client is up
    if (rpc == nullptr)
    {
        m_state->DebugMessage = "the game server cannot be reached";
        return;
    }
    // The handlers hold the state weakly instead of capturing the panel: they neither touch a
    // destroyed panel nor keep its state alive, and lock() holds it just for the write.
    const std::weak_ptr<PanelState> state = m_state;
    const auto sent = rpc->Send<Protos::Rpc::OpenBriefcaseResponseProto>(
        request,
        [state](const Protos::Rpc::OpenBriefcaseResponseProto& reply)
        {
            if (const auto alive = state.lock())
                alive->DebugMessage = std::string(Protocol::EnumNameOrNumber(reply.Result));
        },
        [state](const Platform::Network::RpcException& error)
        {
            if (const auto alive = state.lock())
                alive->DebugMessage = error.what();
        });
    if (!sent)
        m_state->DebugMessage = sent.Error().Message;
}

} // namespace Ruvadi::Economy::Rewards
