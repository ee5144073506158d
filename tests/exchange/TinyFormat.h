// A tiny line-based format of the tests' own, written as a format folder writes a real one: a
// reader over bytes that feeds the import engine record by record, in one change batch, and a
// writer over the tests' record kind.
//
//   PVTINY 1            the header
//   COUNT n             how many names follow (at most what the rest of the file can hold)
//   name                n lines; an empty name is skipped with a warning
//   END
#pragma once

#include "database/RegDoc.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"
#include "exchange/import/ImportContext.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportRun.h"

#include "tests/support/TestKind.h"

#include <memory>

// Imports the names into register 0 of the document; TRUE when they were kept.
inline BOOL RunTinyImport(const CImportContext& context, const CImportSettings& settings, const BYTE* pData,
                          size_t nSize)
{
    CImportInput input(pData, nSize, context.m_strSourceName);
    long long nLeft = -1;  // names still to read; -1 before the header
    int nRecord = 0;
    // One name a call; damage throws, and the import is undone whole.
    const ImportRecordSource source = [&](CImportEngine& engine) -> int {
        CString line;
        if (nLeft < 0) {
            if (!input.ReadLine(line) || line != "PVTINY 1")
                input.Fail("not a tiny file");
            if (!input.ReadLine(line) || line.Left(6) != "COUNT " || line.GetLength() > 12)
                input.Fail("no count");
            nLeft = 0;
            for (int i = 6; i < line.GetLength(); ++i) {
                if (line[i] < '0' || line[i] > '9')
                    input.Fail("no count");
                nLeft = nLeft * 10 + (line[i] - '0');
            }
            input.CheckCount(static_cast<ULONGLONG>(nLeft), 1);  // a line is at least its line end
        }
        for (; nLeft > 0; --nLeft) {
            if (!input.ReadLine(line))
                input.Fail("fewer names than counted");
            context.m_report.CountRead();
            if (line.IsEmpty()) {
                context.m_report.Warn(input.GetPlace(), "a name was empty and is left out");
                context.m_report.CountSkipped();
                continue;
            }
            --nLeft;
            engine.m_nRecordNumber = ++nRecord;
            auto pName = std::make_unique<CTextFieldVal>(TK_NAME);
            pName->SetText(line);
            engine.AddImportValue(std::move(pName), FIELD_NONE);
            return 1;
        }
        if (!input.ReadLine(line) || line != "END")
            input.Fail("no end");
        return 0;
    };
    return RunImportSource(context, 0, settings, source);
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
