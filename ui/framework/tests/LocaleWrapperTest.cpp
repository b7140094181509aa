/*
 * Checks that a locale wrapper starts empty and carries what a text lookup needs, a key and its
 * parameters, and that a localized text attribute keeps a table name that can be changed.
 */
#include "ui/framework/LocaleWrapper.h"

#include "ui/framework/LocalizedTextAttribute.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::UI::Framework
{
namespace
{

TEST(LocaleWrapper, StartsEmptyAndResolvesWithItsOwnParameters)
{
    const LocaleWrapper fresh;
    EXPECT_TRUE(fresh.Key.empty());
    EXPECT_TRUE(fresh.LocaleParameters.empty());

    Text::TextManager texts;
    std::string error;
    ASSERT_TRUE(texts.AddTable("UI", R"({"ValueTable":[{"Key":"Greet","Value":"Hi {d1}"}]})", error)) << error;
    LocaleWrapper wrapper;
    // The key joins table and entry with a dot: table UI, entry Greet. Its single parameter fills
    // {d1}, so "Hi {d1}" becomes "Hi Ann".
    wrapper.Key = "UI.Greet";
    wrapper.LocaleParameters.emplace_back(TokenTypeEnum::String, "Ann");
    std::string shown;
    ASSERT_TRUE(texts.TryResolveString(wrapper.Key, shown, &wrapper.LocaleParameters));
    EXPECT_EQ(shown, "Hi Ann");
}

TEST(LocalizedTextAttribute, HoldsItsTableName)
{
    LocalizedTextAttribute attribute("Vault");
    EXPECT_EQ(attribute.tableName, "Vault");
    attribute.tableName = "UI";
    EXPECT_EQ(attribute.tableName, "UI");
}

} // namespace
} // namespace Ruvadi::UI::Framework
