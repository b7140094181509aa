/*
 * Keeps a list of entries and the click listeners added for them, and turns clicks, scene starts
 * and element records into one selected index. Those paths meet in OnButtonPressed, which stores
 * the index and has the concrete group restyle the entries through ShowEntry. _buttons and
 * _buttonActionPairs describe the same entries, so registering and unregistering change both
 * together.
 */
#include "ui/framework/controls/ButtonGroup.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "ui/framework/controls/ButtonInGroupMono.h"
#include "ui/framework/controls/SharedWithOwner.h"

#include <algorithm>
#include <string>

namespace Ruvadi::UI::Framework
{
namespace
{

// How a warning names an entry: a component by its object, a template entry by its kind.
std::string EntryName(const IButtonInGroup& entry)
{
    // The entry interface is no component, hence the cast across to it. A destroyed component is
    // named without asking for its owner.
    if (const auto* component = dynamic_cast<const Engine::Component*>(&entry); component != nullptr)
        return component->IsDestroyed() ? std::string("a destroyed ButtonInGroupMono")
                                        : component->Owner().Name() + " (ButtonInGroupMono)";
    return "ButtonInGroup";
}

} // namespace

const Core::LogGroup& ButtonGroup::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.button_group_control", Core::LogLevel::Error);
    return s_log;
}

void ButtonGroup::Initialize()
{
    // Both Start and OnSceneStart come through here, and whichever runs first does the work; a
    // second pass would put the active index back to the default.
    if (_initialized)
        return;
    _initialized = true;
    for (std::size_t i = 0; i < _initButtons.size(); ++i)
        if (_initButtons[i] != nullptr)
            RegisterButton(_initButtons[i], static_cast<int>(i));
    _activeIndex = _defaultIndex;
}

void ButtonGroup::RegisterButton(std::shared_ptr<IButtonInGroup> button, int index)
{
    if (button == nullptr)
        return;
    // Registered twice, the entry would keep listeners that no unregistration could reach.
    if (_buttonActionPairs.contains(button.get()))
        UnregisterButton(*button);
    // The listener holds the group weakly, so a click that arrives after the group has gone does
    // nothing.
    const Engine::WeakRef<Engine::Component> self = Engine::MakeWeakRef<Engine::Component>(this);
    const auto onClick = [self, index]
    {
        if (auto* group = static_cast<ButtonGroup*>(self.Get()))
            group->OnButtonPressed(index);
    };
    // Each listener id is kept beside its button, since RemoveListener needs the id that
    // AddListener gave out.
    Listeners listeners;
    for (const auto& handle : button->Buttons())
        if (auto* engineButton = handle.Get())
            listeners.emplace_back(handle, engineButton->OnClick().AddListener(onClick));
    _buttonActionPairs.emplace(button.get(), std::move(listeners));
    _buttons.push_back(std::move(button));
}

void ButtonGroup::UnregisterButton(const IButtonInGroup& button)
{
    const auto found = _buttonActionPairs.find(&button);
    if (found == _buttonActionPairs.end())
    {
        Log().Warning("Button group {0} has not been registered. Cannot unregister it.", EntryName(button));
        return;
    }
    for (const auto& [handle, listenerId] : found->second)
        if (auto* engineButton = handle.Get())
            engineButton->OnClick().RemoveListener(listenerId);
    _buttonActionPairs.erase(found);
    // Last, because this may release the final reference to the entry; the test compares addresses
    // and reads nothing from it.
    std::erase_if(_buttons, [&button](const auto& entry) { return entry.get() == &button; });
}

void ButtonGroup::UnregisterAll()
{
    // The copy keeps the entries alive and the loop valid while UnregisterButton erases from
    // _buttons.
    const auto entries = _buttons;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        UnregisterButton(**entry);
}

void ButtonGroup::RefreshMonoButtonChildren(int desiredActiveIndex)
{
    UnregisterAll();
    const auto found = Owner().GetComponentsInChildren<IButtonInGroup>(Engine::IncludeInactive::Yes);
    for (std::size_t position = 0; position < found.size(); ++position)
    {
        auto* mono = dynamic_cast<ButtonInGroupMono*>(found[position]);
        // A skipped component keeps its position: the entries after it keep theirs as click indexes.
        if (mono != nullptr && mono->Enabled())
            RegisterButton(SharedWithOwner<IButtonInGroup>(*mono), static_cast<int>(position));
    }
    // With no entries, last would be -1 and std::clamp would get an upper bound below its lower
    // one, which is undefined. With three entries, a desired index of 5 becomes 2 and -1 becomes
    // 0.
    if (_buttons.empty())
        return;
    const int last = static_cast<int>(_buttons.size()) - 1;
    OnButtonPressed(std::clamp(desiredActiveIndex, 0, last));
}

void ButtonGroup::OnSceneStart()
{
    // The scene may report loaded before Start has run, and the entries must exist before one is
    // selected.
    Initialize();
    OnButtonPressed(_cacheBetweenScenes ? _activeIndex : _defaultIndex);
}

void ButtonGroup::OnButtonPressed(int index)
{
    _activeIndex = index;
    // A copy: restyling may run engine code that changes the group's entries.
    const auto entries = _buttons;
    // An index outside the list is not refused: with three entries, index 5 shows all of them as
    // unselected.
    for (std::size_t i = 0; i < entries.size(); ++i)
        ShowEntry(*entries[i], static_cast<int>(i) == index);
}

void ButtonGroup::OnNewElement()
{
    if (const auto* element = Element())
        ProcessNewData(element->GetData());
}

void ButtonGroup::OnElementData()
{
    if (const auto* element = Element())
        ProcessNewData(element->GetData());
}

void ButtonGroup::CacheWorldCamera()
{
    Log().Trace("This ui control [{0}] does not guarantee a canvas component in the parent, so world camera was not "
                "cached.",
                Id());
}

void ButtonGroup::ProcessNewData(const ButtonGroupElementData& newData)
{
    if (_activeIndex != newData.ActiveButtonIndex)
        OnButtonPressed(newData.ActiveButtonIndex);
    // A request counts as served only if element and number both match: number 3 from the same
    // element is skipped the second time, while number 4, or 3 from another element, is carried
    // out.
    const void* element = Element();
    const bool served = element == m_servedRefreshElement && newData.RefreshRequestNumber() == m_servedRefreshNumber;
    if (newData.RefreshChildButtonList.first && !served)
    {
        // Noted before collecting, so a notification raised during the restyling finds the request
        // already served.
        m_servedRefreshElement = element;
        m_servedRefreshNumber = newData.RefreshRequestNumber();
        RefreshMonoButtonChildren(newData.RefreshChildButtonList.second);
    }
    // Handled last, so a record that asks for both collecting and dropping leaves the group empty.
    if (newData.UnregisterButtonList)
        UnregisterAll();
}

} // namespace Ruvadi::UI::Framework
