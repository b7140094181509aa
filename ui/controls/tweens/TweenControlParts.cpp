/*
 * Turns the outcome of a sequence operation into a log entry, and the end of a play into one call
 * on the bound element. SequenceCalls::Run feeds a returned result to Report and an escaped
 * exception to LogThrow, so an update continues past either. The only state kept between calls is
 * the mask of not-implemented failures, held per SequenceCalls object.
 */
#include "ui/controls/tweens/TweenControlParts.h"

#include "core/Guard.h"
#include "ui/framework/api/IUIElementInteractable.h"

namespace Ruvadi::UI::Controls::Tweens
{

const Core::LogGroup& TweenControlLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.tween_ui_control", Core::LogLevel::Error);
    return s_log;
}

std::string_view ToString(SequenceOperation operation)
{
    switch (operation)
    {
    case SequenceOperation::Setup:
        return "Setup";
    case SequenceOperation::SetContextualData:
        return "SetContextualData";
    case SequenceOperation::Play:
        return "Play";
    case SequenceOperation::Stop:
        return "Stop";
    case SequenceOperation::Reset:
        return "Reset";
    }
    return "an unknown operation";
}

void SequenceCalls::Report(const Core::LogGroup& log, std::string_view controlId, SequenceOperation operation,
                           const SequenceResult& result)
{
    if (result)
        return;
    if (ITweenSequence::IsNotImplemented(result))
    {
        // The enum value is the bit position: Play is 2, so its bit is 1 << 2 = 4. The mask has
        // eight bits, so an operation numbered 8 or above would need a wider type.
        const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(operation));
        if ((m_unsupportedLogged & bit) != 0)
            return;
        m_unsupportedLogged |= bit;
    }
    log.Error("Tween sequence {0} failed for {1}: {2}", ToString(operation), controlId, result.Error().Message);
}

void SequenceCalls::LogThrow(const Core::LogGroup& log, std::string_view controlId, SequenceOperation operation)
{
    Core::LogCaught(log, [&] { return Core::Format("tween sequence {0} for {1}", ToString(operation), controlId); });
}

void ReportCompletion(const Core::LogGroup& log, std::string_view controlId, bool bound,
                      Framework::IUIElementInteractable<>* interactable)
{
    // Checked before the null test, because an unbound control also passes a null interactable and
    // that case is no error.
    if (!bound)
        return;
    if (interactable == nullptr)
    {
        log.Error("The element of {0} cannot be told that its tween sequence finished", controlId);
        return;
    }
    (void)Core::GuardCall(
        log, [&] { interactable->OnInteraction(); },
        [&] { return Core::Format("reporting the end of the tween sequence of {0}", controlId); });
}

} // namespace Ruvadi::UI::Controls::Tweens
