#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Ruvadi::Engine::Loopback
{
namespace
{

class LoopbackTest : public testing::Test
{
protected:
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_loopback_" + std::to_string(::getpid())) / "certs";
};

TEST_F(LoopbackTest, MakesOwnerOnlyFilesAndRemovesOnlyThem)
{
    std::string cert;
    std::string key;
    {
        auto made = LoopbackCertificate::Make(m_folder);
        ASSERT_TRUE(made.Certificate) << made.Error;
        cert = made.Certificate->CertFile();
        key = made.Certificate->KeyFile();
        std::ofstream(m_folder / "other.txt") << "kept";
        for (const auto& file : {cert, key})
        {
            ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
            EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << file;
        }
        EXPECT_EQ(std::filesystem::status(m_folder).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        LoopbackServer server(cert, key);
        EXPECT_TRUE(server.IsValid());
        EXPECT_GT(server.Port(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(cert));
    EXPECT_FALSE(std::filesystem::exists(key));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "other.txt")) << "the folder is not the certificate's";
}

TEST_F(LoopbackTest, EachMakeGivesAFreshCertificate)
{
    auto first = LoopbackCertificate::Make(m_folder / "a");
    auto second = LoopbackCertificate::Make(m_folder / "b");
    ASSERT_TRUE(first.Certificate && second.Certificate);
    std::ifstream a(first.Certificate->CertFile());
    std::ifstream b(second.Certificate->CertFile());
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(LoopbackTest, AFolderThatCannotBeMadeIsAClearError)
{
    const auto made = LoopbackCertificate::Make("/proc/ruvadi-no-such-folder/certs");
    EXPECT_FALSE(made.Certificate);
    EXPECT_FALSE(made.Error.empty());
}

TEST_F(LoopbackTest, AServerWhoseCertificateDoesNotLoadIsInvalidInsteadOfHanging)
{
    LoopbackServer server((m_folder / "missing.pem").string(), (m_folder / "missing.key").string());
    EXPECT_FALSE(server.IsValid());
    EXPECT_EQ(server.Port(), 0);
}

} // namespace
} // namespace Ruvadi::Engine::Loopback
