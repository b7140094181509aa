/*
 * Copies both components across unchanged, so NaN and infinity pass through too.
 */
#include "protocol/core/Vector2DataExtensions.h"

#include "protocol/core/DataStructs.msg.h"

namespace Ruvadi::Protos::Common
{

Vector2 ConvertToVector2(const Vector2Data& vector) noexcept
{
    return Vector2{vector.X, vector.Y};
}

} // namespace Ruvadi::Protos::Common
