/*
 * Rebuilds the box's texts from its settings at each layout and each record change; a layout fills
 * m_expanded only while it is empty, so texts already there are kept.
 */
#include "forms/BuiltTextAreaBox.h"

SIZE CBuiltTextAreaBox::LayoutContents(void*, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height, int,
                                       int)
{
    CTextArea area;
    BuildTextArea(area);
    // Without a record the texts are shown as written.
    if (m_expanded.IsEmpty() && !area.IsEmpty())
        m_expanded = area;
    return MeasureText(form, pDC, contentWidth, height, area, 0, FillsHeight());
}

void CBuiltTextAreaBox::SetRecord(CReg* pReg, DWORD entry)
{
    CTextArea area;
    BuildTextArea(area);
    SetText(pReg, entry, area);
}
