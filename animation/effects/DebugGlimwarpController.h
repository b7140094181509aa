#pragma once
// The invisibility effect's marker for the authoring tools: put on a character in the editor to preview its
// GlimwarpVisibilityController. It has no fields and does nothing at run time; templates that carry it keep it when
// copied. Main thread only.
//
//     character.AddComponent<Editor::DebugGlimwarpController>();

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Animation::Effects::Editor
{

class DebugGlimwarpController final : public Engine::Component
{
protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<DebugGlimwarpController>();
    }
};

} // namespace Ruvadi::Animation::Effects::Editor
