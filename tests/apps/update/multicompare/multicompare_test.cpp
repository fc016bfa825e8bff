#include "multicompare.h"

#include "apps/update/multicompare/report_fixture.h"
#include "create_instance.h"
#include "nova/server_info.h"
#include "support/module_test.h"

#include <boost/filesystem/operations.hpp>

#include <memory>

namespace
{
class MultiCompareTest : public ModuleTest
{
  protected:
    // An application that has been initialised with the options and an output directory.
    std::unique_ptr<BasicMultiApp> application(const std::map<std::string, std::string>& options,
                                               std::int32_t parallel = 16)
    {
        UserContext context = contextWith(options);
        context.outputDir = path("out");
        context.parallel = parallel;
        std::unique_ptr<BasicMultiApp> app(create_instance());
        EXPECT_EQ(app->Initialize(context).messageText(), "Succeed.");
        observeUpTo(4);
        return app;
    }

    std::string taskFolder() const
    {
        boost::filesystem::create_directories(path("out/10.0.0.1"));
        return path("out/10.0.0.1");
    }

    static nova::ServerInfo server()
    {
        nova::ServerInfo info;
        info.option = "bmc";
        info.user = "admin";
        info.password = "secret";
        info.host = "10.0.0.1";
        return info;
    }

    static const UserContext& taskContext() { return fake::framework().connections.contexts.at(0); }
};

TEST_F(MultiCompareTest, HidesThePatternFromTheTask)
{
    const auto app = application({{"pattern", "nic"}, {"bmc", "10.0.0.1"}, {"mt", "7Y41"}});
    app->RunTask(server(), taskFolder());
    EXPECT_FALSE(HasOption(taskContext(), "pattern"));
    EXPECT_EQ(GetOption(taskContext(), "mt", ""), "7Y41");
    app->HandleResult();
    EXPECT_NE(out().find("match none package"), std::string::npos); // it still knows the pattern
    app->Cleanup();
}

TEST_F(MultiCompareTest, RunsWithoutAPattern)
{
    const auto app = application({{"bmc", "10.0.0.1"}});
    EXPECT_TRUE(app->RunTask(server(), taskFolder()).succeeded());
    app->Cleanup();
}

TEST_F(MultiCompareTest, ReplacesTheTargetsOptionInTheTasksCopyOnly)
{
    const auto app = application({{"bmc", "10.0.0.1,10.0.0.2"}});
    app->RunTask(server(), taskFolder());
    EXPECT_EQ(GetOption(taskContext(), "bmc", ""), "https://admin:secret@10.0.0.1");
    nova::ServerInfo other = server();
    other.option = "smm";
    app->RunTask(other, taskFolder());
    EXPECT_EQ(GetOption(fake::framework().connections.contexts.at(1), "bmc", ""), "10.0.0.1,10.0.0.2");
    EXPECT_EQ(GetOption(fake::framework().connections.contexts.at(1), "smm", ""), "https://admin:secret@10.0.0.1");
    app->Cleanup();
}

TEST_F(MultiCompareTest, RunsTheTargetWithoutTheScreen)
{
    fake::framework().scan.report.AddScanResult(service::ScanItem());
    const auto app = application({{"bmc", "10.0.0.1"}});
    const std::string folder = taskFolder();
    app->RunTask(server(), folder);
    EXPECT_EQ(out(), "");
    EXPECT_TRUE(exists(folder + "/scan_result.txt"));
    EXPECT_TRUE(exists(folder + "/compare_result.txt"));
    app->Cleanup();
}

TEST_F(MultiCompareTest, GivesTheRunnersResultUnchanged)
{
    fake::framework().scan.result = KorvanResult(12, "10.0.0.1: wrong password");
    const auto app = application({{"bmc", "10.0.0.1"}});
    const KorvanResult result = app->RunTask(server(), taskFolder());
    EXPECT_EQ(result.code, 12U);
    EXPECT_EQ(result.message, "10.0.0.1: wrong password");
    app->Cleanup();
}

TEST_F(MultiCompareTest, LetsExceptionsOfTheServicesPass)
{
    const auto app = application({{"bmc", "10.0.0.1"}, {"dir", ""}});
    EXPECT_THROW(app->RunTask(server(), taskFolder()), std::out_of_range);
    app->Cleanup();
}

TEST_F(MultiCompareTest, ShowsNothingWithoutAPattern)
{
    write("out/SUCCESS-h/Korvan-update-compare.xml", report::file({report::package({report::child()})}));
    const auto app = application({});
    app->HandleResult();
    EXPECT_EQ(out(), "");
    EXPECT_FALSE(exists(path("out/compare_result.json")));
    app->Cleanup();
}

TEST_F(MultiCompareTest, ShowsTheReportsOfTheOutputDirectory)
{
    write("out/SUCCESS-h/Korvan-update-compare.xml", report::file({report::package({report::child()})}));
    const auto app = application({{"pattern", "nic"}});
    app->HandleResult();
    EXPECT_NE(out().find("Compare Result"), std::string::npos);
    EXPECT_TRUE(exists(path("out/compare_result.json")));
    app->Cleanup();
}

TEST_F(MultiCompareTest, HandlesTheResultOfARunWithoutTargets)
{
    const auto app = application({{"pattern", "nic"}});
    EXPECT_TRUE(app->Running().succeeded());
    EXPECT_EQ(fake::framework().scan.runs, 0);
    EXPECT_NE(out().find("The pattern you input match none package !"), std::string::npos);
    app->Cleanup();
}

TEST_F(MultiCompareTest, GivesEachTargetItsOwnAddressOnly)
{
    const auto app = application({{"bmc", "10.0.0.1"}, {"smm", "10.0.0.2"}}, 1);
    app->Running();
    ASSERT_EQ(fake::framework().connections.contexts.size(), 2U);
    for (const UserContext& context : fake::framework().connections.contexts)
    {
        EXPECT_EQ(HasOption(context, "bmc") ? 1 : 0, HasOption(context, "smm") ? 0 : 1);
    }
    app->Cleanup();
}

TEST_F(MultiCompareTest, AsksForNoConfirmation)
{
    const std::unique_ptr<BasicMultiApp> app(create_instance());
    EXPECT_EQ(app->ConfirmMessage(UserContext()), "");
}
} // namespace
