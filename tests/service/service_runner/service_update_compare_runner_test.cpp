#include "service_runner/service_update_compare_runner.h"

#include "interrupt.h"
#include "service/service_runner/legacy_script.h"
#include "support/module_test.h"

#include <boost/filesystem/operations.hpp>

namespace
{
using Texts = std::vector<std::string>;

class CompareRunnerTest : public ModuleTest
{
  protected:
    CompareRunnerTest()
    {
        fake::framework().scan.report.AddScanResult(service::ScanItem());
        fake::framework().scan.report.SetMT("7Y41");
        fake::framework().query.report.packages.resize(2);
        context_.options = {{"bmc", "https://admin:secret@10.0.0.1"}, {"mt", "7Y41"}};
        context_.argumentVector = {"korvan", "update", "compare", "--mt", "7Y41"};
        context_.argumentCount = 5;
    }

    KorvanResult run(bool screen = false) { return CompareRunner(context_, folder_.path(), screen)(); }

    // An in-band target of the legacy generation whose tool ends with the status.
    void legacyInBand(int status)
    {
        fake::framework().systems.blue = 1;
        fake::framework().connections.mode = kConnectInBand;
        context_.options.erase("bmc");
        fake::framework().config["VELPAKI_PATH"] = legacy_script::write(folder_.path(), status);
    }

    Texts timingRecords() const
    {
        Texts texts;
        for (const LogRecord& line : log_)
        {
            if (line.level == 3 && line.text.find(" step ") != std::string::npos)
            {
                texts.push_back(line.text);
            }
        }
        return texts;
    }

    const fake::Summary& lastSummary() const { return fake::framework().summaries.back(); }

