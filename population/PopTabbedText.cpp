/*
 * Builds the text of a details pane as lines of cells grouped into paragraphs, and fills it with
 * data of one individual. Text enters through MakeLine, which splits it at tabs, and AppendLine,
 * which opens a paragraph when one is due and puts a waiting heading in front. The functions that
 * fill it pass names and field values through OneCell, so that the tabs they add themselves are
 * the ones that separate cells.
 */
#include "population/PopTabbedText.h"

#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "population/Pop.h"
#include "population/PopListGizmo.h"
#include "population/PopMetrics.h"
#include "population/PopReferenceDate.h"
#include "population/PopSortStates.h"

#include <algorithm>
#include <vector>

// A closing bracket without an opening one is ignored, while an unclosed one keeps the rest of the
// text in a single cell. The last cell is added after the loop, so even a null or empty text
// yields a line with one empty cell.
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

CString CPopTabbedText::OneCell(LPCTSTR text)
{
    CString cell(text ? text : "");
    cell.Replace('\t', ' ');
    return cell;
}

void CPopTabbedText::AppendLine(std::unique_ptr<CLine> line)
{
    if (m_paras.empty() || m_bNewPara) {
        // The first line is taken before the heading is stored, so the heading belongs to the
        // paragraph. With 3 lines present and a heading waiting, the paragraph starts at 3 and
        // ends up with a count of 2.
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

// A second call before any line arrives replaces the waiting heading and its flags.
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

// The other text must be a different object, because this one is cleared first. A heading still
// waiting on either side is dropped.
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
    // Label and value are cleaned separately, then joined by the one tab meant to split them.
    auto add = [&text](const CString& label, const CString& value) {
        if (!value.IsEmpty())
            text.AddLine(CPopTabbedText::OneCell(label) + "\t" + CPopTabbedText::OneCell(value),
                         CPopTabbedText::styleBold);
    };
    auto metric = [&](int m) { return ExpandTerms(GetPopMetricName(m, symbols ? PMN_CODE : 0u, yearMode)); };
    if (bShowSex)
        add(ExpandTerms("~Sex~"), GetPopIndividualCellText(pop, nPop, 21, false));
    add(metric(29), GetPopIndividualCellText(pop, nPop, 4, false));
    add(metric(30), GetPopIndividualCellText(pop, nPop, 20, false));
    add(metric(31), GetPopIndividualCellText(pop, nPop, 22, false));
    if (!indi->IsAnimal())
        return;
    // The fields use cell ids 5 to 19; the limit of 15 keeps 5 + i from reaching 20, which is read
    // above for another line.
    for (int i = 0; i < pop.GetAugCount() && i < 15; ++i)
        add(pop.GetAugLabels()[i], GetPopIndividualCellText(pop, nPop, 5 + i, false));
    add(ExpandTerms("~Breeder~"), GetPopBreederName(pop, nPop));
    add(ExpandTerms("~Owner~"), GetPopOwnerName(pop, nPop));
}

namespace {

CString ExpandAnimalTokens(const CPop& pop, int nPop, LPCTSTR tokens)
{
    const CPop::CIndi* indi = pop.GetIndi(nPop);
    CReg* pAnimals = pop.GetReg(popAnimal);
    if (!indi || !indi->IsAnimal() || !pAnimals)
        return CString();
    // The entry number is looked up in the animals' register, hence the IsAnimal test before it.
    return pAnimals->ExpandFieldTokens(indi->m_nEntry, tokens);
}

}  // namespace

CString GetPopBreederName(const CPop& pop, int nPop)
{
    return ExpandAnimalTokens(pop, nPop, "<BreederFullName>");
}

CString GetPopOwnerName(const CPop& pop, int nPop)
{
    return ExpandAnimalTokens(pop, nPop, "<OwnerFullName>");
}

void AppendOffspringByMate(CPopTabbedText& text, const CPop& pop, int nPop)
{
    const CPop::CIndi* indi = pop.GetIndi(nPop);
    if (!indi || !indi->IsAnimal() || indi->m_nOffspring <= 0 || !indi->m_pOffspring)
        return;
    const bool male = indi->IsMale();
    auto other = [&](int child) { return male ? pop.GetDam(child) : pop.GetSire(child); };
    // A copy is sorted, so the population's own list keeps its order. The loop below joins only
    // neighbours, which is why birth and the other parent come before the child's own name.
    std::vector<int> children(indi->m_pOffspring, indi->m_pOffspring + indi->m_nOffspring);
    std::sort(children.begin(), children.end(), [&](int a, int b) {
        int c = ComparePopBirthKeys(pop, a, b);
        if (c == 0)
            c = ComparePopIndividuals(pop, other(a), other(b));
        if (c == 0)
            c = ComparePopIndividuals(pop, a, b);
        return c < 0;
    });
    const bool symbols = CProfile::Get().GetProfileInt("Preferences", "PopUseSymbols", 0) != 0;
    const CString birthName = ExpandTerms(GetPopMetricName(29, symbols ? PMN_CODE : 0u, IsPopYearMode()));
    const CString parentWord = ExpandTerms(male ? "~mother~" : "~father~");
    const int total = static_cast<int>(children.size());
    // Only the inner loop advances i. Its first round compares the first child with itself and so
    // always accepts it, which guarantees progress. Numbering runs on across groups: with 5
    // offspring in groups of 2 and 3, the second group starts at 3/5.
    for (int i = 0; i < total;) {
        const int first = children[static_cast<size_t>(i)];
        const int mate = other(first);
        CString birth = GetPopIndividualCellText(pop, first, 4, false);
        if (birth.IsEmpty())
            birth = "unknown";
        const CString mateName = mate > 0 ? CString(pop.GetName(mate)) : CString("unknown");
        text.AddLine("", 0);
        // Style 3 combines styleSpanning and styleBold.
        text.AddLine(CPopTabbedText::OneCell(birthName + " " + birth + ", with " + parentWord + " " + mateName), 3);
        for (; i < total; ++i) {
            const int child = children[static_cast<size_t>(i)];
            if (other(child) != mate || ComparePopBirthKeys(pop, child, first) != 0)
                break;
            CString line;
            line.Format("%d/%d\t%s", i + 1, total, static_cast<LPCTSTR>(CPopTabbedText::OneCell(pop.GetName(child))));
            text.AddLine(line, 0);
        }
    }
}
