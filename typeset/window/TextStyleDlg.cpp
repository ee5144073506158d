/*
 * Edits one text style in a dialog with a live sample, and supplies the list window for a
 * database's styles. The dialog works on its own copy, m_style, which the exchange updates on save
 * and EditTextStyleInDialog hands back on OK. Between exchanges the sample can't rely on m_style,
 * so each redraw reads the controls through GetShownStyle and sets a line of text with the
 * typesetter. InstallTextStyleWindows registers the editor and the list window's factory, through
 * which other code reaches them.
 */
#include "typeset/window/TextStyleDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ConfigObjectDialogs.h"
#include "resources/typeset/ids/TypesetDialogs.h"

#include "foundation/Terms.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "typeset/Typesetter.h"

#include <set>

namespace {

// Font enumeration callback: lParam carries the set, which sorts the names and drops repeats.
// Returning 0 instead of 1 would stop the enumeration at the first face.
int AddFace(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    reinterpret_cast<std::set<CString>*>(lParam)->insert(lf->lfFaceName);
    return 1;
}

// A manager that belongs to no database fails the cast; the window then gets a null document and
// keeps its default object kind. The window is made with new and handed to the caller.
CConfigObjectListDlg* MakeTextStylesDlg(CConfigObjectMapMgr& mgr, void* pOwner)
{
    auto* pDocMgr = dynamic_cast<CRegDocConfigObjectMapMgr*>(&mgr);
    auto* pDlg = new CTextStylesDlg(pDocMgr ? pDocMgr->GetDoc() : nullptr, pOwner, AfxGetMainWnd());
    if (pDocMgr)
        pDlg->m_nObjectKind = pDocMgr->GetObjectKind();
    pDlg->ConfigureFrom(mgr);
    return pDlg;
}

}  // namespace

void DDX_FaceNameCombo(CDataExchange* pDX, int nIDC, CString& face, BOOL bFixedPitchOnly)
{
    HWND hCombo = pDX->PrepareCtrl(nIDC);
    CComboBox* pCombo = static_cast<CComboBox*>(CWnd::FromHandle(hCombo));
    // An already filled list is left alone, so repeated loads neither enumerate the fonts again
    // nor add each face twice.
    if (!pDX->m_bSaveAndValidate && pCombo->GetCount() == 0) {
        std::set<CString> faces;
        LOGFONT filter{};
        if (bFixedPitchOnly)
            filter.lfPitchAndFamily = FIXED_PITCH;
        EnumFontFamiliesEx(nullptr, &filter, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
        for (const CString& name : faces)
            pCombo->AddString(name);
    }
    DDX_CBString(pDX, nIDC, face);
    if (pDX->m_bSaveAndValidate) {
        // Trimmed before the test, so a name of blanks alone is refused like an empty one.
        face.Trim();
        if (face.IsEmpty()) {
            AfxMessageBox(ExpandTerms("Please choose a font"));
            pDX->Fail();
        }
    }
}

void DrawTextStyleSample(CDC* pDC, const RECT& rect, const CTextStyle& style)
{
    if (!pDC)
        return;
    pDC->FillSolidRect(&rect, RGB(255, 255, 255));
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // The white ground is painted first; a rectangle without width or height has no room to set
    // text in.
    if (w <= 0 || h <= 0)
        return;
    // The style string carries face, size and effects; the colour goes in as markup.
    CString markup = TextStyleToMarkup(CTextStyleFlags{0, style.m_effects.m_colour});
    // Appended after the colour markup, so that the colour applies to the whole sample.
    markup += "Champion Cavy 123";
    CTypesetter ts;
    ts.Typeset(nullptr, pDC, w, -1, 0, markup, style.SaveToString(), -1, -1, TYPESET_ABSORB);
    ts.AlignLines(1);
    const RECT placed = PositionRectInRect(ts.GetWidth(), ts.GetHeight(), rect, 0, 0, 0);
    // The clip keeps a large sample, up to 72 points, inside the rectangle. Restoring the saved
    // state gives the caller its own clip region back.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    ts.Draw(pDC, placed, rect, nullptr, 0, 1);
    pDC->RestoreDC(saved);
}

BEGIN_MESSAGE_MAP(CTextStyleDlg, CRegDocConfigObjectDlg)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CTextStyleDlg::CTextStyleDlg(CWnd* pParent, CRegDoc* pDoc)
    : CRegDocConfigObjectDlg(pDoc, IDD_TEXT_STYLE, &m_style, pParent)
{
    // The ids are set in the constructor because DoDataExchange passes m_ctrls on from the first
    // exchange.
    m_ctrls.m_nBoldId = IDC_TEXT_STYLE_BOLD;
    m_ctrls.m_nItalicId = IDC_TEXT_STYLE_ITALIC;
    m_ctrls.m_nUnderlineId = IDC_TEXT_STYLE_UNDERLINE;
    m_ctrls.m_nSmallCapsId = IDC_TEXT_STYLE_SMALLCAPS;
    m_ctrls.m_nAllCapsId = IDC_TEXT_STYLE_ALLCAPS;
    m_ctrls.m_nColourId = IDC_TEXT_STYLE_COLOUR;
}

BOOL CTextStyleDlg::OnInitDialog()
{
    const BOOL result = CRegDocConfigObjectDlg::OnInitDialog();
    ExpandWindowTerms(this);
    return result;
}

void CTextStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    CRegDocConfigObjectDlg::DoDataExchange(pDX);
    // The combo is filled once, so the fixed width flag at the first load decides which faces it
    // lists for the life of the dialog.
    DDX_FaceNameCombo(pDX, IDC_TEXT_STYLE_FACE, m_style.m_strFace, (m_style.m_effects.m_wFlags & tsf_fixedwidth) != 0);
    DDX_SetSpinRange(pDX, IDC_TEXT_STYLE_SIZE, 4, 72);
    DDX_IntRange(pDX, IDC_TEXT_STYLE_SIZE, m_style.m_nSize, 4, 72, DDXINT_REQUIRED);
    // Bigger and fixed width have no box: they pass through unchanged.
    DDX_TextStyleFlags(pDX, m_ctrls, m_style.m_effects);
}

