// The standard report layouts of a record kind as plain rows: each layout's name, paper and
// columns (an output field's token and its width in inches), and the columns the kind's reports
// may be grouped by. The report code (forms/ReportLayoutDefaults.cpp) makes every layout once
// for each grouping and once without, and keeps them in the kind's schema.
#pragma once

#include "platform/base/Types.h"

#include <vector>

struct SReportColumn {
    LPCTSTR token;
    double width;  // inches
};

struct SReportLayoutDef {
    LPCTSTR name;
    BOOL bLandscape;
    std::vector<SReportColumn> columns;
    // The animal's layouts that also show its breed and registration number.
    BOOL bBreedAndRegNo = FALSE;
};

struct SReportGroupingDef {
    LPCTSTR label;
    LPCTSTR token;
};

struct SKindReportLayouts {
    std::vector<SReportLayoutDef> layouts;
    std::vector<SReportGroupingDef> groupings;
};

// The columns followed by more columns.
inline std::vector<SReportColumn> ReportColumns(std::vector<SReportColumn> columns,
                                                const std::vector<SReportColumn>& more)
{
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

// The counts of the care and accounting records linked to the record, which the "Counts"
// layouts of animals and contacts end with.
inline std::vector<SReportColumn> LinkedRecordCountColumns()
{
    return {{"VetRecordCount", 0.75},
            {"VaccinationRecordCount", 0.75},
            {"AccountingRecordCount", 0.75},
            {"AppointmentRecordCount", 0.75}};
}
