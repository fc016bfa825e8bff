#pragma once

#include "korvan_connect.h"
#include "korvan_result.h"
#include "query_package.h"
#include "service/update_compare.h"
#include "service/update_query.h"
#include "service/update_scan.h"
#include "user_context.h"

#include <map>
#include <string>
#include <vector>

// A framework whose services answer as a test tells them and remember what they were asked. They stand behind the same
// contract headers as the real ones, so that the module under test is the real module.
namespace fake
{
struct Scan
{
    KorvanResult result;
    service::UpdateScanReport report;
    bool printThrows = false;
    int saveCode = 0;
    int loadCode = 0;
    service::UpdateScanReport loaded;

    int runs = 0;
    bool barGiven = false;
    std::vector<UpdateScanOption> options;
    std::vector<std::string> loadedPaths;
    std::vector<std::string> savedPaths;
    std::vector<std::string> printedTypes;
};

struct Query
{
    KorvanResult result;
    service::QueryReport report;
    int saveCode = 0;
    KorvanResult loadResult;

    int runs = 0;
    std::vector<service::QueryOptions> options;
    std::vector<std::string> loadedPaths;
    std::vector<std::string> savedPaths;
};

struct Compare
{
    KorvanResult result;
    KorvanResult saveResult;
    bool printThrows = false;

    int runs = 0;
    std::size_t scannedItems = 0;
    std::size_t queriedPackages = 0;
    std::vector<service::CompareOptions> options;
    std::vector<std::string> savedPaths;
    std::vector<bool> verbose;
};

struct Connections
{
    ConnectMode mode = kConnectOutOfBand;
    std::string address = "https://admin:secret@10.0.0.1"; // what the connect option gets
    KorvanResult rest = KorvanResult(13);
    KorvanResult cim = KorvanResult(66);
    KorvanResult ipmi = KorvanResult(63);
    std::size_t restCount = 0;
    std::size_t cimCount = 0;
    std::size_t ipmiCount = 0;

    std::vector<std::string> tried;
    std::vector<UserContext> contexts; // those that were turned into connect options
};

struct Systems
{
    int blue = 0;
    bool cfc = false;
    int machineTypeError = 0;
    std::string machineType;

    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> lists; // the four paths of each check that was made
    std::size_t connections = 0;                 // how many the last check over connections got
};

struct Velpak
{
    bool supported = false;
    bool throws = false;

    std::vector<XModule::OSInfo> systems;
    std::string machineType;
    std::vector<std::string> directories;
};

struct Summary
{
    struct Push
    {
        std::string action;
        int code;
        std::string message;
    };

    std::string outputDir;
    std::vector<Push> services;
    std::vector<Push> totals;
};

struct Framework
{
    Scan scan;
    Query query;
    Compare compare;
    Connections connections;
    Systems systems;
    Velpak velpak;
    std::map<std::string, std::string> config;
    std::vector<Summary> summaries; // those whose file was written, in that order
};

// The one framework of the test that runs.
Framework& framework();

// All answers and memories as at the start.
void reset();
} // namespace fake
