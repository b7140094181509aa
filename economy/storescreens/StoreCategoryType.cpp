/*
 * Holds the one table behind both orders: it is built on the first call, and TabOrder returns the
 * same vector as CategoryOrder.
 */
#include "economy/storescreens/StoreCategoryType.h"

namespace Corvane::Store
{

const std::vector<StoreCategoryType::NameAndOrder>& StoreCategoryType::CategoryOrder()
{
    static const std::vector<NameAndOrder> s_order{
        {std::string(SpecialOffers), 0}, {std::string(Deals), 1}, {std::string(Items), 2}, {std::string(Credits), 3}};
    return s_order;
}

const std::vector<StoreCategoryType::NameAndOrder>& StoreCategoryType::TabOrder()
{
    return CategoryOrder();
}

} // namespace Corvane::Store
