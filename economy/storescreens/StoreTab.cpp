/*
 * Implements the store's tab buttons and its row of currency amounts. A tab is made by the
 * factory, which binds it to its template's parts; Init then gives it an id, a label and its click
 * listener, and a tap passes the current id to the subscribed handlers. The currency handler maps
 * each child of its object to a currency by the child's name, then either replaces the amounts
 * from balances or adds awards to them. Both need Bind before anything else has a visible effect.
 */
#include "economy/storescreens/StoreTab.h"

#include "economy/storescreens/StoreCurrencyHandler.h"
#include "economy/storescreens/StoreViewParts.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"

namespace Corvane::Store
{

StoreTab* StoreTab::StoreTabFactory::Create(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::Transform& parent) const
{
    if (m_tabTemplate == nullptr)
        return nullptr;
    auto& made = m_tabTemplate->Instantiate(runtime, &parent);
    made.GetTransform().LocalPosition = {};
    made.GetTransform().LocalScale = {1.0f, 1.0f, 1.0f};
    // Bind comes first because SetButtonSelected colours the label and image that Bind finds. The
    // tab has no id and ignores taps until the caller runs Init.
    auto& tab = made.AddComponent<StoreTab>();
    tab.Bind();
    tab.SetButtonSelected(false);
    return &tab;
}

void StoreTab::Bind()
{
    m_tabButton = Owner().GetComponent<Ruvadi::Engine::Button>();
    m_buttonImage = Owner().GetComponent<Ruvadi::Engine::Image>();
    m_tabText = StoreViewParts::Find<Ruvadi::Engine::Text>(Owner(), "Label");
}

// Run once per tab, since each call adds another click listener; a later change of id goes through
// SetTabId. The text manager is stored first because SetTabId looks the label up in it.
void StoreTab::Init(const Ruvadi::UI::Framework::ITextManager* textManager, const std::string& id)
{
    m_textManager = textManager;
    SetTabId(id);
    if (m_tabButton != nullptr)
        m_tabButton->OnClick().AddListener(
            [this]
            {
                // Iterates over a copy, so a handler may add or remove subscriptions during the
                // tap. m_tabId is read at tap time, so an id set after Init is the one passed on.
                const auto handlers = m_onButtonTapped;
                for (const auto& [handlerId, handler] : handlers)
                    handler(m_tabId);
            });
}

void StoreTab::SetTabId(const std::string& id)
{
    m_tabId = id;
    // Id "gems" looks up "gems_name"; with no text manager the key itself becomes the label.
    const std::string key = id + "_name";
    StoreViewParts::SetText(m_tabText, m_textManager == nullptr ? key : m_textManager->GetString(key));
}

std::uint64_t StoreTab::AddOnButtonTapped(std::function<void(const std::string&)> handler)
{
    const auto id = m_nextHandler++;
    m_onButtonTapped.emplace_back(id, std::move(handler));
    return id;
}

void StoreTab::RemoveOnButtonTapped(std::uint64_t id)
{
    std::erase_if(m_onButtonTapped, [id](const auto& entry) { return entry.first == id; });
}

void StoreTab::SetButtonSelected(bool selected)
{
    m_selected = selected;
    StoreViewParts::SetColor(m_tabText, selected ? TextSelectedColor : TextUnselectedColor);
    StoreViewParts::SetColor(m_buttonImage, selected ? ButtonSelectedColor : ButtonUnselectedColor);
}

// Handlers are dropped first, so a tap that still arrives raises nothing. Calling it again after
// the object is destroyed does nothing more.
void StoreTab::Destroy()
{
    m_onButtonTapped.clear();
    if (!IsDestroyed() && !Owner().IsDestroyed())
        GetRuntime().Destroy(Owner());
}

std::string StoreTab::Label() const
{
    return m_tabText == nullptr ? std::string() : m_tabText->GetText();
}

void StoreCurrencyHandler::Bind()
{
    // Cleared first, so binding again rebuilds the map instead of doubling it. The child's name
    // must equal the currency type exactly, as both update methods match on it.
    m_storeCurrency.clear();
    for (auto* child : StoreViewParts::LiveChildren(Owner()))
    {
        StoreCurrencyMap entry;
        entry.CurrencyName = child->Name();
        entry.CurrencyImage = StoreViewParts::Object(*child, "Icon");
        entry.AmountLabel = StoreViewParts::Find<Ruvadi::Engine::Text>(*child, "Amount");
        m_storeCurrency.push_back(entry);
    }
}

// Switches the icon and the amount label; the currency's own row object keeps its active state.
void StoreCurrencyHandler::Show(StoreCurrencyMap& entry, bool shown)
{
    StoreViewParts::SetActive(entry.CurrencyImage, shown);
    if (entry.AmountLabel != nullptr)
        StoreViewParts::SetActive(&entry.AmountLabel->Owner(), shown);
}

void StoreCurrencyHandler::UpdateBalance(const Corvane::Platform::InAppPurchases::BalanceMap& balances)
{
    // Everything is hidden first, so a currency absent from the new balances disappears from the
    // row. A balance with no matching child is ignored.
    for (auto& entry : m_storeCurrency)
        Show(entry, false);
    for (const auto& balance : balances)
        for (auto& entry : m_storeCurrency)
            if (entry.CurrencyName == balance.Value.CurrencyType)
            {
                entry.Amount = balance.Value.Amount;
                StoreViewParts::SetText(entry.AmountLabel, std::to_string(entry.Amount));
                Show(entry, true);
            }
}

void StoreCurrencyHandler::UpdateCurrency(const Corvane::Platform::InAppPurchases::AmountMap& awards)
{
    for (const auto& award : awards)
        for (auto& entry : m_storeCurrency)
            if (entry.CurrencyName == award.Key)
            {
                // Awards are increments: an amount of 100 with an award of 50 becomes 150.
                // Currencies not in the awards stay as they are, shown or hidden.
                entry.Amount += award.Value;
                StoreViewParts::SetText(entry.AmountLabel, std::to_string(entry.Amount));
                Show(entry, true);
            }
}

std::vector<StoreCurrencyHandler::Shown> StoreCurrencyHandler::ShownAmounts() const
{
    std::vector<Shown> shown;
    // Entries without an amount label are left out, even if their icon is visible.
    for (const auto& entry : m_storeCurrency)
        if (entry.AmountLabel != nullptr && StoreViewParts::IsShown(&entry.AmountLabel->Owner()))
            shown.push_back(Shown{entry.CurrencyName, entry.Amount});
    return shown;
}

} // namespace Corvane::Store
