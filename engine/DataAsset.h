#pragma once
// A named data asset that the content system holds (a sprite, an atlas, a text, a texture asset). Data assets are
// made in code and shared; they never belong to a scene. Main thread only.

#include "engine/Object.h"

#include <string>

namespace Ruvadi::Engine
{

class DataAsset : public Object
{
public:
    explicit DataAsset(std::string name) : m_name(std::move(name)) {}
    [[nodiscard]] const std::string& Name() const override { return m_name; }

private:
    std::string m_name;
};

} // namespace Ruvadi::Engine
