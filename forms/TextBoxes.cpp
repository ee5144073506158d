/*
 * Stores, expands, measures and draws boxes that carry text. A record's values are first put into
 * a copy of the box's texts, the copy is typeset into a layout, and drawing then uses that layout,
 * so the calls must come in the order of record, layout, draw. The two concrete boxes differ in
 * where their texts come from: one stores a whole text area, the other builds an area from its
 * single text whenever it is needed. Both are saved as the same three-part packed string, and
 * share the expanded texts and the layout through their base.
 */
#include "forms/TextBoxes.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"

#include "foundation/PackedArray.h"

#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "typeset/Typesetter.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTextBox, CBox)
IMPLEMENT_DYNAMIC(CSimpleTextBox, CBox)

namespace {

// Raising this also needs a matching change in JoinBoxString, or boxes saved from then on will not
// load.
constexpr int BOX_STRING_ITEMS = 3;  // "a", the box head, the kind's data

// "a", the box head and the data; FALSE unless exactly that.
BOOL SplitBoxString(LPCTSTR text, CStringArray& items)
{
    // The count is tested before the first item is read, so a short list is never indexed.
    return UnpackStringArray(text, items) && items.GetSize() == BOX_STRING_ITEMS && items[0] == "a";
}

CString JoinBoxString(const CString& head, const CString& data)
{
    CStringArray a;
    a.Add("a");
    a.Add(head);
    a.Add(data);
    return PackStringArray(a);
}

}  // namespace

// ---- the text-area box -------------------------------------------------------------------

CTextAreaBox::CTextAreaBox(const CTextAreaBox& other) : CBox(other), m_expanded(other.m_expanded)
{
    // The layout is default-made and then filled through its own copy call, so a member added to
    // the layout class must be handled there to reach a copied box.
    m_layout.CopyLayoutFrom(other.m_layout);
}

void CTextAreaBox::Reset()
{
    CBox::Reset();
    m_layout.Reset();
    m_expanded.Reset();
}

// The expanded texts are kept, so the box can be laid out again without setting its record again.
// Reset drops them as well.
void CTextAreaBox::ResetLayout()
{
    CBox::ResetLayout();
    m_layout.Reset();
}

void CTextAreaBox::SetText(CReg* pReg, DWORD entry, const CTextArea& area)
{
    // Copied before the checks, so each early return below leaves the texts as written, with their
    // tokens unexpanded.
    m_expanded = area;
    if (!pReg)
        return;
    const int e = int(entry);
    // ENTRY_NONE goes on to the expansion; a number out of range or an entry that is not allocated
    // stops here.
    if (e != ENTRY_NONE && (e < 0 || e > ENTRY_MAX || !pReg->IsEntAllocated(e)))
        return;
    for (size_t i = 0; i < m_expanded.m_texts.size(); ++i) {
        // Reads from the caller's area and writes to the copy, so a text is expanded from its
        // written form and not from an earlier result. Empty texts are skipped.
        if (!area.m_texts[i].IsEmpty())
            m_expanded.m_texts[i] = pReg->ExpandFieldTokens(e, area.m_texts[i], "", "", FIELDTOKENS_ESCAPE_MARKUP);
    }
}

SIZE CTextAreaBox::MeasureText(const CBoxLayoutHost& form, CDC* pDC, int width, int height, const CTextArea& area,
                               UINT typesetFlags, BOOL fixedHeight, int room, int printableHeight)
{
    (void)area;
    if (!pDC)
        return SIZE{0, 0};
    // Spanning needs the box's permission and both sizes above zero. Otherwise both are passed as
    // 0.
    const bool pages = m_data.m_allowPageSpan != 0 && room > 0 && printableHeight > 0;
    return m_layout.MeasureText(form.GetTextStyles(), pDC, width, height, pages ? room : 0, pages ? printableHeight : 0,
                                m_expanded, typesetFlags, fixedHeight);
}

void CTextAreaBox::Draw(void*, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip, UINT flags,
                        LPARAM colourFlags, LPARAM)
{
    // Content and clip move by the same offset: a left edge of 530 with an offset of 500 is drawn
    // at 30.
    RECT box{content.left - offsetX, content.top - offsetY, content.right - offsetX, content.bottom - offsetY};
    RECT c{clip.left - offsetX, clip.top - offsetY, clip.right - offsetX, clip.bottom - offsetY};
    // The box's own width and height are raised to at least 1, so a box with no size yet does not
    // hand a zero to the layout beside its target size.
    m_layout.Draw(pDC, box, c, BoxTextDrawFlags(flags, colourFlags), m_targetWidth, std::max(1, m_width),
                  m_targetHeight, std::max(1, m_height));
}

