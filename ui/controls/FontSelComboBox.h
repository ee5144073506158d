// A toolkit combo box of the installed scalable fonts, each entry drawn in its own face.
#pragma once

#include "platform/base/Array.h"
#include "platform/gdi/GdiTypes.h"

#include "ui/controls/MyListBox.h"

class CFontSelComboBox : public CMyComboBox {
    DECLARE_DYNCREATE(CFontSelComboBox)
public:
    // Owner-stored, so that a box of a dialog is made owner-drawn when it is subclassed.
    CFontSelComboBox() { m_bOwnsItems = TRUE; }

    // Refills the box with the scalable fonts of the Western character set (fixed-pitch ones
    // alone when asked); an entry's data is its font's index.
    void FillFonts();
    // The entry's index in the font list; -1 when its data names none; 0 outside the list.
    int GetFontIndex(int nItem) const;
    const LOGFONT* GetFont(int nIndex) const;
    int GetFontCount() const { return int(m_fonts.GetSize()); }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    BOOL m_bFixedPitchOnly = FALSE;

protected:
    CArray<LOGFONT, const LOGFONT&> m_fonts;
    DECLARE_MESSAGE_MAP()
};
