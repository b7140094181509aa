#pragma once
// One entry of a button group: the engine buttons that all select the entry's index, and the images, texts and
// backgrounds that the group restyles when the selection changes. Either listed in the group's template
// (ButtonInGroup) or found as a component below the group (ButtonInGroupMono). Handles that read as gone are skipped.
// Main thread only.

#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{

class IButtonInGroup
{
public:
    using ButtonList = std::vector<Engine::WeakRef<Engine::Button>>;
    using ImageList = std::vector<Engine::WeakRef<Engine::Image>>;
    using TextList = std::vector<Engine::WeakRef<Engine::Text>>;

    virtual ~IButtonInGroup() = default;

    [[nodiscard]] virtual const ButtonList& Buttons() const = 0;
    [[nodiscard]] virtual const ImageList& Images() const = 0;
    [[nodiscard]] virtual const TextList& Texts() const = 0;
    [[nodiscard]] virtual const ImageList& ButtonBgImages() const = 0;
};

// The four lists of an entry as the screen template writes them.
struct ButtonInGroupParts
{
    IButtonInGroup::ButtonList Buttons;
    IButtonInGroup::ImageList Images;
    IButtonInGroup::TextList Texts;
    IButtonInGroup::ImageList ButtonBgImages;
};

// An entry that answers from the four lists it holds: what both kinds of entry are.
class ButtonInGroupLists : public IButtonInGroup
{
public:
    [[nodiscard]] const ButtonList& Buttons() const override { return m_parts.Buttons; }
    [[nodiscard]] const ImageList& Images() const override { return m_parts.Images; }
    [[nodiscard]] const TextList& Texts() const override { return m_parts.Texts; }
    [[nodiscard]] const ImageList& ButtonBgImages() const override { return m_parts.ButtonBgImages; }

protected:
    ButtonInGroupLists() = default;
    explicit ButtonInGroupLists(ButtonInGroupParts parts) : m_parts(std::move(parts)) {}
    [[nodiscard]] ButtonInGroupParts& Parts() { return m_parts; }

private:
    ButtonInGroupParts m_parts;
};

} // namespace Ruvadi::UI::Framework
