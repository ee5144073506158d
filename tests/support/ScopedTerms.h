// For tests that need the program's own words: while it lives, the terms are the program's
// built-in terminology (the species' words, "B" and "S" for the sexes ...) with the program
// folder given (~InstDir~, where the sample pictures lie), and any terms the test adds;
// afterwards the terms are again those the test program had.
#pragma once

#include "platform/base/Map.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

class CScopedTerms {
public:
    explicit CScopedTerms(LPCTSTR pszProgramFolder = "/opt/pedivar")
    {
        CopyAllTerms(m_saved);
        LoadDefaultTerminology(pszProgramFolder);
    }
    ~CScopedTerms()
    {
        RemoveAllTerms();
        ResetTerminologyTables();
        for (POSITION pos = m_saved.GetStartPosition(); pos;) {
            CString token, value;
            m_saved.GetNextAssoc(pos, token, value);
            AddTerm(token, value);
        }
    }
    CScopedTerms(const CScopedTerms&) = delete;
    CScopedTerms& operator=(const CScopedTerms&) = delete;

private:
    CMapStringToString m_saved;
};
