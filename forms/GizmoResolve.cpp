// The merge-field box's share of the question step: preparing every item's value and
// question, then resolving the values in passes until every item has one.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/MsgBox.h"

#include "registers/Reg.h"

#include "forms/GizmoBox.h"
#include "typeset/TextStyle.h"

namespace {

// Gathers what is the same for every item; fieldCode and id are left for ForItem to fill in.
CGizmoCall MakeCall(CGizmoBox* pBox, CDC* pDC, CReg* pReg, int entry, CBoxQuestionTarget* pTarget, UINT flags,
                    LPCTSTR formName)
{
    CGizmoCall call;
    call.pBox = pBox;
    call.pDC = pDC;
    call.pReg = pReg;
    call.entry = entry;
    call.pTarget = pTarget;
    call.flags = flags;
    // A null form name becomes an empty string, so the call holds no null here.
    call.formName = formName ? formName : "";
    return call;
}

// Works on a copy, so one const context can serve every item and no item sees the field code or Id
// of the one before.
CGizmoCall ForItem(const CGizmoCall& context, const CGizmoBoxItem& item)
{
    CGizmoCall call = context;
    call.fieldCode = item.m_fieldCode;
    call.id = item.m_id;
    return call;
}

}  // namespace

// Indexes the active items by Id for one resolution and drops the index again.
class CGizmoItemIndexScope {
public:
    // The index stores the item pointers themselves, so items must not be added or removed while
    // this object lives. Two of these must not overlap on one box: the first to end would clear
    // the index for both.
    explicit CGizmoItemIndexScope(CGizmoBox& box) : m_box(box)
    {
        const CGizmoBoxData& data = box.GetActiveData();
        box.m_itemIndex.clear();
        for (int i = 0; i < data.GetCount(); ++i) {
            // A lower-cased copy is the key, so "Ab" and "AB" both become "ab" while m_id keeps
            // its case. A search of the index must lower its Id too.
            CString key = data.GetItem(i)->m_id;
            if (key.IsEmpty())
                continue;
            key.MakeLower();
            // The first item of an Id wins, as FindItem finds it.
            box.m_itemIndex.emplace(std::string(LPCTSTR(key)), data.GetItem(i));
        }
        // Switched on only once the index is complete.
        box.m_itemIndexActive = true;
    }
    // Runs on every way out of ResolveData, so its early returns need no clean-up of their own.
    ~CGizmoItemIndexScope()
    {
        m_box.m_itemIndexActive = false;
        m_box.m_itemIndex.clear();
    }
    CGizmoItemIndexScope(const CGizmoItemIndexScope&) = delete;
    CGizmoItemIndexScope& operator=(const CGizmoItemIndexScope&) = delete;

private:
    CGizmoBox& m_box;
};

// ---- the item ------------------------------------------------------------------------------

BOOL CGizmoBoxItem::PrepareValue(CGizmoBox* pBox, const CGizmoCall& context)
{
    // State and text start afresh, so that nothing from an earlier record or pass is left when the
    // data element is asked.
    m_valueState = 2;
    m_valueText.Empty();
    CTextStyle style;
    CTextStyle::FromStringOrName(context.pReg ? GetTextStyleMap(context.pReg->GetDoc()) : nullptr, m_styleName, style);
    m_styleColour = style.m_effects.m_colour;
    // The font is made only to be measured and goes at the end of this block. With no device
    // context the earlier width and height stay as they were.
    if (context.pDC) {
        CFont font;
        TEXTMETRIC tm{};
        style.CreateFont(context.pDC, m_font.lf, font, &tm);
        m_font.aveCharWidth = tm.tmAveCharWidth;
        m_font.charHeight = tm.tmHeight;
    }
    CGizmoCall call = ForItem(context, *this);
    call.pBox = pBox;
    return GetDataEltInForce()->PrepareValue(call, m_valueState, m_valueText);
}

BOOL CGizmoBoxItem::ResolveValue(CGizmoBox* pBox, const CGizmoCall& context)
{
    CGizmoCall call = ForItem(context, *this);
    call.pBox = pBox;
    return GetDataEltInForce()->ResolveValue(call, m_valueState, m_valueText);
}

// Answers into the caller's variables; m_valueState and m_valueText are not handed over, unlike in
// PrepareValue and ResolveValue.
void CGizmoBoxItem::GetValueText(CGizmoBox* pBox, const CGizmoCall& context, int& state, CString& text)
{
    CGizmoCall call = ForItem(context, *this);
    call.pBox = pBox;
    GetDataEltInForce()->GetValueText(call, state, text);
}

