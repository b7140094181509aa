#pragma once
// The authored map from a map spawn's crime type to the cinematic its fight opens with, loaded as the content asset
// "CrimeEntryMap" by the combat visuals manager. The entry "Default" serves every crime type without its own. Plain
// data after loading; main thread only.
//
//     const Boot::Content::AssetReference* intro = map.GetCinematic(visuals->GetCrimeType().value_or(""));

#include "boot/content/AssetReference.h"
#include "engine/DataAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

struct CrimeCinematicData
{
    std::string CrimeType;
    Boot::Content::AssetReference Cinematic; // a model template of a cinematic
};

class CrimeTypeToCinematicsMap final : public Engine::DataAsset
{
public:
    static constexpr std::string_view DEFAULT_CRIME_TYPE = "Default";

    CrimeTypeToCinematicsMap(std::string name, std::vector<CrimeCinematicData> crimeData)
        : DataAsset(std::move(name)), CrimeData(std::move(crimeData))
    {
    }

    // The crime type's own entry (exact match), else the "Default" entry; null for an empty crime type or when
    // neither exists.
    [[nodiscard]] const Boot::Content::AssetReference* GetCinematic(std::string_view crimeType) const;

    std::vector<CrimeCinematicData> CrimeData;
};

} // namespace Ruvadi::Combat::Presentation
