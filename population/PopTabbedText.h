// The text of a result's details pane: paragraphs of lines whose tab-separated cells line up
// in columns, with bold labels, spanning headings and rules between paragraphs.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <memory>
#include <vector>

class CPop;

class CPopTabbedText {
public:
    enum ELineStyle { styleSpanning = 1, styleBold = 2 };  // 0 plain, 2 detail, 3 heading
    enum EParaFlags { paraIndent = 1, paraRule = 2 };
    struct CLine {
        CStringArray m_cells;
        int m_nStyle = 0;
    };
    struct CPara {
        int m_nFirstLine = -1;
        int m_nLineCount = 0;
        int m_nFlags = 0;
    };

    // The text split at tabs (a tab inside brackets does not split) into a new line.
    void AddLine(LPCTSTR text, int nStyle);
    // A text for one cell: a tab in it (a record's name or field) becomes a blank, so that it
    // starts no cell of its own.
    static CString OneCell(LPCTSTR text);
    void AppendLine(std::unique_ptr<CLine> line);
    // The heading of the next paragraph, shown once a line follows it.
    void SetHeading(int nParaFlags, LPCTSTR text, int nStyle);
    // Makes the next line start a paragraph.
    void BreakParagraph() { m_bNewPara = true; }
    void Clear();
    // Takes every line and paragraph of the other text, which is left empty.
    void TakeFrom(CPopTabbedText& other);

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    const CLine& GetLine(int i) const { return *m_lines[static_cast<size_t>(i)]; }
    int GetParaCount() const { return static_cast<int>(m_paras.size()); }
    const CPara& GetPara(int i) const { return m_paras[static_cast<size_t>(i)]; }

private:
    static std::unique_ptr<CLine> MakeLine(LPCTSTR text, int nStyle);
    std::vector<std::unique_ptr<CLine>> m_lines;
    std::vector<CPara> m_paras;
    bool m_bNewPara = true;
    std::unique_ptr<CLine> m_pPendingHeading;
    int m_nPendingParaFlags = 0;
};

// The detail lines of one individual ("label<tab>value", only those with a value): the sex
// (when asked for), the dates of birth and death, the offspring and, for an animal, its
// extra fields, its breeder and its owner.
void AppendPopIndividualDetails(CPopTabbedText& text, const CPop& pop, int nPop, bool bShowSex);
// The full name of an animal's breeder or owner (from its record); empty for a proxy, or
// without the animals' register.
CString GetPopBreederName(const CPop& pop, int nPop);
CString GetPopOwnerName(const CPop& pop, int nPop);
// The individual's offspring grouped by birth and other parent: an empty line, a bold heading
// ("Date of birth 1 May 2020, with ~mother~ Cora") and a "n/total<tab>name" line for each;
// nothing for a mating or trial mating.
void AppendOffspringByMate(CPopTabbedText& text, const CPop& pop, int nPop);
