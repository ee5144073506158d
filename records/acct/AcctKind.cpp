// The accounting kind as the breeding database lists it (records/RecordKinds.h).
#include "resources/acct/ids/AcctDatabaseCommands.h"
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Preferences.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/AcctSampleRecords.h"

namespace {
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts AcctReportLayouts()
{
    const std::vector<SReportColumn> who = {
        {"Date", 0.75}, {"ContactFullName", 1}, {"LicUserFullName", 1}, {"RaduShortTitledName", 1.2}};
    const std::vector<SReportColumn> taxMore = {{"Num", 0.3},        {"Ctgory", 0.75},    {"Description", 1},
                                                {"NetExpense", 0.5}, {"VATExpense", 0.5}, {"GrossExpense", 0.5},
                                                {"NetIncome", 0.5},  {"VATIncome", 0.5},  {"GrossIncome", 0.5}};
    const std::vector<SReportColumn> plainMore = {
        {"Num", 0.3}, {"Ctgory", 0.75}, {"Description", 1}, {"NetExpense", 0.5}, {"NetIncome", 0.5}};
    const std::vector<SReportColumn> notesMore = {{"GrossExpense", 0.5}, {"GrossIncome", 0.5}, {"Notes", 3.75}};
    const std::vector<SReportColumn> userMore = {
        {"GrossExpense", 0.5}, {"GrossIncome", 0.5}, {"User1", 1}, {"User2", 1}, {"User3", 1}};
    const BOOL bVAT = Prefs().m_nTaxIsVAT != 0;
    return {{{bVAT ? "Main Details (VAT)" : "Main Details (Tax)", TRUE, ReportColumns(who, taxMore)},
             {bVAT ? "Main Details (Non-VAT)" : "Main Details (Non-Tax)", TRUE, ReportColumns(who, plainMore)},
             {"Notes", TRUE, ReportColumns(who, notesMore)},
             {"User Fields", TRUE, ReportColumns(who, userMore)}},
            {{"Contact", "ContactFullName"},
             {"User", "LicUserFullName"},
             {"Radu", "RaduShortTitledName"},
             {"Category", "Ctgory"}}};
}
}  // namespace

const SRecordKind& GetAcctRecordKind()
{
    static const SRecordKind kind = {
        .nRegNo = breg_accts,
        .pfnConfig = &GetAcctEntConfig,
        .pfnAddSampleRecords = &AddAcctSampleRecords,
        .pfnReportLayouts = &AcctReportLayouts,
        .pszMenuName = "Accounts",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_ACCTS,
        .config = {"Accounting Record", "Accounting Record", "accounting record", ID_CONFIG_IMPORT_ACCTS_FIRST,
                   ID_CONFIG_RESET_ACCTS_FIRST, FALSE},
        .goTo = {ID_PVDOC_GOTO_ACCTS, "&Accounts", "mimetypes/x-office-spreadsheet"},
        .places = {.nConfigBlock = 0,
                   .nConfigGroup = 0,
                   .nConfigMenu = 7,
                   .nImportPass = 4,
                   .nImportChoice = 7,
                   .nGotoMenu = 8,
                   .nGotoButton = 7},
    };
    return kind;
}
