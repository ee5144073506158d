// Class Entries (ClassEntsDlg.h).
#include "records/showing/window/ClassEntsDlg.h"

#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/Terms.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "database/RegIndexColItem.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

// Lists the records of one class of one show in a records dialog that works on a temporary index.
// The show and class given to the constructor are used twice: as preset values for new records,
// and in CreateTempIndex as the search that picks the records. Both must describe the same
// identity, or a record added here would not belong to its own list.
CClassEntsDlg::CClassEntsDlg(CWnd* pParent, CReg& shows, const CShowInfo& show, const CClassInfo& cls)
    : CEntsWithTempIndexDlg(IDD_CLASS_ENTRIES, pParent, &shows), m_show(show), m_class(cls)
{
    m_show.AddPresetFieldVals(m_presetVals);
    m_class.AddPresetFieldVals(m_presetVals);
    m_dwSheetFlags = 0xFFFFF;  // show and class locked: only the animal, entry and results change here
    // The tool's changes are the program's own: entering a class asks for no follow-up records.
    m_dwChangesMode = changes_bulk;
}

CRegIndex* CClassEntsDlg::CreateTempIndex(int& nStartEnt)
{
    nStartEnt = ENTRY_NONE;
    if (!m_pReg)
        return nullptr;
    CEntMatchData search;
    m_show.AddMatchData(search);
    m_class.AddMatchData(search);
    // Mode 0 requires every condition to hold, so show and class together select the records.
    search.m_nMode = 0;
    CEntCompareData sort;
    sort.AddKey(new CTextFieldCompareData(s_str_placing, TRUE));
    CRegIndexColItemArray columns;
    columns.Add(CRegIndexColItem(s_refanimal_animal, ExpandTerms("~Animal~")));
    columns.Add(CRegIndexColItem(s_str_catalognumber));
    columns.Add(CRegIndexColItem(s_str_placing));
    columns.Add(CRegIndexColItem(s_str_points));
    CRegIndexDef def;
    def.m_strName = "s-a-classents";
    // The definition only points at the local sort, search and columns, so they must be alive
    // while the index is constructed.
    def.m_pCompareData = &sort;
    def.m_pMatchData = &search;
    def.m_pColumns = &columns;
    auto* pIndex = new CRegIndex(m_pReg, def);
    pIndex->m_columns.Copy(columns);
    return pIndex;
}

BOOL CClassEntsDlg::OnInitDialog()
{
    const BOOL bResult = CEntsWithTempIndexDlg::OnInitDialog();
    SetDlgItemText(IDC_CLASSENTS_HEADER, m_show.GetText() + ", " + m_class.GetText());
    return bResult;
}
