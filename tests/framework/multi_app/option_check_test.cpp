#include "framework/multi_app/test_application.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace
{
using Options = std::map<std::string, std::string>;

class OptionCheck : public MultiAppTest
{
  protected:
    // Initializes an application for two controllers with these options.
    KorvanResult check(const Options& options)
    {
        context_.options = {{"bmc", "a,b"}};
        return checkOnly(options);
    }

    KorvanResult checkOnly(const Options& options)
    {
        context_.options.insert(options.begin(), options.end());
        TestApplication application([](const TestApplication&, const nova::ServerInfo&, const std::string&)
                                    { return KorvanResult(); });
        KorvanResult result = application.Initialize(context_);
        application.Cleanup();
        EXPECT_EQ(std::filesystem::exists(context_.outputDir), result.succeeded()) << result.message;
        std::filesystem::remove_all(context_.outputDir);
        return result;
    }

    void expectAccepted(const Options& options)
    {
        const KorvanResult result = check(options);
        EXPECT_TRUE(result.succeeded()) << result.message;
    }

    void expectRefused(const Options& options, std::uint32_t number, const std::string& message)
    {
        const KorvanResult result = check(options);
        EXPECT_EQ(result.number(), number) << message;
        EXPECT_EQ(result.message, message);
    }
};
} // namespace

TEST_F(OptionCheck, RefusesUnknownNames)
{
    expectRefused({{"scope", "everything"}}, 5,
                  "option --scope: unknown scope 'everything'; the scopes are latest, velpak and individual");
    expectRefused({{"type", "fw,bios"}}, 5,
                  "option --type: unknown type 'bios'; the types are fw, dd, sw, mm and all, several with commas");
    expectRefused({{"ostype", "RHEL8"}}, 5,
                  "option --ostype: unknown operating system 'RHEL8'; 'korvan list os' shows the names; letter case "
                  "counts");
    expectRefused(
        {{"osarch", "x86_64"}}, 5,
        "option --osarch: unknown architecture 'x86_64'; the architectures are none, x32 and x64 (see 'korvan "
        "list arch'); letter case counts");
    expectRefused({{"type", ""}}, 5,
                  "option --type: names no type; the types are fw, dd, sw, mm and all, several with commas");
}

TEST_F(OptionCheck, RepeatsNoWordThatMayHoldAPassword)
{
    for (const char* const name : {"scope", "type", "ostype", "osarch"})
    {
        const KorvanResult result = check({{name, "admin:s3cret@10.0.0.1"}});
        EXPECT_EQ(result.code, 5U);
        EXPECT_THAT(result.message, AllOf(HasSubstr(name), Not(HasSubstr("s3cret"))));
    }
}

TEST_F(OptionCheck, TakesEveryValueThatMeansSomething)
{
    for (const char* const scope : {"latest", "velpak", "Individual", ""})
    {
        expectAccepted({{"scope", scope}});
    }
    for (const char* const type : {"FW,Sw", "fw,,dd,", "fw,all,anything"})
    {
        expectAccepted({{"type", type}});
    }
    for (const char* const system : {"RHEL 8", "rhel8", "platform", "PLATFORM"})
    {
        expectAccepted({{"ostype", system}});
    }
    for (const char* const architecture : {"64 bit", "x64", "none"})
    {
        expectAccepted({{"osarch", architecture}});
    }
    expectAccepted({{"pattern", "uefi|bmc"}});
}

TEST_F(OptionCheck, RefusesAPatternThatIsNone)
{
    const KorvanResult result = check({{"pattern", "[uefi"}});
    EXPECT_EQ(result.code, 5U);
    EXPECT_THAT(result.message, AllOf(HasSubstr("option --pattern: no regular expression: "), HasSubstr("Unmatched ["),
                                      HasSubstr("uefi")));
}

TEST_F(OptionCheck, RefusesARepositoryThatCannotBeRead)
{
    folder_.write("file", "");
    const std::string gone = folder_.file("gone");
    const KorvanResult missing = check({{"dir", gone + "/"}});
    EXPECT_EQ(missing.code, 38U);
    EXPECT_THAT(missing.message, HasSubstr("option --dir: cannot read the folder " + gone + ": "));
    EXPECT_EQ(check({{"dir", folder_.file("file")}}).code, 38U);
    expectAccepted({{"dir", folder_.path()}});
    expectAccepted({{"dir", folder_.path() + "\\"}});
    expectAccepted({{"dir", ""}});
}

TEST_F(OptionCheck, RefusesAFileOfAuthoritiesThatHoldsNone)
{
    const std::string gone = folder_.file("gone.pem");
    expectRefused({{"cacert", gone}}, 6,
                  "option --cacert: there is no file " + gone + "; give a PEM file of the certificates to trust");
    expectRefused({{"cacert", folder_.path()}}, 10,
                  "option --cacert: cannot read the file " + folder_.path() +
                      "; give a PEM file of the certificates to trust");
    const std::string key = folder_.write("key.pem", "-----BEGIN PRIVATE KEY-----\n");
    EXPECT_EQ(check({{"cacert", key}}).code, 7U);
    expectAccepted({{"cacert", folder_.write("ca.pem", "-----BEGIN TRUSTED CERTIFICATE-----\n")}});
    expectAccepted({{"cacert", ""}});
    expectAccepted({{"cacert", gone}, {"never-check-trust", ""}});
}

TEST_F(OptionCheck, RefusesSavedReportsThatCannotBeTaken)
{
    const std::string gone = folder_.file("gone.xml");
    const KorvanResult scan = check({{"scanxml", gone}});
    EXPECT_EQ(scan.number(), 6U);
    EXPECT_THAT(scan.message, AllOf(HasSubstr("option --scanxml: " + gone + ": "),
                                    HasSubstr("; give the Korvan-update-scan.xml of an earlier run")));
    const KorvanResult query = check({{"queryxml", gone}});
    EXPECT_EQ(query.number(), 6U);
    EXPECT_THAT(query.message, AllOf(HasSubstr("option --queryxml: "), HasSubstr(gone + ": "),
                                     HasSubstr(" Give the Korvan-update-query.xml of an earlier run")));
    const std::string other = folder_.write("other.xml", "<OTHER/>");
    EXPECT_EQ(check({{"scanxml", other}}).number(), 88U);
    EXPECT_EQ(check({{"queryxml", other}}).number(), 88U);
}

TEST_F(OptionCheck, LeavesAloneWhatNobodyReads)
{
    expectAccepted({{"scanxml", "gone.xml"}, {"noscan", ""}});
    context_.options.clear();
    EXPECT_TRUE(checkOnly({{"dir", "gone"}, {"cacert", "gone.pem"}, {"pattern", "["}}).succeeded());
}

TEST_F(OptionCheck, LeavesARunOfThisMachineAloneToItsTask)
{
    context_.options = {{"config", folder_.write("local.json", R"({"targets": [{"kind": "local"}]})")}};
    EXPECT_TRUE(checkOnly({{"dir", "gone"}, {"scope", "everything"}, {"type", ""}}).succeeded());
    EXPECT_EQ(checkOnly({{"bmc", "a"}}).code, 5U) << "a controller beside it is no such run";
}

TEST_F(OptionCheck, ComesBeforeTheQuestionForAPassword)
{
    const std::string passwords = folder_.file("gone-passwords");
    EXPECT_EQ(check({{"bmc-username", "u"}, {"password-file", passwords}, {"scope", "everything"}}).code, 5U);
    EXPECT_EQ(check({{"bmc-username", "u"}, {"password-file", passwords}}).code, 6U);
}
