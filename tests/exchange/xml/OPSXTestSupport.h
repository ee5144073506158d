// What the exchange file's tests share: a database of contacts and animals, the animals of the
// golden file, and runs of the writer and the reader over bytes in memory.
#pragma once

#include "database/FieldIds.h"
#include "database/RegDocBatch.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/xml/OPSXExport.h"
#include "exchange/xml/OPSXImport.h"

#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/records/contact/ContactTestDoc.h"

#include <string>
#include <vector>

// The search resumes at e + 1 because starting again at e would find the same entry over and over.
// A register without entries gives an empty list.
inline std::vector<int> AllEntries(CReg& reg)
{
    std::vector<int> out;
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        out.push_back(e);
    return out;
}

// Writes all animals of the document to memory. The string is built from the byte range, so a zero
// byte would not cut it short. pReport may be null; when given, it receives a copy of the writer's
// report.
inline std::string WriteToString(CContactTestDoc& doc, const CExportOPSXSettings& settings,
                                 CImportReport* pReport = nullptr)
{
    CExportBytes out;
    CImportReport report;
    WriteOPSX(doc, AllEntries(doc.Animals()), settings, out, report);
    if (pReport)
        *pReport = report;
    return std::string(out.GetBytes().begin(), out.GetBytes().end());
}

// The members are set up by the test before Run and stay in force for later runs on the same
// object.
struct COPSXRun {
    CImportScript script;
    CTestLookups lookups;
    CImportReport report;
    CImportOPSXSettings settings;
    CImportRunOptions options;
    COPSXImportHooks hooks;

    COPSXRun()
    {
        // Just these two title styles exist for the reader, so a test can use any other name as an
        // unknown style.
        hooks.hasTitleStyle = [](const CString& s) { return s == "Default" || s == "Bold"; };
    }
    BOOL Run(CRegDoc& doc, const std::string& bytes)
    {
        // Without this, a second run would start with the report of the first.
        report = CImportReport();
        CImportContext context(doc, script, report, "herd.xml", &lookups);
        context.m_options = options;
        return RunOPSXImport(context, settings, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), hooks);
    }
};
