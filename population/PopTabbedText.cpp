#include "population/PopTabbedText.h"

#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "population/Pop.h"
#include "population/PopListGizmo.h"
#include "population/PopMetrics.h"
#include "population/PopReferenceDate.h"

std::unique_ptr<CPopTabbedText::CLine> CPopTabbedText::MakeLine(LPCTSTR text, int nStyle)
{
    auto line = std::make_unique<CLine>();
    line->m_nStyle = nStyle;
    CString cell;
    int depth = 0;
    for (LPCTSTR p = text ? text : ""; *p; ++p) {
        if (*p == '(')
            ++depth;
        else if (*p == ')' && depth > 0)
            --depth;
        if (*p == '\t' && depth == 0) {
            line->m_cells.Add(cell);
            cell.Empty();
        } else {
            cell += *p;
        }
    }
    line->m_cells.Add(cell);
    return line;
}

void CPopTabbedText::AddLine(LPCTSTR text, int nStyle)
{
    AppendLine(MakeLine(text, nStyle));
}

void CPopTabbedText::AppendLine(std::unique_ptr<CLine> line)
{
    if (m_paras.empty() || m_bNewPara) {
        m_paras.push_back({GetLineCount(), 0, m_nPendingParaFlags});
        if (m_pPendingHeading) {
            m_lines.push_back(std::move(m_pPendingHeading));
            ++m_paras.back().m_nLineCount;
        }
        m_bNewPara = false;
        m_nPendingParaFlags = 0;
    }
    m_lines.push_back(std::move(line));
    ++m_paras.back().m_nLineCount;
}

void CPopTabbedText::SetHeading(int nParaFlags, LPCTSTR text, int nStyle)
{
    m_pPendingHeading = MakeLine(text, nStyle);
    m_nPendingParaFlags = nParaFlags;
    m_bNewPara = true;
}

void CPopTabbedText::Clear()
{
    m_lines.clear();
    m_paras.clear();
    m_pPendingHeading.reset();
    m_bNewPara = true;
    m_nPendingParaFlags = 0;
}

void CPopTabbedText::TakeFrom(CPopTabbedText& other)
{
    Clear();
    m_lines = std::move(other.m_lines);
    m_paras = std::move(other.m_paras);
    other.Clear();
}

void AppendPopIndividualDetails(CPopTabbedText& text, const CPop& pop, int nPop, bool bShowSex)
{
    const CPop::CIndi* indi = pop.GetIndi(nPop);
    if (!indi)
        return;
    const bool symbols = CProfile::Get().GetProfileInt("Preferences", "PopUseSymbols", 0) != 0;
    const bool yearMode = IsPopYearMode();
    auto add = [&text](const CString& label, const CString& value) {
        if (!value.IsEmpty())
            text.AddLine(label + "\t" + value, CPopTabbedText::styleBold);
    };
    auto metric = [&](int m) { return ExpandTerms(GetPopMetricName(m, symbols ? PMN_CODE : 0u, yearMode)); };
    if (bShowSex)
        add(ExpandTerms("~Sex~"), GetPopIndividualCellText(pop, nPop, 21, false));
    add(metric(29), GetPopIndividualCellText(pop, nPop, 4, false));
    add(metric(30), GetPopIndividualCellText(pop, nPop, 20, false));
    add(metric(31), GetPopIndividualCellText(pop, nPop, 22, false));
    if (!indi->IsAnimal())
        return;
    for (int i = 0; i < pop.GetAugCount() && i < 15; ++i)
        add(pop.GetAugLabels()[i], GetPopIndividualCellText(pop, nPop, 5 + i, false));
}
