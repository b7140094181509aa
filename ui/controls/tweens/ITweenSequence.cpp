/*
 * Builds the shared Unsupported failure; its message names the operation, so "Stop" gives "Stop is
 * not implemented".
 */
#include "ui/controls/tweens/ITweenSequence.h"

#include "core/Format.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult ITweenSequence::NotImplemented(std::string_view operation)
{
    return SequenceResult::Fail(Core::ErrorCode::Unsupported, Core::Format("{0} is not implemented", operation));
}

} // namespace Ruvadi::UI::Controls::Tweens
