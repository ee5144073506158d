// A tiny line-based format of the tests' own, written as a format folder writes a real one: a
// reader and a writer over bytes and the tests' record kind, with one change batch per import.
//
//   PVTINY 1            the header
//   COUNT n             how many names follow (at most what the rest of the file can hold)
//   name                n lines; an empty name is skipped with a warning
//   END
#pragma once

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportBatch.h"
#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"

#include "tests/support/TestKind.h"

#include <vector>

// Reads the names into register 0 of the document; TRUE when they were kept.
inline BOOL ReadTiny(CImportInput& input, CRegDoc& doc, CImportReport& report)
{
    return RunImportBatch(&doc, report, [&] {
        CString line;
        if (!input.ReadLine(line) || line != "PVTINY 1")
            input.Fail("not a tiny file");
        if (!input.ReadLine(line) || line.Left(6) != "COUNT " || line.GetLength() > 12)
            input.Fail("no count");
        long long n = 0;
        for (int i = 6; i < line.GetLength(); ++i) {
            if (line[i] < '0' || line[i] > '9')
                input.Fail("no count");
            n = n * 10 + (line[i] - '0');
        }
        input.CheckCount(static_cast<ULONGLONG>(n), 1);  // a line is at least its line end
        std::vector<CString> names;
        names.reserve(static_cast<size_t>(n));
        for (long long k = 0; k < n; ++k) {
            if (!input.ReadLine(line))
                input.Fail("fewer names than counted");
            report.CountRead();
            if (line.IsEmpty()) {
                report.Warn(input.GetPlace(), "a name was empty and is left out");
                report.CountSkipped();
                continue;
            }
            names.push_back(line);
        }
        if (!input.ReadLine(line) || line != "END")
            input.Fail("no end");
        CReg& reg = *doc.GetReg(0);
        for (const CString& name : names) {
            CEnt* pEnt = reg.NewEnt();
            if (!pEnt)
                input.Fail("no room for another record");
            pEnt->SetTextFieldVal(TK_NAME, name);
            reg.AddNewEnt(pEnt);
            report.CountAdded();
        }
    });
}

// Writes the names of register 0.
inline void WriteTiny(CRegDoc& doc, CExportOutput& output, CImportReport& report)
{
    CReg& reg = *doc.GetReg(0);
    CString text;
    text.Format("PVTINY 1\nCOUNT %d\n", reg.GetEntCount());
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
        text += reg.GetEnt(e)->GetTextFieldVal(TK_NAME) + "\n";
        report.CountWritten();
    }
    output.WriteText(text + "END\n");
}

// A document of one register of the tests' kind.
class CTinyDoc : public CRegDoc {
public:
    CTinyDoc()
    {
        auto* pReg = new CReg;
        pReg->Init(this, &GetTestKindConfig());
    }
    CReg& Reg() const { return *GetReg(0); }
};
