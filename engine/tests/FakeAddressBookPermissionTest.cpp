// The contact import's fake Android side keeps the player's answer to the contacts permission in the data folder:
// a second run sees it, and a damaged file is set aside with one warning rather than dropped unsaid.

#include "engine/FakeAddressBookManagedApi.h"
#include "engine/tests/ConsoleCapture.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Permission = FakeAddressBookManagedApi::Permission;

// Gives each test its own data folder and captures the log, so that warnings can be counted.
class FakeAddressBookPermission : public testing::Test
{
protected:
    [[nodiscard]] std::filesystem::path File() const
    {
        return m_folder.Path() / FakeAddressBookManagedApi::kPermissionFileName;
    }
    // Lists only the set-aside copies, found by their name prefix; the live permission file and
    // other files planted in the folder are left out.
    [[nodiscard]] std::vector<std::string> Copies() const
    {
        auto names = m_folder.Names();
        std::erase_if(names, [](const std::string& name)
                      { return !name.starts_with("fake-android-contacts-permission.damaged-"); });
        return names;
    }

    Testing::ConsoleCapture m_log;
    Testing::ScratchFolder m_folder{"contacts-permission-"};
};

TEST_F(FakeAddressBookPermission, ASecondRunSeesEachAnswerTheFirstKept)
{
    // Each line builds a separate fake over the same folder, so the answer can only pass from one
    // to the other through the file. NotAsked comes last and must replace the Denied kept before
    // it.
    for (const auto permission : {Permission::Granted, Permission::Denied, Permission::NotAsked})
    {
        FakeAddressBookManagedApi(m_folder.Path()).SetPermission(permission);
        EXPECT_EQ(FakeAddressBookManagedApi(m_folder.Path()).CurrentPermission(), permission);
    }
    // Only the owner may read or write the file.
    EXPECT_EQ(Testing::ModeOf(File()), 0600u);
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
}

// One way the file can be found damaged.
struct PermissionDamage
{
    const char* Name;
    // Puts the damage at file; elsewhere is a second file with a valid answer, for cases that need
    // something to point to. A plain function pointer is enough because the lambdas below capture
    // nothing.
    void (*Plant)(const std::filesystem::path& file, const std::filesystem::path& elsewhere);
    bool NeedsNonRoot; // root reads a file whatever its mode
};

class FakeAddressBookPermissionDamage : public FakeAddressBookPermission,
                                        public testing::WithParamInterface<PermissionDamage>
{
};

TEST_P(FakeAddressBookPermissionDamage, IsSetAsideWithOneWarningAndTheNextAnswerKept)
{
    if (GetParam().NeedsNonRoot && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its mode";
    const auto elsewhere = m_folder.Path() / "elsewhere";
    // The content is a valid answer on purpose: if the fake followed the planted link, it would
    // read Granted instead of NotAsked.
    Testing::WriteFile(elsewhere, "granted");
    // The damage has to be in place before the fake is built, since it stands for what an earlier
    // run left behind.
    GetParam().Plant(File(), elsewhere);
    {
        FakeAddressBookManagedApi fake(m_folder.Path()); // a FIFO must not block
        EXPECT_EQ(fake.CurrentPermission(), Permission::NotAsked);
        const auto said = m_log.LinesWith("the contacts permission cannot be read");
        ASSERT_EQ(said.size(), 1u) << m_log.All();
        EXPECT_NE(said[0].find(FakeAddressBookManagedApi::kPermissionFileName), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("set aside as fake-android-contacts-permission.damaged-"), std::string::npos) << said[0];
        // Exactly one copy shows that the damaged entry was moved aside and not deleted.
        EXPECT_EQ(Copies().size(), 1u);
        // After the move the path is free again, so this answer can be stored as usual; a second
        // fake reads it back below.
        fake.SetPermission(Permission::Granted);
    }
    EXPECT_EQ(FakeAddressBookManagedApi(m_folder.Path()).CurrentPermission(), Permission::Granted);
    // Setting the link aside and saving the new answer must not write through it into the file it
    // points to.
    EXPECT_EQ(Testing::ReadAll(elsewhere), "granted");
    // Still the single warning from the start: neither saving nor the second fake, which finds a
    // good file, adds another.
    EXPECT_EQ(m_log.LinesWith("the contacts permission").size(), 1u) << m_log.All();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FakeAddressBookPermissionDamage,
    testing::Values(
        PermissionDamage{"Cut", [](const auto& file, const auto&) { Testing::WriteFile(file, "gran"); }, false},
        PermissionDamage{"Flipped", [](const auto& file, const auto&) { Testing::WriteFile(file, "g\x8d\x9e\x91ted"); },
                         false},
        PermissionDamage{"Empty", [](const auto& file, const auto&) { Testing::WriteFile(file, ""); }, false},
        PermissionDamage{
            "Huge", [](const auto& file, const auto&) { Testing::WriteFile(file, std::string(4096, 'g')); }, false},
        PermissionDamage{"Folder", [](const auto& file, const auto&) { std::filesystem::create_directory(file); },
                         false},
        PermissionDamage{"Fifo", [](const auto& file, const auto&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                         false},
        PermissionDamage{
            "Link", [](const auto& file, const auto& elsewhere) { std::filesystem::create_symlink(elsewhere, file); },
            false},
        PermissionDamage{"Unreadable",
                         [](const auto& file, const auto&)
                         {
                             // Written first and closed off afterwards, because the content could
                             // not be written once the permissions are gone. The text is valid, so
                             // only the mode makes this file unreadable.
                             Testing::WriteFile(file, "granted");
                             std::filesystem::permissions(file, std::filesystem::perms::none);
                         },
                         true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeAddressBookPermission, AnAnswerThatCannotBeKeptIsSaid)
{
    // Built while the folder is still empty, so there is nothing to set aside at the start and the
    // one log line below comes from the failed write.
    FakeAddressBookManagedApi fake(m_folder.Path());
    // A folder put in the file's place after the start makes the write fail.
    std::filesystem::create_directories(File() / "inside");
    fake.SetPermission(Permission::Denied);
    EXPECT_EQ(m_log.LinesWith("the contacts permission is not kept").size(), 1u) << m_log.All();
    // The failed write leaves the folder in its place with its content.
    EXPECT_TRUE(std::filesystem::is_directory(File() / "inside"));
}

} // namespace
} // namespace Ruvadi::Engine
