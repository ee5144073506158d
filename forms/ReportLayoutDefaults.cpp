// The standard report layouts of each record kind: its layouts (columns as field token and
// width in inches) made once for each of its groupings and once without, stored in the kind's
// schema, from where each register's list takes the ones it does not hold yet.
#include "database/EntConfig.h"

#include "breeding/document/PvDocPrefs.h"
#include "forms/ReportLayout.h"
#include "records/RegisterNumbers.h"

#include <vector>

namespace {

using SField = CReportLayout::SFieldEntry;

struct SLayout {
    LPCTSTR name;
    BOOL bLandscape;
    std::vector<SField> columns;
    // The animal's layouts that also show its breed and registration number.
    BOOL bAnimalExtras = FALSE;
};

struct SGrouping {
    LPCTSTR label;
    LPCTSTR token;
};

struct SKindLayouts {
    std::vector<SLayout> layouts;
    std::vector<SGrouping> groupings;
};

const SField kCountColumns[] = {{"VetRecordCount", 0.75},
                                {"VaccinationRecordCount", 0.75},
                                {"AccountingRecordCount", 0.75},
                                {"AppointmentRecordCount", 0.75}};

std::vector<SField> With(std::vector<SField> columns, const SField* more, int count)
{
    columns.insert(columns.end(), more, more + count);
    return columns;
}

SKindLayouts KindLayouts(int nReg)
{
    switch (nReg) {
    case breg_animals:
        return {{{"Main Details",
                  TRUE,
                  {{"ShortTitledName", 2},
                   {"Sex", 0.5},
                   {"DateOfBirth", 0.75},
                   {"FatherShortTitledName", 1.5},
                   {"MotherShortTitledName", 1.5}},
                  TRUE},
                 {"Breeder & Owner",
                  TRUE,
                  {{"ShortTitledName", 2}, {"Sex", 0.5}, {"BreederFullName", 2}, {"OwnerFullName", 2}},
                  TRUE},
                 {"Counts", TRUE,
                  With({{"ShortTitledName", 2},
                        {"Sex", 0.5},
                        {"OffspringCount", 0.75},
                        {"MatingCount", 0.75},
                        {"TrialMatingCount", 0.75},
                        {"ShowRecordCount", 0.75}},
                       kCountColumns, 4)},
                 {"Notes", TRUE, {{"ShortTitledName", 1.5}, {"Notes", 7.5}}},
                 {"User Fields", FALSE, {{"ShortTitledName", 1.5}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}}}},
                {{"~AnimalTitle~", "ShortTitle"},
                 {"~Breed~", "Type"},
                 {"Cause of Death", "CauseOfDeath"},
                 {"Country Exported To", "ExportToCountry"},
                 {"Country Imported From", "ImportFromCountry"}}};
    case breg_contacts:
        // The fourth column of the main details is the contact's cattery names.
        return {{{"Main Details",
                  TRUE,
                  {{"FullName", 1.5}, {"Address", 2}, {"Phone", 1}, {"Prefixes", 1.5}, {"Email", 2}, {"Website", 2}}},
                 {"Counts", TRUE,
                  With({{"FullName", 1.5},
                        {"OwnedCount", 0.75},
                        {"BredCount", 0.75},
                        {"PurchasedFromCount", 0.75},
                        {"SoldToCount", 0.75}},
                       kCountColumns, 4)},
                 {"Notes", TRUE, {{"FullName", 1.5}, {"Notes", 7}}},
                 {"User Fields", FALSE, {{"FullName", 1.5}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}}}},
                {{"Country", "Country"}}};
    case breg_matings:
        return {{{"Main Details",
                  FALSE,
                  {{"FatherShortTitledName", 2},
                   {"MotherShortTitledName", 2},
                   {"StartDate", 0.75},
                   {"Fee", 0.5},
                   {"DateOfBirth", 0.75},
                   {"NumberLive", 0.5}}},
                 {"Notes",
                  TRUE,
                  {{"FatherShortTitledName", 2}, {"MotherShortTitledName", 2}, {"StartDate", 0.75}, {"Notes", 3.75}}},
                 {"User Fields",
                  TRUE,
                  {{"FatherShortTitledName", 2},
                   {"MotherShortTitledName", 2},
                   {"StartDate", 0.75},
                   {"User1", 1.5},
                   {"User2", 1.5},
                   {"User3", 1.5}}}},
                {{"Sire", "FatherShortTitledName"}, {"Dam", "MotherShortTitledName"}, {"Fee", "Fee"}}};
    case breg_trialmatings:
        return {{{"Main Details",
                  FALSE,
                  {{"FatherShortTitledName", 3}, {"MotherShortTitledName", 3}, {"InbreedingCoefficient", 0.75}}},
                 {"Notes",
                  TRUE,
                  {{"FatherShortTitledName", 2},
                   {"MotherShortTitledName", 2},
                   {"InbreedingCoefficient", 0.75},
                   {"Notes", 4.5}}},
                 {"User Fields",
                  TRUE,
                  {{"FatherShortTitledName", 2},
                   {"MotherShortTitledName", 2},
                   {"InbreedingCoefficient", 0.75},
                   {"User1", 1.5},
                   {"User2", 1.5},
                   {"User3", 1.5}}}},
                {{"Sire", "FatherShortTitledName"}, {"Dam", "MotherShortTitledName"}}};
    case breg_showings:
        return {{{"Main Details",
                  TRUE,
                  {{"RaduShortTitledName", 1.2},
                   {"ShowName", 0.75},
                   {"ShowDate", 0.75},
                   {"ClassName", 0.75},
                   {"Type", 0.75},
                   {"Sex", 0.75},
                   {"Placing", 0.5},
                   {"Awards", 0.75},
                   {"JudgeFullName", 1.2},
                   {"Comments", 1.5}}},
                 {"Results",
                  TRUE,
                  {{"RaduShortTitledName", 1.2},
                   {"ShowName", 0.75},
                   {"ShowDate", 0.75},
                   {"ClassName", 0.5},
                   {"JudgeFullName", 1.2},
                   {"Placing", 0.5},
                   {"Awards", 0.75},
                   {"OtherAwards", 0.75},
                   {"Points", 0.5},
                   {"PrizeMoney", 0.5}}},
                 {"Notes",
                  TRUE,
                  {{"RaduShortTitledName", 1.2},
                   {"ShowName", 0.75},
                   {"ShowDate", 0.75},
                   {"ClassName", 0.5},
                   {"JudgeFullName", 1.2},
                   {"Notes", 4.5}}},
                 {"User Fields",
                  TRUE,
                  {{"RaduShortTitledName", 1.2},
                   {"ShowName", 0.75},
                   {"ShowDate", 0.75},
                   {"ClassName", 0.5},
                   {"JudgeFullName", 1.2},
                   {"User1", 1.5},
                   {"User2", 1.5},
                   {"User3", 1.5}}}},
                {{"Radu", "RaduShortTitledName"},
                 {"Judge", "JudgeFullName"},
                 {"Entry Fee", "EntryFee"},
                 {"Show", "ShowName"},
                 {"Class", "ClassName"},
                 {"Placing", "Placing"}}};
    case breg_vetrecs:
        return {
            {{"Main Details",
              FALSE,
              {{"RaduShortTitledName", 1.5}, {"VetFullName", 1.5}, {"VisitDate", 0.75}, {"Summary", 2}, {"Fee", 0.5}}},
             {"Notes", TRUE, {{"RaduShortTitledName", 1.5}, {"VisitDate", 0.75}, {"Notes", 6.25}}},
             {"User Fields",
              FALSE,
              {{"RaduShortTitledName", 1.5}, {"VisitDate", 0.75}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}}}},
            {{"Radu", "RaduShortTitledName"}, {"Vet", "VetFullName"}, {"Date", "VisitDate"}}};
    case breg_vaccinations:
        return {{{"Main Details",
                  FALSE,
                  {{"RaduShortTitledName", 1.5}, {"VetFullName", 1.2}, {"Date", 0.75}, {"Summary", 2.7}}},
                 {"Notes", TRUE, {{"RaduShortTitledName", 1.5}, {"Date", 0.75}, {"Summary", 2.5}, {"Notes", 3.75}}},
                 {"User Fields",
                  TRUE,
                  {{"RaduShortTitledName", 1.5},
                   {"Date", 0.75},
                   {"Summary", 2.5},
                   {"User1", 1.1},
                   {"User2", 1.1},
                   {"User3", 1.1}}}},
                {{"Radu", "RaduShortTitledName"}, {"Vet", "VetFullName"}, {"Date", "Date"}, {"Summary", "Summary"}}};
    case breg_appts:
        return {{{"Main Details",
                  FALSE,
                  {{"Date", 0.75},
                   {"Time", 0.75},
                   {"RaduShortTitledName", 1.5},
                   {"ContactFullName", 1.2},
                   {"Description", 2.5}}},
                 {"Notes",
                  TRUE,
                  {{"Date", 0.75},
                   {"Time", 0.75},
                   {"RaduShortTitledName", 1.5},
                   {"ContactFullName", 1.2},
                   {"Notes", 4.75}}},
                 {"User Fields",
                  TRUE,
                  {{"Date", 0.75},
                   {"Time", 0.75},
                   {"RaduShortTitledName", 1.5},
                   {"ContactFullName", 1.2},
                   {"User1", 1.5},
                   {"User2", 1.5},
                   {"User3", 1.5}}}},
                {{"Date", "Date"}, {"Radu", "RaduShortTitledName"}, {"Contact", "ContactFullName"}}};
    case breg_accts: {
        const std::vector<SField> who = {
            {"Date", 0.75}, {"ContactFullName", 1}, {"LicUserFullName", 1}, {"RaduShortTitledName", 1.2}};
        const SField taxMore[] = {{"Num", 0.3},        {"Ctgory", 0.75},    {"Description", 1},
                                  {"NetExpense", 0.5}, {"VATExpense", 0.5}, {"GrossExpense", 0.5},
                                  {"NetIncome", 0.5},  {"VATIncome", 0.5},  {"GrossIncome", 0.5}};
        const SField plainMore[] = {
            {"Num", 0.3}, {"Ctgory", 0.75}, {"Description", 1}, {"NetExpense", 0.5}, {"NetIncome", 0.5}};
        const SField notesMore[] = {{"GrossExpense", 0.5}, {"GrossIncome", 0.5}, {"Notes", 3.75}};
        const SField userMore[] = {
            {"GrossExpense", 0.5}, {"GrossIncome", 0.5}, {"User1", 1}, {"User2", 1}, {"User3", 1}};
        const BOOL bVAT = GetTaxIsVAT();
        return {{{bVAT ? "Main Details (VAT)" : "Main Details (Tax)", TRUE, With(who, taxMore, 9)},
                 {bVAT ? "Main Details (Non-VAT)" : "Main Details (Non-Tax)", TRUE, With(who, plainMore, 5)},
                 {"Notes", TRUE, With(who, notesMore, 3)},
                 {"User Fields", TRUE, With(who, userMore, 5)}},
                {{"Contact", "ContactFullName"},
                 {"User", "LicUserFullName"},
                 {"Radu", "RaduShortTitledName"},
                 {"Category", "Ctgory"}}};
    }
    default:
        return {};
    }
}

void AddLayouts(CEntConfig& config, const SKindLayouts& kind, const SGrouping* pGrouping)
{
    for (const SLayout& l : kind.layouts) {
        CReportLayout layout;
        layout.SetFields(l.columns.data(), int(l.columns.size()), pGrouping ? pGrouping->token : nullptr);
        if (l.bAnimalExtras)
            MakeDefaultReportLayout(layout, "");
        layout.m_strPrinterConfig = l.bLandscape ? "Default-Landscape" : "Default-Portrait";
        config.AddDefaultReportLayout(l.name, pGrouping ? pGrouping->label : nullptr, layout.SaveToString(), TRUE,
                                      FALSE);
    }
}

}  // namespace

void MakeStandardReportLayouts(CEntConfig& config, int nReg)
{
    if (config.m_bReportLayoutsMade)
        return;
    config.m_bReportLayoutsMade = TRUE;
    const SKindLayouts kind = KindLayouts(nReg);
    for (const SGrouping& g : kind.groupings)
        AddLayouts(config, kind, &g);
    AddLayouts(config, kind, nullptr);
}
