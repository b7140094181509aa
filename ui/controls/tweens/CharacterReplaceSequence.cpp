/*
 * Turns an unsupported operation into a logged error and a failed result.
 */
#include "ui/controls/tweens/CharacterReplaceSequence.h"

#include "core/LogGroup.h"

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{
const Core::LogGroup& s_log = Core::LogGroup::Create(CharacterReplaceSequence::kLogGroup, Core::LogLevel::Warning);
}

SequenceResult CharacterReplaceSequence::Unsupported(const char* operation)
{
    SequenceResult result = NotImplemented(operation);
    s_log.Error("character replace sequence: {0}", result.Error().Message);
    return result;
}

// Unsupported returns a result of another type, so just its error is passed on, already logged.
Core::Result<Engine::SequenceHandle> CharacterReplaceSequence::BuildSequence()
{
    SequenceResult result = Unsupported("BuildSequence");
    return result.Error();
}

} // namespace Ruvadi::UI::Controls::Tweens