// ---- the text box ------------------------------------------------------------------------

BOOL CTextBox::IsEqual(const CCloneableObject& other) const
{
    auto* o = dynamic_cast<const CTextBox*>(&other);
    return o && IsEqualBase(*o) && m_textData.IsEqual(o->m_textData);
}

void CTextBox::Reset()
{
    CTextAreaBox::Reset();
    m_textData.Reset();
}

CString CTextBox::SaveToString() const
{
    return JoinBoxString(CBox::SaveToString(), m_textData.ToString());
}

// The parts load in order and stop at the first failure. When only the last part is bad, the box
// head has already been taken over, so a box that returned FALSE should not be used.
BOOL CTextBox::LoadFromString(LPCTSTR text)
{
    m_textData.Reset();
    CStringArray items;
    return SplitBoxString(text, items) && CBox::LoadFromString(items[1]) && m_textData.FromString(items[2]);
}

SIZE CTextBox::LayoutContents(void*, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height, int room,
                              int printableHeight)
{
    // Without a record the texts are shown as written.
    if (m_expanded.IsEmpty() && !m_textData.m_area.IsEmpty())
        m_expanded = m_textData.m_area;
    return MeasureText(form, pDC, contentWidth, height, m_textData.m_area, 0, FALSE, room, printableHeight);
}

// ---- the simple text box -----------------------------------------------------------------

CSimpleTextBox::CSimpleTextBox(LPCTSTR name)
{
    // Inside a constructor this runs this class's own Reset. The name is set afterwards, so that
    // resetting cannot undo it.
    Reset();
    m_data.m_name = name ? name : "";
}

BOOL CSimpleTextBox::IsEqual(const CCloneableObject& other) const
{
    auto* o = dynamic_cast<const CSimpleTextBox*>(&other);
    return o && IsEqualBase(*o) && m_simpleData.IsEqual(o->m_simpleData);
}

void CSimpleTextBox::Reset()
{
    CTextAreaBox::Reset();
    m_simpleData.Reset();
}

CString CSimpleTextBox::SaveToString() const
{
    return JoinBoxString(CBox::SaveToString(), m_simpleData.ToString());
}

BOOL CSimpleTextBox::LoadFromString(LPCTSTR text)
{
    m_simpleData.Reset();
    CStringArray items;
    return SplitBoxString(text, items) && CBox::LoadFromString(items[1]) && m_simpleData.FromString(items[2]);
}

// The area is a temporary: SetText keeps its own copy, and a later change of the simple data shows
// only after the record is set again.
void CSimpleTextBox::SetRecord(CReg* pReg, DWORD entry)
{
    CTextArea area;
    m_simpleData.BuildTextArea(area);
    SetText(pReg, entry, area);
}

SIZE CSimpleTextBox::LayoutContents(void*, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height, int room,
                                    int printableHeight)
{
    CTextArea area;
    m_simpleData.BuildTextArea(area);
    // Fills in the written text only when nothing has been expanded yet, so a record's values are
    // not overwritten.
    if (m_expanded.IsEmpty() && !area.IsEmpty())
        m_expanded = area;
    SIZE size = MeasureText(form, pDC, contentWidth, height, area, m_simpleData.GetTypesetFlags(), FALSE, room,
                            printableHeight);
    // A box that stretches to its text grows for its lines, not for the blank lines after the
    // last one: they show nothing (a letter's closing line breaks ran it onto an empty page).
    if (m_data.m_stretchToFit)
        if (const int lines = m_layout.DropTrailingSpace(m_simpleData.m_nPosition); lines >= 0)
            size.cy = std::min<LONG>(size.cy, lines);
    // The trimming can only lower the height: 120 measured and 90 returned gives 90, while a
    // negative return leaves 120.
    return size;
}

// The letters must match each class's GetKindLetter.
void RegisterTextBoxKinds()
{
    RegisterBoxKind('t', [] { return std::unique_ptr<CBox>(std::make_unique<CTextBox>()); });
    RegisterBoxKind('s', [] { return std::unique_ptr<CBox>(std::make_unique<CSimpleTextBox>()); });
}
