/*
 * Searches the entries in order; the pointer it returns points into CrimeData, so changing that
 * vector can invalidate it.
 */
#include "combat/presentation/encounters/CrimeTypeToCinematicsMap.h"

namespace Ruvadi::Combat::Presentation
{

const Boot::Content::AssetReference* CrimeTypeToCinematicsMap::GetCinematic(std::string_view crimeType) const
{
    if (crimeType.empty())
        return nullptr;
    for (const auto& entry : CrimeData)
        if (entry.CrimeType == crimeType)
            return &entry.Cinematic;
    // A separate second pass, so a default entry listed early cannot win over an exact match
    // further down.
    for (const auto& entry : CrimeData)
        if (entry.CrimeType == DEFAULT_CRIME_TYPE)
            return &entry.Cinematic;
    return nullptr;
}

} // namespace Ruvadi::Combat::Presentation
