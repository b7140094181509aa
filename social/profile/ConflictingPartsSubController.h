#pragma once
// One row of the avatar editor's conflict prompt: the name of a part that applying the chosen one would take off.
// Made by the editor when the prompt opens; main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class TextElement;
}

namespace Ruvadi::Social::Profile
{

class ConflictingPartsSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kLogGroup = "ui.player_profile.conflicting_parts";

    ConflictingPartsSubController(std::string id, const std::string& parentId, const std::string& partId);
    [[nodiscard]] const UI::Framework::TextElement& Text() const { return *_text; }
    void Dispose() override {}

private:
    std::shared_ptr<UI::Framework::TextElement> _text;
};

} // namespace Ruvadi::Social::Profile
