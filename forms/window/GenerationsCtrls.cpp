/*
 * Runs the generation count edit and the rows naming the generations, inside a dialog that owns
 * the controls. Setup fixes the range, BeforeInit holds back reactions to the edit while the
 * dialog loads, and AfterInit writes the row texts and lets changes through again. Loaded and
 * typed counts both end in EnableRows, which greys the rows beyond the count.
 */
#include "forms/window/GenerationsCtrls.h"

#include "platform/window/Wnd.h"

#include "resources/forms/ids/MiscTemplateDialogs.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "records/animal/Ancestry.h"

#include <algorithm>

namespace {

// Generation 0 is the children and 1 the grandchildren; 3 runs the loop twice and gives "Great
// Great " before the grandchildren word.
CString DescendantsWord(int nGeneration)
{
    if (nGeneration <= 0)
        return ExpandTerms("~Children~");
    CString word;
    for (int i = 1; i < nGeneration; ++i)
        word += "Great ";
    return word + ExpandTerms("Grand~children~");
}

}  // namespace

void CGenerationsCtrls::Setup(int nLowest, int nHighest, EWords words)
{
    m_nLowest = nLowest;
    // A highest below the lowest is raised to it, so the range holds at least one count.
    m_nHighest = std::max(nLowest, nHighest);
    m_nRows = std::min(m_nHighest, kMaxRows);
    m_words = words;
}

void CGenerationsCtrls::BeforeInit(CWnd& dialog)
{
    m_pDialog = &dialog;
    m_bInitialising = TRUE;
}

CString CGenerationsCtrls::RowText(EWords words, int nRow, int nRows, int nHighest)
{
    CString text;
    text.Format("%d: %s", nRow + 1,
                (words == wordsDescendants ? DescendantsWord(nRow) : GetParentGenerationWord(nRow, TRUE)).GetString());
    // With 8 rows and a highest of 10, the row at index 7 gets the suffix because it also stands
    // for generations 9 and 10.
    if (nRow == nRows - 1 && nRows < nHighest)
        text += " and beyond";
    return text;
}

void CGenerationsCtrls::AfterInit()
{
    if (!m_pDialog)
        return;
    for (int row = 0; row < kMaxRows; ++row)
        if (CWnd* pRow = m_pDialog->GetDlgItem(IDC_GENS_GENERATION_ROW + row)) {
            pRow->SetWindowText(row < m_nRows ? RowText(m_words, row, m_nRows, m_nHighest) : CString());
            pRow->ShowWindow(row < m_nRows ? SW_SHOW : SW_HIDE);
        }
    m_bInitialising = FALSE;
    // Changes made during loading were ignored, so the rows are matched to the edit once here.
    int n = 0;
    if (ParseGenerations(n))
        EnableRows(n);
}

void CGenerationsCtrls::Exchange(CDataExchange* pDX, unsigned& nGenerations)
{
    int count = int(nGenerations);
    DDX_SetSpinRange(pDX, IDC_GENS_GENERATIONS, m_nLowest, m_nHighest);
    DDX_IntRange(pDX, IDC_GENS_GENERATIONS, count, m_nLowest, m_nHighest, DDXINT_REQUIRED);
    if (pDX->m_bSaveAndValidate)
        nGenerations = unsigned(count);
    else
        EnableRows(count);
}

BOOL CGenerationsCtrls::IsCountChange(WPARAM wParam)
{
    return LOWORD(wParam) == IDC_GENS_GENERATIONS && HIWORD(wParam) == EN_CHANGE;
}

void CGenerationsCtrls::OnGenerationsChanged()
{
    int n = 0;
    if (!m_bInitialising && ParseGenerations(n))
        EnableRows(n);
}

BOOL CGenerationsCtrls::ParseGenerations(int& n) const
{
    CWnd* pEdit = m_pDialog ? m_pDialog->GetDlgItem(IDC_GENS_GENERATIONS) : nullptr;
    if (!pEdit)
        return FALSE;
    CString text;
    pEdit->GetWindowText(text);
    text.Trim();
    int value = 0;
    // On failure n keeps its value, and OnGenerationsChanged leaves the rows as they are.
    if (!ParseIntValue(text, value) || value < m_nLowest || value > m_nHighest)
        return FALSE;
    n = value;
    return TRUE;
}

BOOL CGenerationsCtrls::EnableRows(int n)
{
    if (!m_pDialog || n < m_nLowest || n > m_nHighest)
        return FALSE;
    for (int row = 0; row < m_nRows; ++row)
        if (CWnd* pRow = m_pDialog->GetDlgItem(IDC_GENS_GENERATION_ROW + row))
            pRow->EnableWindow(row < n);
    return TRUE;
}