// Starts from a copy of m_style and lays over it what the controls hold, leaving m_style itself
// untouched. Without a window it returns the plain copy, and an empty face field keeps the stored
// face.
CTextStyle CTextStyleDlg::GetShownStyle() const
{
    CTextStyle shown = m_style;
    if (!GetSafeHwnd())
        return shown;
    CString face;
    GetDlgItemText(IDC_TEXT_STYLE_FACE, face);
    face.Trim();
    if (!face.IsEmpty())
        shown.m_strFace = face;
    BOOL bRead = FALSE;
    const int size = int(GetDlgItemInt(IDC_TEXT_STYLE_SIZE, &bRead, FALSE));
    // Half-typed sizes are passed over: on the way to 12 the field holds 1, which is below 4, so
    // the sample keeps the stored size until the 2 arrives.
    if (bRead && size >= 4 && size <= 72)
        shown.m_nSize = size;
    const struct {
        int id;
        WORD flag;
    } boxes[] = {{IDC_TEXT_STYLE_BOLD, tsf_bold},
                 {IDC_TEXT_STYLE_ITALIC, tsf_italic},
                 {IDC_TEXT_STYLE_UNDERLINE, tsf_underline},
                 {IDC_TEXT_STYLE_SMALLCAPS, tsf_smallcaps},
                 {IDC_TEXT_STYLE_ALLCAPS, tsf_allcaps}};
    // Sets or clears just these five bits; the other flags of the style stay as they were.
    for (const auto& box : boxes) {
        if (IsDlgButtonChecked(box.id))
            shown.m_effects.m_wFlags |= box.flag;
        else
            shown.m_effects.m_wFlags &= WORD(~box.flag);
    }
    // Until the colour button has a window, the stored colour stands.
    if (m_ctrls.m_colourButton.GetSafeHwnd())
        shown.m_effects.m_colour = m_ctrls.m_colourButton.GetColour();
    return shown;
}

BOOL CTextStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first and may close the dialog, hence the window check below. The id
    // test takes in the whole run from the face to the colour button, so a control numbered inside
    // it also redraws the sample. Invalidating the sample leads to OnDrawItem.
    const BOOL bResult = CRegDocConfigObjectDlg::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    if (id >= IDC_TEXT_STYLE_FACE && id <= IDC_TEXT_STYLE_COLOUR_BUTTON && GetSafeHwnd())
        if (CWnd* pSample = GetDlgItem(IDC_TEXT_STYLE_PREVIEW))
            pSample->Invalidate();
    return bResult;
}

void CTextStyleDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl != IDC_TEXT_STYLE_PREVIEW || !lpDrawItemStruct) {
        CRegDocConfigObjectDlg::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    DrawTextStyleSample(CDC::FromHandle(lpDrawItemStruct->hDC), lpDrawItemStruct->rcItem, GetShownStyle());
}

// The caller's style is written only after OK; on any other result it keeps its old value.
BOOL EditTextStyleInDialog(CTextStyle& style, CWnd* pParent, const CString& caption)
{
    CTextStyleDlg dlg(pParent);
    dlg.m_style = style;
    if (!caption.IsEmpty())
        dlg.SetCaption(caption);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    style = dlg.m_style;
    return TRUE;
}

IMPLEMENT_DYNAMIC(CTextStylesDlg, CRegDocConfigObjectsDlg)

CTextStylesDlg::CTextStylesDlg(CRegDoc* pDoc, void* pOwner, CWnd* pParent)
    : CRegDocConfigObjectsDlg(TEXT_STYLE_LIST, pDoc, pOwner, IDD_CONFIG_OBJECTS, pParent)
{}

void InstallTextStyleWindows()
{
    SetTextStyleEditor(EditTextStyleInDialog);
    SetKindListDlgFactory(RUNTIME_CLASS(CTextStyle), MakeTextStylesDlg);
}
