/*
 * The settings of a lookup register's index with the empty name are edited on copies here.
 * RunLookupSelectorListSheet copies the search, sort order and columns, has the selectorListPages
 * service edit them, and after OK passes them to ApplySelectorListChanges, which writes them back
 * only if something differs. InstallLookupSelectorListSheet must have filled that service, or the
 * run ends as a cancel.
 */
#include "breeding/window/LookupSelectorList.h"

#include "platform/window/Wnd.h"

#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "ui/MyPropertySheet.h"

#include "breeding/BreedDoc.h"
#include "breeding/TitleDoc.h"
#include "breeding/window/LookupWindowServices.h"

namespace {
// Slot i of both arrays describes the same page. The captions keep their ~terms~ until the sheet
// is run.
struct SSelectorSheet {
    const char* m_caption;
    UINT m_templates[3];  // match conditions, sort order, displayed fields
    const char* m_pageCaptions[3];
};
const SSelectorSheet s_breedSheet = {"Configure ~Breeds~",
                                     {930, 927, 926},
                                     {"~Breed~ Selector List - Match Conditions", "~Breed~ Selector List - Sort Order",
                                      "~Breed~ Selector List - Displayed Fields"}};
const SSelectorSheet s_titleSheet = {"Configure ~AnimalTitles~",
                                     {998, 996, 995},
                                     {"~AnimalTitle~ Selector List - Match Conditions",
                                      "~AnimalTitle~ Selector List - Sort Order",
                                      "~AnimalTitle~ Selector List - Displayed Fields"}};
}  // namespace

BOOL ApplySelectorListChanges(CLookupDoc& doc, const CEntMatchData& match, const CEntCompareData& order,
                              const CRegIndexColItemArray& columns)
{
    CRegIndex* pIndex = doc.GetLookupReg()->FindIndex("");
    if (!pIndex)
        return FALSE;
    // All three parts are compared, so an OK without an edit neither marks the document modified
    // nor touches the index.
    if (pIndex->m_matchData.IsEqual(match) && pIndex->m_compareData.IsEqual(order) &&
        pIndex->m_columns.IsEqual(columns))
        return FALSE;
    doc.SetModifiedFlag(TRUE);
    // The sort order goes before the search here, the reverse of this function's own parameters.
    pIndex->SetSortAndSearch(&order, &match, nullptr);
    pIndex->SetColumns(columns);
    return TRUE;
}

int RunLookupSelectorListSheet(CLookupDoc& doc, CWnd* pParent)
{
    // Any document that is not a CTitleDoc gets the breed sheet, so a further kind of lookup
    // database needs its own case here.
    const SSelectorSheet& sheet = dynamic_cast<CTitleDoc*>(&doc) ? s_titleSheet : s_breedSheet;
    auto& run = LookupWindowServices().selectorListPages;
    if (!run)  // installed at start (the start-up checks it)
        return IDCANCEL;
    CReg& reg = *doc.GetLookupReg();
    CRegIndex* pIndex = reg.FindIndex("");
    if (!pIndex)
        return IDCANCEL;
    CEntMatchData match;
    match.CopyFrom(pIndex->m_matchData);
    CEntCompareData order;
    order.CopyFrom(pIndex->m_compareData);
    CRegIndexColItemArray columns;
    columns.Copy(pIndex->m_columns);
    const CString captions[3] = {ExpandTerms(sheet.m_pageCaptions[0]), ExpandTerms(sheet.m_pageCaptions[1]),
                                 ExpandTerms(sheet.m_pageCaptions[2])};
    const BOOL bOK =
        run(pParent, reg, ExpandTerms(sheet.m_caption), sheet.m_templates, captions, match, order, columns);
    if (bOK)
        ApplySelectorListChanges(doc, match, order, columns);
    // The trim follows a cancel as well as an OK; only the early returns above skip it.
    reg.TrimResidentEnts(FALSE);
    return bOK ? IDOK : IDCANCEL;
}

CLookupDocColsPage::CLookupDocColsPage(UINT nIDTemplate, const CString& caption)
    : CRegIndexColsHost<CMyPropertyPage>(nIDTemplate)
{
    // With PSP_USETITLE the tab takes its title from the page object instead of the dialog
    // template.
    m_psp.dwFlags |= PSP_USETITLE;
    m_strCaption = caption;
}

BOOL CLookupDocMatchPage::OnSetActive()
{
    const BOOL result = CEntMatchPage::OnSetActive();
    // A page is activated again each time the user returns to it; the flag hands the sheet to the
    // driver just once.
    if (!m_bShown) {
        m_bShown = TRUE;
        if (CPropertySheet* pSheet = GetParentSheet())
            DriveLookupWindow(*pSheet);
    }
    return result;
}

void InstallLookupSelectorListSheet()
{
    LookupWindowServices().selectorListPages =
        [](CWnd* pParent, CReg& reg, const CString& caption, const UINT* pPageTemplates, const CString* pPageCaptions,
           CEntMatchData& match, CEntCompareData& order, CRegIndexColItemArray& columns) {
            CLookupDocMatchPage matchPage(&reg, match, pPageCaptions[0]);
            CLookupDocComparePage comparePage(&reg, order, pPageCaptions[1]);
            CLookupDocColsPage colsPage(pPageTemplates[2], pPageCaptions[2]);
            colsPage.m_pColsReg = &reg;
            colsPage.m_columns.Copy(columns);
            // The page keeps pointers to the caller's order and search, which outlive the modal
            // sheet.
            colsPage.m_pSortOrder = &order;
            colsPage.m_pSearch = &match;
            CMyPropertySheet sheet(nullptr, caption, pParent);
            // This removes the Apply button, so OK is the one way to accept the edits.
            sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
            // The match page must come first: the sheet opens on it, and its OnSetActive reports
            // that the sheet is up.
            sheet.AddPage(&matchPage);
            sheet.AddPage(&comparePage);
            sheet.AddPage(&colsPage);
            if (sheet.DoModal() != IDOK)
                return FALSE;
            // The columns page worked on its own copy, so its result has to be copied out, and
            // only after OK.
            columns.Copy(colsPage.m_columns);
            return TRUE;
        };
}
