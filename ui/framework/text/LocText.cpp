/*
 * Shows a key as plain text on the Text display of its own object, finding that display when the
 * component wakes and again on a later SetText if it has none.
 */
#include "ui/framework/text/LocText.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cctype>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

void LocText::Awake()
{
    _tmpText = Engine::MakeWeakRef(Owner().GetComponent<Engine::Text>());
    if (!IsBlank(_key))
    {
        SetText(_key);
    }
}

void LocText::SetText(const std::string& key)
{
    // Stored before the display is looked for, so Key() and Clone() have the new key even when
    // nothing can show it. From Awake this is a self-assignment, which leaves the string as it
    // was.
    _key = key;
    Engine::Text* display = _tmpText.Get();
    if (display == nullptr && !IsDestroyed())
    {
        // A display added after the component.
        _tmpText = Engine::MakeWeakRef(Owner().GetComponent<Engine::Text>());
        display = _tmpText.Get();
    }
    if (display == nullptr)
    {
        Log.Error("LocText on '{0}': it has no text display, so the text cannot be updated",
                  IsDestroyed() ? std::string("(destroyed)") : Owner().Name());
        return;
    }
    display->SetText(key);
}

void LocText::SetTextFormatted(const std::string& key, const std::vector<std::string>& /*args*/)
{
    SetText(key);
}

} // namespace Ruvadi::UI::Framework::Text