// ---- the box ---------------------------------------------------------------------------------

BOOL CGizmoBox::PrepareData(CDC* pDC, CReg* pReg, int entry, CBoxQuestionTarget* pTarget, UINT flags, LPCTSTR formName)
{
    CGizmoBoxData& data = GetActiveData();
    // Every mark is cleared before the first item is prepared. ResolveData counts these marks, so
    // without this step a second record would pass as already resolved.
    for (int i = 0; i < data.GetCount(); ++i)
        data.GetItem(i)->m_resolved = 0;
    const CGizmoCall call = MakeCall(this, pDC, pReg, entry, pTarget, flags | GIZMO_PREPARE, formName);
    // Stops at the first failure; the items after it keep the values they had.
    for (int i = 0; i < data.GetCount(); ++i)
        if (!data.GetItem(i)->PrepareValue(this, call))
            return FALSE;
    return TRUE;
}

BOOL CGizmoBox::ResolveData(CDC* pDC, CReg* pReg, int entry, CBoxQuestionTarget* pTarget, UINT flags, LPCTSTR formName)
{
    CGizmoBoxData& data = GetActiveData();
    const int count = data.GetCount();
    if (count == 0)
        return TRUE;
    const CGizmoCall call = MakeCall(this, pDC, pReg, entry, pTarget, flags | GIZMO_RESOLVE, formName);
    CGizmoItemIndexScope index(*this);
    if (!(flags & GIZMO_VALUES)) {
        // The "Other Records" page: every item takes its record answer once.
        for (int i = 0; i < count; ++i)
            if (!data.GetItem(i)->ResolveValue(this, call))
                return FALSE;
        return TRUE;
    }
    int total = 0;
    // Items already marked count as done and are not resolved again.
    for (int i = 0; i < count; ++i)
        total += data.GetItem(i)->m_resolved ? 1 : 0;
    // An item whose ResolveValue fails is tried again in the next pass. If A waits for B and B for
    // C, stored in the order A, B, C, the passes resolve C, then B, then A, and total goes 1, 2,
    // 3.
    while (total < count) {
        int resolved = 0;
        for (int i = 0; i < count; ++i) {
            CGizmoBoxItem* item = data.GetItem(i);
            if (item->m_resolved || !item->ResolveValue(this, call))
                continue;
            item->m_resolved = 1;
            // A flag's text is rewritten from its state: 0 gives "0", any other state "1".
            if (item->m_renditionKind == GIZMOREN_FLAG)
                item->m_valueText = item->m_valueState != 0 ? "1" : "0";
            ++resolved;
        }
        total += resolved;
        // A pass that resolves nothing would only repeat itself, as with two items waiting for
        // each other, so the loop ends with total below count.
        if (resolved == 0)
            break;
    }
    if (total >= count)
        return TRUE;
    // The screen redraws without a word (a message there would come with every repaint); the
    // print says why it stops.
    if (!(flags & GIZMO_PRINT) && (flags & GIZMO_DISPLAY))
        return FALSE;
    WarningMsg(nullptr, 0,
               "Unable to resolve data for all items in the form - please check for cyclic references between form "
               "items.");
    return FALSE;
}

// The casts from void* are unchecked: page must be a CBoxQuestionTarget pointer and context null
// or a CBoxQuestionContext pointer. A null context means no device context and no form name.
BOOL CGizmoBox::AddAskControls(CReg* pReg, DWORD entry, void* page, UINT flags, void* context)
{
    const auto* ctx = static_cast<const CBoxQuestionContext*>(context);
    return PrepareData(ctx ? ctx->pDC : nullptr, pReg, int(entry), static_cast<CBoxQuestionTarget*>(page), flags,
                       ctx ? LPCTSTR(ctx->formName) : nullptr);
}

// Unpacks its arguments as AddAskControls does, and relies on that call having gone first to clear
// the marks and prepare the values.
BOOL CGizmoBox::ResolveData(CReg* pReg, DWORD entry, void* page, UINT flags, void* context)
{
    const auto* ctx = static_cast<const CBoxQuestionContext*>(context);
    return ResolveData(ctx ? ctx->pDC : nullptr, pReg, int(entry), static_cast<CBoxQuestionTarget*>(page), flags,
                       ctx ? LPCTSTR(ctx->formName) : nullptr);
}
