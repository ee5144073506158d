/*
 * A title entry's linked fields are bound to a dialog, which adds a combo box of the breeding
 * database's highlight styles. DoDataExchange lets CEntDlg exchange its fields first, then handles
 * the style itself: loading fills the list and shows the entry's style, saving stores the text and
 * may extend the database's list. Without a breeding database the list is empty, but the style is
 * still exchanged.
 */
#include "breeding/window/TitleEntDlg.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include "ui/controls/ControlDDX.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "breeding/TitleHighLight.h"
#include "breeding/window/LookupWindowServices.h"

namespace {
// The breeding database's list of title highlight styles, or null.
CRegDocConfigObjectMapMgr* StyleList(CRegDoc* pDoc)
{
    // TITLE_HIGHLIGHT_LIST is a zero-based index, so the count must exceed it before the list is
    // fetched.
    return pDoc && pDoc->GetConfigObjectMapMgrCount() > TITLE_HIGHLIGHT_LIST
               ? pDoc->GetConfigObjectMapMgr(TITLE_HIGHLIGHT_LIST)
               : nullptr;
}
}  // namespace

CTitleEntDlg::CTitleEntDlg(CEnt* pEnt, BOOL bNew, CLookupDoc* pDoc, CRegDoc* pBreedingDoc, CWnd* pParent)
    : CEntDlg(pEnt, bNew, 0, IDD_TITLE_ENTRY, pParent), m_pBreedingDoc(pBreedingDoc)
{
    // pDoc is dereferenced here and captured by the lambda, so it must not be null and must
    // outlive the dialog.
    BindLinkedFields(*this, pDoc->GetLinkedFields(), lff_mainpage, m_combos, [pDoc] { return pDoc; });
}

BOOL CTitleEntDlg::OnInitDialog()
{
    const BOOL result = CEntDlg::OnInitDialog();
    ExpandWindowTerms(*this);
    SetTextFieldLabel(this, IDC_TITLE_HIGHLIGHTSTYLE, a_str_title_highlightstyle);
    // The driver comes last, when the controls are filled and the labels expanded.
    DriveLookupWindow(*this);
    return result;
}

void CTitleEntDlg::DoDataExchange(CDataExchange* pDX)
{
    CEntDlg::DoDataExchange(pDX);

    // A non-null result implies a non-null m_pBreedingDoc, which the saving step below relies on.
    CRegDocConfigObjectMapMgr* pStyles = StyleList(m_pBreedingDoc);
    if (!m_styleCombo.GetSafeHwnd())
        DDX_MyComboBox(pDX, IDC_TITLE_HIGHLIGHTSTYLE, m_styleCombo);
    CString style;
    if (!pDX->m_bSaveAndValidate) {
        // Loading can run more than once; without the reset the names would be listed twice.
        m_styleCombo.ResetContent();
        CStringArray names;
        if (pStyles)
            for (POSITION pos = pStyles->m_definitions.GetStartPosition(); pos;) {
                CString name, definition;
                pStyles->m_definitions.GetNextAssoc(pos, name, definition);
                names.Add(name);
            }
        // A map is walked in no useful order, so the names are sorted before they are shown.
        SortStringArray(names, FALSE);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            m_styleCombo.AddItem(names[i]);
        style = GetLookupFieldText(*GetEnt(), a_str_title_highlightstyle);
        SetLookupControlText(m_styleCombo, style);
        if (m_pToolTip)
            m_pToolTip->AddControlTip(this, IDC_TITLE_HIGHLIGHTSTYLE,
                                      CTitleHighLightMapMgr::GetDescription() +
                                          "\r\n\r\nTo change the selection, click the arrow at the right hand side.");
        return;
    }
    style = GetLookupControlText(m_styleCombo);
    // An empty style is stored as an empty text, not as no style.
    GetEnt()->SetTextFieldVal(a_str_title_highlightstyle, style);
    // A name the database does not know may be added to its list; declining keeps the name.
    if (pStyles && pStyles->CheckNameOrAdd(style, this, m_pBreedingDoc, 0))
        m_pBreedingDoc->SetModifiedFlag(TRUE);
}
