#pragma once
// A trait row: the trait's name (the key configured on the row's text, with the trait as its token) and the
// trait's icon. Main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class CharacterTraitSubController final : public Framework::BaseSubController
{
public:
    CharacterTraitSubController(std::string id, const std::string& parentControllerId, std::string_view traitId);

    void UpdateTrait(std::string_view traitId);
    void Dispose() override {}

    [[nodiscard]] Framework::TextElement& Name() const { return *_name; }
    [[nodiscard]] Framework::ImageElement& Icon() const { return *_icon; }

private:
    std::shared_ptr<Framework::TextElement> _name;
    std::shared_ptr<Framework::ImageElement> _icon;
};

} // namespace Ruvadi::UI::Screens