    UserContext context_;
};

TEST_F(CompareRunnerTest, ScansQueriesComparesAndSaves)
{
    const KorvanResult result = run();
    EXPECT_EQ(result.code, 0U);
    EXPECT_EQ(result.message, "Succeed.");
    EXPECT_EQ(fake::framework().scan.runs, 1);
    EXPECT_EQ(fake::framework().query.runs, 1);
    EXPECT_EQ(fake::framework().compare.runs, 1);
    EXPECT_EQ(fake::framework().compare.scannedItems, 1U);
    EXPECT_EQ(fake::framework().compare.queriedPackages, 2U);
    EXPECT_EQ(fake::framework().compare.savedPaths, (Texts{path("Korvan-update-compare.xml")}));
    EXPECT_EQ(content(path("compare_result.txt")), "compare table\n10.0.0.1");
    EXPECT_EQ(logged(3, "Compare updates done, the result is stored to " + path("Korvan-update-compare.xml")), 1U);
    EXPECT_EQ(log_.front(), (LogRecord{4, "", 0, "Entering  CompareRunner::operator ()"}));
    EXPECT_EQ(log_.back(), (LogRecord{4, "", 0, "Exiting  CompareRunner::operator ()"}));
    EXPECT_EQ(log_.back().source, "service/service_runner/service_update_compare_runner");
    EXPECT_EQ(out(), "");
}

TEST_F(CompareRunnerTest, LeavesTheHostOutWithoutAScan)
{
    context_.options["noscan"] = "";
    run();
    EXPECT_EQ(content(path("compare_result.txt")), "compare table\n");
}

TEST_F(CompareRunnerTest, PassesTheComparisonsOptionsAndVerbosity)
{
    context_.options["psu"] = "1,2";
    context_.options["verbose"] = "";
    run();
    ASSERT_EQ(fake::framework().compare.options.size(), 1U);
    EXPECT_EQ(fake::framework().compare.options[0].psuList, (std::list<std::string>{"1", "2"}));
    EXPECT_EQ(fake::framework().compare.verbose, (std::vector<bool>{true}));
}

TEST_F(CompareRunnerTest, RecordsEveryOutcome)
{
    run();
    ASSERT_EQ(fake::framework().summaries.size(), 2U); // the scan's, then the whole
    const fake::Summary& summary = lastSummary();
    EXPECT_EQ(summary.outputDir, folder_.path());
    ASSERT_EQ(summary.services.size(), 2U);
    EXPECT_EQ(summary.services[0].action, "query");
    EXPECT_EQ(summary.services[1].action, "compare");
    EXPECT_EQ(summary.services[1].code, 0);
    EXPECT_EQ(summary.services[1].message, "Succeed.");
    EXPECT_EQ(summary.totals[0].code, 0);
}

TEST_F(CompareRunnerTest, MarksTheTimesOfScanAndQuery)
{
    fake::framework().query.result = KorvanResult(0x10068);
    run();
    EXPECT_EQ(timingRecords(),
              (Texts{"[B] step 11 code 0", "[E] step 11 code 0", "[B] step 12 code 0", "[E] step 12 code 104"}));
}

TEST_F(CompareRunnerTest, MarksTheEndOfAFailedScanWithItsCode)
{
    fake::framework().scan.report = service::UpdateScanReport();
    fake::framework().scan.result = KorvanResult(12);
    run();
    EXPECT_EQ(timingRecords(), (Texts{"[B] step 11 code 0", "[E] step 11 code 12"}));
}

TEST_F(CompareRunnerTest, ComparesTheItemsOfAScanThatFailed)
{
    fake::framework().scan.result = KorvanResult(60);
    EXPECT_TRUE(run().succeeded());
    EXPECT_EQ(fake::framework().compare.scannedItems, 1U);
}

TEST_F(CompareRunnerTest, ComparesLoadedReports)
{
    fake::framework().scan.loaded.AddScanResult(service::ScanItem());
    fake::framework().scan.loaded.AddScanResult(service::ScanItem());
    context_.options["scanxml"] = "s.xml";
    context_.options["queryxml"] = "q.xml";
    EXPECT_TRUE(run().succeeded());
    EXPECT_EQ(fake::framework().compare.scannedItems, 2U);
    EXPECT_EQ(fake::framework().compare.queriedPackages, 2U);
}

TEST_F(CompareRunnerTest, RecordsTheRegisteredTextOfAResultWithoutAMessage)
{
    fake::framework().compare.result = KorvanResult(0x10058, "");
    run();
    EXPECT_EQ(lastSummary().services.back().message, "Incompatible compare/query/scan xml result.");
    EXPECT_EQ(lastSummary().totals[0].message, "Incompatible compare/query/scan xml result.");
}

TEST_F(CompareRunnerTest, ReplacesTheTableOfAnEarlierRun)
{
    write("compare_result.txt", "a longer text than the table that comes now\n");
    run();
    EXPECT_EQ(content(path("compare_result.txt")), "compare table\n10.0.0.1");
}

TEST_F(CompareRunnerTest, WritesAnIpv6HostWithoutBrackets)
{
    fake::framework().connections.address = "https://u:p@[fe80::1]:8443";
    run();
    EXPECT_EQ(content(path("compare_result.txt")), "compare table\nfe80::1");
    EXPECT_EQ(content(path("scan_result.txt")), "scan table\nfe80::1");
}

TEST_F(CompareRunnerTest, StopsAfterAFailedScanAndNamesTheComparison)
{
    fake::framework().scan.report = service::UpdateScanReport();
    fake::framework().scan.result = KorvanResult(12, "10.0.0.1: wrong password");
    const KorvanResult result = run();
    EXPECT_EQ(result.code, 12U);
    EXPECT_EQ(result.message, "10.0.0.1: wrong password");
    EXPECT_EQ(fake::framework().query.runs, 0);
    EXPECT_TRUE(fake::framework().query.savedPaths.empty());
    EXPECT_TRUE(fake::framework().compare.savedPaths.empty());
    EXPECT_FALSE(exists(path("compare_result.txt")));
    ASSERT_EQ(lastSummary().services.size(), 1U);
    EXPECT_EQ(lastSummary().services[0].action, "compare");
    EXPECT_EQ(lastSummary().services[0].code, 12);
    EXPECT_EQ(lastSummary().totals[0].message, "10.0.0.1: wrong password");
    EXPECT_EQ(logged(4, "Exiting  CompareRunner::operator ()"), 0U);
}

TEST_F(CompareRunnerTest, StopsAfterAFailedQueryWithTwoEntries)
{
    fake::framework().query.result = KorvanResult(0x10068);
    EXPECT_EQ(run().code, 0x10068U);
    EXPECT_EQ(fake::framework().compare.runs, 0);
    ASSERT_EQ(lastSummary().services.size(), 2U);
    EXPECT_EQ(lastSummary().services[0].action, "query");
    EXPECT_EQ(lastSummary().services[1].action, "compare");
    EXPECT_EQ(lastSummary().services[1].code, 0x10068);
}

TEST_F(CompareRunnerTest, StopsAfterAFailedComparison)
{
    fake::framework().compare.result = KorvanResult(0x10058);
    EXPECT_EQ(run().code, 0x10058U);
    EXPECT_TRUE(fake::framework().compare.savedPaths.empty());
    EXPECT_FALSE(exists(path("compare_result.txt")));
    EXPECT_EQ(lastSummary().totals[0].code, 0x10058);
}

TEST_F(CompareRunnerTest, StillPrintsTheTableWhenTheXmlCannotBeSaved)
{
    fake::framework().compare.saveResult = KorvanResult(11, "disk full");
    const KorvanResult result = run();
    EXPECT_EQ(result.code, 11U);
    EXPECT_EQ(result.message, "disk full");
    EXPECT_TRUE(exists(path("compare_result.txt")));
    EXPECT_EQ(logged(1, "Failed to write compare result report."), 1U);
    EXPECT_EQ(lastSummary().totals[0].code, 11);
    EXPECT_EQ(logged(4, "Exiting  CompareRunner::operator ()"), 1U);
}

TEST_F(CompareRunnerTest, GoesOnWhenTheTableCannotBePrinted)
{
    fake::framework().compare.printThrows = true;
    EXPECT_TRUE(run().succeeded());
    EXPECT_EQ(logged(1, "Failed to save screen print with exception: printer on fire"), 1U);
}

TEST_F(CompareRunnerTest, ShowsItsTableOnTheConsoleWithTheScreenFlag)
{
    context_.options["noscan"] = "";
    EXPECT_TRUE(run(true).succeeded());
    EXPECT_EQ(out(), "Querying updates done, the result is stored to " + path("Korvan-update-query.xml") +
                         "\ncompare table\nCompare updates done, the result is stored to " +
                         path("Korvan-update-compare.xml") + "\n");
    EXPECT_EQ(fake::framework().compare.verbose, (std::vector<bool>{false}));
    EXPECT_FALSE(exists(path("compare_result.txt")));
}

TEST_F(CompareRunnerTest, EchoesAFailedSaveOnStandardErrorWithTheScreenFlag)
{
    fake::framework().compare.saveResult = KorvanResult(11);
    run(true);
    EXPECT_EQ(err(), "Failed to write compare result report.\n");
}

TEST_F(CompareRunnerTest, RefusesALegacySystemOutOfBand)
{
    fake::framework().systems.blue = 1;
    const KorvanResult result = run();
    EXPECT_EQ(result.code, 0x1006DU);
    EXPECT_EQ(result.message, "You are running out-of-band update against an older system, which is not supported by "
                              "Halvard Suite");
    EXPECT_EQ(fake::framework().scan.runs, 0);
    EXPECT_TRUE(fake::framework().compare.savedPaths.empty());
    EXPECT_EQ(out(), "");
    ASSERT_EQ(lastSummary().services.size(), 1U);
    EXPECT_EQ(lastSummary().services[0].action, "compare");
    EXPECT_EQ(lastSummary().services[0].message, result.message);
    EXPECT_EQ(log_.back(), (LogRecord{4, "", 0, "Exiting  CompareRunner::operator ()"}));
}

TEST_F(CompareRunnerTest, RunsTheLegacyToolInBand)
{
    legacyInBand(0);
    const KorvanResult result = run();
    EXPECT_EQ(result.code, 0U);
    EXPECT_EQ(content(path("record")), "compare -u -m 7Y41\n");
    EXPECT_EQ(fake::framework().scan.runs, 0);
    EXPECT_EQ(out(), "VELPAKI cmd:compare -u -m 7Y41\n");
    EXPECT_EQ(logged(3, "This is an Tolmar branded System.."), 0U);
    EXPECT_EQ(lastSummary().services[0].action, "compare");
    EXPECT_EQ(lastSummary().services[0].code, 0);
}

TEST_F(CompareRunnerTest, SaysThatItIsALegacySystemWithTheScreenFlag)
{
    legacyInBand(0);
    run(true);
    EXPECT_EQ(logged(3, "This is an Tolmar branded System.."), 1U);
    EXPECT_EQ(out(), "This is an Tolmar branded System..\nVELPAKI cmd:compare -u -m 7Y41\n");
}

TEST_F(CompareRunnerTest, ReportsAnyStatusOfTheLegacyToolAs1779)
{
    legacyInBand(3);
    const KorvanResult result = run();
    EXPECT_EQ(result.code, 1779U);
    EXPECT_EQ(result.message, "VELPAKI does not run successfully, to trace error, see log relate to VELPAKI.");
    EXPECT_EQ(lastSummary().totals[0].code, 1779);
}

TEST_F(CompareRunnerTest, GivesTheCodeOfARefusedLegacyCommand)
{
    legacyInBand(0);
    fake::framework().config.clear();
    const KorvanResult result = run();
    EXPECT_EQ(result.code, 0x1006AU);
    EXPECT_EQ(result.message, "You are running on an Tolmar system. Please make sure VELPAKI_PATH is set correctly to "
                              "the executable binary of VELPAKI in global.config.");
}
} // namespace
