/*
 * Checks floats handed to toolkit setters, writes the refusal line, and runs hooks and listeners
 * so that what they throw ends in the engine log. Both number checks report through ReportRefused
 * and return a verdict; they store nothing, so a caller keeps its old value by testing the result
 * before it assigns.
 */
#include "engine/ui/UiCheck.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"

#include <cmath>
#include <exception>
#include <string>

namespace Ruvadi::Engine
{

bool AcceptFinite(const Component& who, std::string_view kind, std::string_view field,
                  std::initializer_list<float> values)
{
    for (const float value : values)
        if (!std::isfinite(value))
        {
            ReportRefused(who, kind, field, "not a finite number");
            return false;
        }
    return true;
}

bool AcceptPositive(const Component& who, std::string_view kind, std::string_view field, float value)
{
    // Finiteness is tested first: a NaN would otherwise be reported as not positive, and positive
    // infinity would pass the test against zero.
    if (!AcceptFinite(who, kind, field, {value}))
        return false;
    if (value > 0.0f)
        return true;
    ReportRefused(who, kind, field, "not positive");
    return false;
}

void ReportRefused(const Component& who, std::string_view kind, std::string_view field, std::string_view reason)
{
    // The owner is asked for its name only while the component is not destroyed.
    const std::string object = who.IsDestroyed() ? std::string("(destroyed)") : who.Owner().Name();
    EngineLog::Write(LogType::Error, std::string(kind) + " on '" + object + "': " + std::string(field) + " refused, " +
                                         std::string(reason));
}

void GuardedCall(std::string_view what, const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        EngineLog::ReportUnhandledException(std::string(what) + " failed: " + e.what(), what);
    }
    catch (...)
    {
        // Reached by a thrown value that does not derive from std::exception, such as an int.
        EngineLog::ReportUnhandledException(std::string(what) + " failed: unknown exception", what);
    }
}

} // namespace Ruvadi::Engine
