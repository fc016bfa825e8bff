#include "service_option/update_scan_adapter.h"

#include "support/module_test.h"

namespace
{
class ScanAdapterTest : public ModuleTest
{
};

UpdateScanOption converted(const std::map<std::string, std::string>& options)
{
    UpdateScanOption option;
    service::adapter::convert_to(contextWith(options), option);
    return option;
}

TEST_F(ScanAdapterTest, GivesTheDefaultsForNoOptions)
{
    const UpdateScanOption option = converted({});
    EXPECT_EQ(option.ioBay, 0);
    EXPECT_FALSE(option.useTarn);
    EXPECT_FALSE(option.checkDevice);
    EXPECT_FALSE(option.cfcSystem);
    EXPECT_TRUE(option.checkTrust);
    EXPECT_EQ(option.outputDir, "");
    EXPECT_EQ(option.dir, "./");
    EXPECT_EQ(option.commandLine, "update scan ");
    EXPECT_EQ(option.type, "all");
}

TEST_F(ScanAdapterTest, LeavesTheTypeUntouchedWithoutAnOption)
{
    UpdateScanOption option;
    option.type = "was here";
    service::adapter::convert_to(contextWith({}), option);
    EXPECT_EQ(option.type, "was here");
}

TEST_F(ScanAdapterTest, TakesEveryFlag)
{
    fake::framework().systems.cfc = true;
    const UpdateScanOption option =
        converted({{"tarn", ""}, {"checkdevice", ""}, {"never-check-trust", ""}, {"dir", "pkgs"}});
    EXPECT_TRUE(option.useTarn);
    EXPECT_TRUE(option.checkDevice);
    EXPECT_TRUE(option.cfcSystem);
    EXPECT_FALSE(option.checkTrust);
    EXPECT_EQ(option.dir, "pkgs");
}

TEST_F(ScanAdapterTest, CopiesTheListedOptionsIntoTheCommandText)
{
    EXPECT_EQ(converted({{"iobay", "2"}, {"type", "fw"}}).commandLine, "update scan --iobay 2 --type fw ");
}

TEST_F(ScanAdapterTest, KeepsTheOrderOfTheCommandTextAndThePasswordInIt)
{
    const UpdateScanOption option = converted({{"type", "fw"},
                                               {"log", "4"},
                                               {"iobay", "1"},
                                               {"bmc-cim-port", "5989"},
                                               {"bmc-password", "pw"},
                                               {"bmc-username", "u"},
                                               {"mt", "7X20"}});
    EXPECT_EQ(option.commandLine, "update scan --bmc-username u --bmc-password pw --bmc-cim-port 5989 --iobay 1 "
                                  "--log 4 --type fw ");
}

TEST_F(ScanAdapterTest, ReadsAnIoBayThatIsNoNumberAsZeroAndCopiesIt)
{
    const UpdateScanOption option = converted({{"iobay", "x7"}});
    EXPECT_EQ(option.ioBay, 0);
    EXPECT_EQ(option.commandLine, "update scan --iobay x7 ");
    EXPECT_EQ(converted({{"iobay", "7x"}}).ioBay, 7);
}

TEST_F(ScanAdapterTest, GivesTwoBlanksForAnEmptyValue)
{
    EXPECT_EQ(converted({{"log", ""}}).commandLine, "update scan --log  ");
}

TEST_F(ScanAdapterTest, LogsTheType)
{
    EXPECT_EQ(converted({{"type", "dd"}}).type, "dd");
    EXPECT_EQ(logged(3, "Parameter --type: dd"), 1U);
    EXPECT_EQ(record("Parameter --type: dd").source, "include/service_option/update_scan_adapter");
}

TEST_F(ScanAdapterTest, ConvertsTheTypeAlone)
{
    UpdateScanOption option;
    service::adapter::convert_update_type(contextWith({{"type", "sw"}, {"iobay", "3"}}), option);
    EXPECT_EQ(option.type, "sw");
    EXPECT_EQ(option.ioBay, -1);
    EXPECT_EQ(option.commandLine, "");
}

TEST_F(ScanAdapterTest, FillsTheConnectionFromTheContext)
{
    EXPECT_EQ(converted({}).connectOption.address, "https://admin:secret@10.0.0.1");
}
} // namespace
