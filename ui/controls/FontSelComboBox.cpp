/*
 * Fills a combo box with TrueType faces and paints each entry in its own font. FillFonts runs when
 * the window is created, and must be called again after m_bFixedPitchOnly changes. It keeps the
 * entries and m_fonts in step: an entry's data is an index into m_fonts. DrawItem follows that
 * link back through GetFontIndex and GetFont.
 */
#include "ui/controls/FontSelComboBox.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/window/ToolkitGlobals.h"

namespace {

// What the enumeration callback needs, passed through its LPARAM because a lambda used as a C
// callback cannot capture.
struct EnumState {
    CFontSelComboBox* box;
    CArray<LOGFONT, const LOGFONT&>* fonts;
    BOOL fixedOnly;
};

}  // namespace

IMPLEMENT_DYNCREATE(CFontSelComboBox, CMyComboBox)

BEGIN_MESSAGE_MAP(CFontSelComboBox, CMyComboBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CFontSelComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int result = CMyComboBox::OnCreate(lpCreateStruct);
    if (result != -1)
        FillFonts();
    return result;
}

void CFontSelComboBox::FillFonts()
{
    ResetContent();
    m_fonts.RemoveAll();
    CClientDC dc(this);
    EnumState state{this, &m_fonts, m_bFixedPitchOnly};
    LOGFONT all{};
    ::EnumFontFamiliesEx(
        dc.GetSafeHdc(), &all,
        [](const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM param) -> int {
            auto* s = reinterpret_cast<EnumState*>(param);
            // Returning 1 goes on to the next font; 0 would end the enumeration.
            if (!lf || !(type & TRUETYPE_FONTTYPE) || lf->lfCharSet != ANSI_CHARSET)
                return 1;
            // TMPF_FIXED_PITCH set means a variable-pitch font.
            if (s->fixedOnly && tm && (tm->tmPitchAndFamily & TMPF_FIXED_PITCH))
                return 1;
            // The array size before Add is the index this font will get: with three fonts stored,
            // the entry carries 3 and the font lands at 3. A refused entry stores no font, so no
            // index is skipped.
            if (s->box->AddItemWithData(lf->lfFaceName, -1, DWORD_PTR(s->fonts->GetSize())) >= 0)
                s->fonts->Add(*lf);
            return 1;
        },
        reinterpret_cast<LPARAM>(&state), 0);
}

int CFontSelComboBox::GetFontIndex(int nItem) const
{
    if (nItem < 0 || nItem >= GetCount())
        return 0;
    const DWORD_PTR data = GetItemData(nItem);
    // The comparison is unsigned, so an error value of -1 becomes huge and also yields -1.
    return data < DWORD_PTR(m_fonts.GetSize()) ? int(data) : -1;
}

const LOGFONT* CFontSelComboBox::GetFont(int nIndex) const
{
    // Points into m_fonts, so the result is valid only until the next FillFonts.
    return nIndex >= 0 && nIndex < m_fonts.GetSize() ? &m_fonts[nIndex] : nullptr;
}

void CFontSelComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = lpDIS ? CDC::FromHandle(lpDIS->hDC) : nullptr;
    if (!pDC)
        return;
    const bool selected = lpDIS->itemState & ODS_SELECTED;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetToolkitSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    pDC->FillSolidRect(&lpDIS->rcItem, GetToolkitSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item ID of -1 means there is no entry to draw; only the background is painted then.
    const int item = int(lpDIS->itemID);
    const LOGFONT* face = item >= 0 ? GetFont(GetFontIndex(item)) : nullptr;
    if (!face)
        return;
    LOGFONT lf = *face;
    lf.lfHeight = 90;  // nine points, in tenths
    // Zero width lets the font mapper choose one that suits the new height.
    lf.lfWidth = 0;
    CFont font;
    if (!font.CreatePointFontIndirect(&lf, pDC))
        return;
    CString text;
    GetLBText(item, text);
    CFont* old = pDC->SelectObject(&font);
    CRect r(lpDIS->rcItem);
    r.left += 2;
    pDC->DrawText(text, &r, DT_VCENTER | DT_SINGLELINE);
    // The font must be out of the DC before its destructor deletes it.
    pDC->SelectObject(old);
}
