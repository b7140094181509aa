/*
 * Turns a remembered key and parameter list into text and writes it to a display that is looked up
 * on demand. UpdateText secures the display before it stores anything, so a call that finds none
 * leaves the remembered state as it was. A clone starts without key or parameters.
 */
#include "ui/framework/text/CineTextRider.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "ui/framework/text/TextManager.h"

#include <string>

namespace Ruvadi::UI::Framework::Text
{

void CineTextRider::UpdateText(std::string_view key, const std::vector<TextReference>* parameterList)
{
    if (IsDestroyed())
    {
        return;
    }
    Engine::Text* display = FindDisplay();
    if (display == nullptr)
    {
        Log.Error("CineTextRider on '{0}': its text display reference is missing, so the text cannot be updated",
                  Owner().Name());
        return;
    }
    if (!key.empty())
    {
        _currentKey = std::string(key);
    }
    // Without a first key the call ends before the list is stored, so parameters passed alone are
    // not kept.
    if (_currentKey.empty())
    {
        return;
    }
    if (parameterList != nullptr)
    {
        _parameters = *parameterList;
    }
    display->SetText(TextManager::ShownText(_currentKey, _parameters));
}

Engine::Text* CineTextRider::FindDisplay()
{
    if (Engine::Text* display = Text.Get())
    {
        return display;
    }
    Engine::Text* found = Owner().GetComponent<Engine::Text>();
    if (found != nullptr)
    {
        // Remembered weakly, so a display that goes away is looked up again.
        Text = Engine::MakeWeakRef(found);
    }
    return found;
}

std::shared_ptr<Engine::Component> CineTextRider::Clone() const
{
    auto copy = std::make_shared<CineTextRider>();
    copy->Text = Text;
    copy->Table = Table;
    return copy;
}

void CineTextRider::OnCloned(const Engine::CloneMap& copies)
{
    Text = copies.Remap(Text);
}

} // namespace Ruvadi::UI::Framework::Text
