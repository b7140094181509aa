/*
 * Keeps a chosen index and its caption in step with a list of options, and builds a row of
 * clickable objects per option while the list is open. Changes to the options or the index end in
 * a caption refresh, which indexes the options directly, so the index is brought into range first.
 * A click toggles the list; a click on a row goes through the same setter as code does, then
 * closes it. The list pointer doubles as the open flag and is dropped on closing, disabling and
 * destruction.
 */
#include "engine/ui/Dropdown.h"

#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>

namespace Ruvadi::Engine
{

void Dropdown::SetOptions(std::vector<OptionData> options)
{
    m_options = std::move(options);
    // With value 4 and three new options the value becomes 2; the caption is refreshed after this
    // because it reads the option at the value.
    m_value = Clamped(m_value);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const auto& text : texts)
        m_options.push_back({text, nullptr});
    // Adding cannot push the value out of range, but the first option added to an empty dropdown
    // becomes the chosen one, as the value is already 0.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    m_options.insert(m_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

int Dropdown::Clamped(int value) const
{
    // The empty case is split off because std::clamp needs low <= high, and the high bound would
    // be -1. With three options, 7 gives 2 and -1 gives 0.
    return m_options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
}

void Dropdown::Set(int value, bool notify)
{
    const int clamped = Clamped(value);
    if (clamped == m_value)
        return;
    m_value = clamped;
    RefreshShownValue();
    // A listener that sets another value gets it stored and shown, but returns here, so listeners
    // cannot call each other without end.
    if (!notify || m_notifying)
        return;
    m_notifying = true;
    m_onValueChanged.Invoke(m_value);
    m_notifying = false;
}

void Dropdown::SetCaptionText(Text* text)
{
    m_captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image)
{
    m_captionImage = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    const OptionData* chosen = m_options.empty() ? nullptr : &m_options[static_cast<std::size_t>(m_value)];
    if (m_captionText != nullptr && !m_captionText->IsDestroyed())
        m_captionText->SetText(chosen != nullptr ? chosen->Text : std::string());
    if (m_captionImage != nullptr && !m_captionImage->IsDestroyed())
    {
        m_captionImage->SetSprite(chosen != nullptr ? chosen->Image : nullptr);
        // Without a sprite the image is disabled, not left drawing an empty one.
        m_captionImage->SetEnabled(chosen != nullptr && chosen->Image != nullptr);
    }
}

bool Dropdown::SetItemHeight(float height)
{
    if (!AcceptPositive(*this, "dropdown", "ItemHeight", height))
        return false;
    // Rows are measured when the list is built, so a list already open keeps its height until it
    // is opened again.
    m_itemHeight = height;
    return true;
}

void Dropdown::OnPointerClick(PointerEventData& data)
{
    if (data.Button != PointerButton::Left)
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsActive() || !IsInteractable() || GetRectTransform() == nullptr)
        return;
    Runtime& runtime = GetRuntime();
    GameObject& list = runtime.CreateObject("Dropdown List");
    list.GetTransform().SetParent(&Owner().GetTransform());
    auto& listRect = list.AddComponent<RectTransform>();
    // Three options at the default height of 40 give a list 120 units high.
    const float height = m_itemHeight * static_cast<float>(m_options.size());
    // Hangs below the dropdown, as wide as it.
    (void)listRect.SetAnchors({0, 0}, {1, 0});
    (void)listRect.SetPivot({0.5f, 1});
    (void)listRect.SetSizeDelta({0, height});
    list.AddComponent<Image>();
    // From here the dropdown counts as expanded, and Hide has an object to destroy.
    m_list = &list;
    for (std::size_t i = 0; i < m_options.size(); ++i)
    {
        // Each row hangs from the list's top edge at its index times the row height: at 40 units,
        // row 2 sits at -80.
        GameObject& item = runtime.CreateObject("Item " + std::to_string(i) + ": " + m_options[i].Text);
        item.GetTransform().SetParent(&list.GetTransform());
        auto& itemRect = item.AddComponent<RectTransform>();
        // Rows from the top of the list, as wide as it.
        (void)itemRect.SetAnchors({0, 1}, {1, 1});
        (void)itemRect.SetPivot({0.5f, 1});
        (void)itemRect.SetAnchoredPosition({0, -m_itemHeight * static_cast<float>(i)});
        (void)itemRect.SetSizeDelta({0, m_itemHeight});
        item.AddComponent<Image>();
        auto& button = item.AddComponent<Button>();
        GameObject& label = runtime.CreateObject("Item Label");
        label.GetTransform().SetParent(&item.GetTransform());
        auto& labelRect = label.AddComponent<RectTransform>();
        (void)labelRect.SetAnchors({0, 0}, {1, 1});
        (void)labelRect.SetSizeDelta({0, 0});
        auto& text = label.AddComponent<Text>();
        text.SetText(m_options[i].Text);
        // The label covers the whole row; taking no hits, it leaves them to the row's image.
        text.SetRaycastTarget(false);
        // The dropdown may be gone by the time the item is clicked: the item holds it by id.
        const ObjectRef self(&Owner());
        const int index = static_cast<int>(i);
        button.OnClick().AddListener(
            [self, index, this]
            {
                if (self.Get() == nullptr)
                    return;
                // Choosing the option already chosen notifies nobody, yet the list still closes.
                SetValue(index);
                Hide();
            });
    }
}

void Dropdown::Hide()
{
    if (m_list == nullptr)
        return;
    GameObject* list = m_list;
    // Cleared before the destruction, so a nested Hide finds nothing to do. The runtime is asked
    // whether it still owns the list, as the object may have been destroyed by other means.
    m_list = nullptr;
    if (!IsDestroyed() && GetRuntime().Owns(list))
        GetRuntime().Destroy(*list);
}

void Dropdown::OnDisable()
{
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy()
{
    m_list = nullptr; // goes with the dropdown's object
    Selectable::OnDestroy();
}

} // namespace Ruvadi::Engine
