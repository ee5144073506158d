// Map: copying and resetting; boxes; the form-definition string; layout passes; drawing.
#include "forms/DocForm.h"

#include "platform/gdi/DC.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "forms/TextBoxes.h"
#include "typeset/TextStyle.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNCREATE(CDocForm, CForm)

namespace {

constexpr const char* DEFAULT_PRINTER_CONFIG = "Default-Portrait";
constexpr const char* CIRCULAR_MESSAGE =
    "There are circular dependencies on the position or size of '%s' which mean they cannot be determined as it is.";

}  // namespace

CDocForm::CDocForm(const CDocForm& other) : CForm(other), CBoxLayoutHost()
{
    CopyFrom(other);
}

BOOL CDocForm::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CDocForm*>(&other);
    if (!o || !m_data.IsEqual(o->m_data) || m_watermarkFile != o->m_watermarkFile ||
        m_boxes.size() != o->m_boxes.size())
        return FALSE;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const CBox& a = *m_boxes[i];
        const CBox& b = *o->m_boxes[i];
        if (a.GetRuntimeClass() != b.GetRuntimeClass() || a.GetKindLetter() != b.GetKindLetter() || !a.IsEqual(b))
            return FALSE;
    }
    return TRUE;
}

CDocForm::PropertiesEditor& CDocForm::PropertiesEditorHook()
{
    static PropertiesEditor editor = nullptr;
    return editor;
}

BOOL CDocForm::EditFormProperties(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm, LPARAM lFlags)
{
    const PropertiesEditor editor = PropertiesEditorHook();
    return editor ? editor(*this, pParent, caption, pReg, bForForm, lFlags) : FALSE;
}

void CDocForm::CopyFrom(const CDocForm& other)
{
    if (&other == this)
        return;
    m_data = other.m_data;
    m_reserved = other.m_reserved;
    m_watermarkFile = other.m_watermarkFile;
    m_boxes.clear();
    for (const auto& box : other.m_boxes)
        m_boxes.emplace_back(static_cast<CBox*>(box->Clone()));
    // A kind that cannot copy itself is left out rather than kept as an empty slot.
    m_boxes.erase(std::remove(m_boxes.begin(), m_boxes.end(), nullptr), m_boxes.end());
    m_nextId = other.m_nextId;
    m_idIndex = other.m_idIndexCurrent ? other.m_idIndex : std::unordered_map<int, int>();
    m_idIndexCurrent = other.m_idIndexCurrent;
    ResetLayoutState();
}

void CDocForm::ResetContents()
{
    m_data.Reset();
    m_data.SetPrinterConfigName(DEFAULT_PRINTER_CONFIG);
    m_reserved = 0;
    m_watermarkFile.Empty();
    m_boxes.clear();
    m_nextId = 1;
    DropIdIndex();
    ResetLayoutState();
}

void CDocForm::ResetLayoutState()
{
    m_ppiX = m_ppiY = 0;
    m_pageWidth = m_pageHeight = 0;
    m_border = RECT{};
    m_printableWidth = m_printableHeight = 0;
    m_maxRight = m_maxBottom = 0;
    m_pageCount = 0;
    m_layoutValid = FALSE;
}

// ---- boxes -------------------------------------------------------------------------------

int CDocForm::AddBox(std::unique_ptr<CBox> box)
{
    if (!box)
        return 0;
    int id = m_nextId;
    box->m_data.m_id = id;
    if (m_nextId < INT_MAX)
        ++m_nextId;
    m_boxes.push_back(std::move(box));
    return id;
}

BOOL CDocForm::DeleteBox(const CBox* box)
{
    auto it = std::find_if(m_boxes.begin(), m_boxes.end(), [&](const auto& b) { return b.get() == box; });
    if (it == m_boxes.end())
        return FALSE;
    m_boxes.erase(it);
    if (m_idIndexCurrent)
        BuildIdIndex();
    return TRUE;
}

CBox* CDocForm::FindBox(LPCTSTR name, int* pIndex) const
{
    CString wanted = name ? name : "";
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i]->m_data.m_name == wanted) {
            if (pIndex)
                *pIndex = int(i);
            return m_boxes[i].get();
        }
    }
    if (pIndex)
        *pIndex = -1;
    return nullptr;
}

int CDocForm::FindBoxIndexById(int id) const
{
    if (m_idIndexCurrent) {
        auto it = m_idIndex.find(id);
        return it == m_idIndex.end() ? -1 : it->second;
    }
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->m_data.m_id == id)
            return int(i);
    return -1;
}

CBox* CDocForm::FindBoxById(int id, int* pIndex) const
{
    int i = FindBoxIndexById(id);
    if (pIndex)
        *pIndex = i;
    return i < 0 ? nullptr : m_boxes[size_t(i)].get();
}

void CDocForm::MakeBoxNamesUnique()
{
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const CString name = m_boxes[i]->m_data.m_name;
        int number = 2;
        for (size_t j = i + 1; j < m_boxes.size(); ++j) {
            if (m_boxes[j]->m_data.m_name == name)
                m_boxes[j]->m_data.m_name.Format("%s(%d)", static_cast<LPCTSTR>(name), number++);
        }
    }
}

void CDocForm::SetTextBoxText(LPCTSTR text)
{
    if (auto* box = dynamic_cast<CSimpleTextBox*>(FindTextBox()))
        box->m_simpleData.m_strText = ExpandTerms(text);
}

void CDocForm::SetTextBoxFlag()
{
    if (auto* box = dynamic_cast<CSimpleTextBox*>(FindTextBox()))
        box->m_simpleData.m_nTidy = 1;
}

void CDocForm::BuildIdIndex()
{
    m_idIndex.clear();
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_idIndex[m_boxes[i]->m_data.m_id] = int(i);
    m_idIndexCurrent = true;
}

void CDocForm::DropIdIndex()
{
    m_idIndex.clear();
    m_idIndexCurrent = false;
}

// ---- the form-definition string ----------------------------------------------------------

CString CDocForm::SaveToString() const
{
    CStringArray a;
    a.Add("b");
    a.Add(CForm::SaveOwnPart());
    a.Add(m_data.SaveToString());
    a.Add(Bool3ToStr(m_reserved));
    CString count;
    count.Format("%d", int(m_boxes.size()));
    a.Add(count);
    for (const auto& box : m_boxes)
        a.Add(CString(box->GetKindLetter()) + box->SaveToString());
    return PackStringArray(a);
}

bool CDocForm::HasMissingReference() const
{
    auto missing = [&](int id) { return FindBoxIndexById(id) < 0; };
    for (const auto& box : m_boxes) {
        const CBoxData& d = box->m_data;
        for (const CBoxPosition* p : {&d.m_horz, &d.m_vert}) {
            if (p->UsesReference() && missing(p->m_refId))
                return true;
            if (p->m_spacing.m_kind == CBoxAmount::kindBox && missing(p->m_spacing.m_refId))
                return true;
        }
        for (const CBoxAmount* a : {&d.m_width, &d.m_height})
            if (a->m_kind == CBoxAmount::kindBox && missing(a->m_refId))
                return true;
    }
    return false;
}

BOOL CDocForm::LoadFromString(const CString& text)
{
    ResetContents();
    CStringArray a;
    if (!UnpackStringArray(text, a) || a.GetSize() == 0)
        return FALSE;
    const int n = int(a.GetSize());
    const bool versionA = a[0] == "a" && n >= 4;
    const bool versionB = a[0] == "b" && n >= 5;
    if (!versionA && !versionB)
        return FALSE;
    if (!CForm::LoadOwnPart(a[1]) || !m_data.LoadFromString(a[2]))
        return FALSE;
    int next = 3;
    if (versionB && !StrToBool3(a[next++], m_reserved))
        return FALSE;
    int count = 0;
    if (!ParseIntValue(a[next++], count) || count < 0 || count != n - next)
        return FALSE;
    int greatest = 0;
    for (int i = next; i < n; ++i) {
        const CString& item = a[i];
        if (item.GetLength() < 2)
            return FALSE;
        std::unique_ptr<CBox> box = CreateBoxFromKindLetter(item[0]);
        if (!box)
            return FALSE;
        CBox* added = box.get();
        m_boxes.push_back(std::move(box));
        if (!added->LoadFromString(item.Mid(1)))
            return FALSE;
        greatest = std::max(greatest, added->m_data.m_id);
    }
    m_nextId = greatest < INT_MAX ? std::max(1, greatest + 1) : INT_MAX;
    BuildIdIndex();
    if (HasMissingReference()) {
        ResetContents();
        return FALSE;
    }
    DropIdIndex();
    return TRUE;
}

// ---- layout ------------------------------------------------------------------------------

BOOL CDocForm::RunPasses(bool test, CReg* pReg, CDC* pDC, UINT flags)
{
    for (auto& box : m_boxes)
        box->ResetLayout();
    BuildIdIndex();
    size_t resolved = 0;
    bool progress = !m_boxes.empty();
    while (progress && resolved < m_boxes.size()) {
        progress = false;
        for (auto& box : m_boxes) {
            if (box->IsResolved())
                continue;
            BOOL changed = test ? box->TestLayoutStep(*this) : box->ResolveLayoutStep(pReg, *this, pDC, flags);
            if (changed) {
                progress = true;
                if (box->IsResolved())
                    ++resolved;
            }
        }
    }
    DropIdIndex();
    return resolved == m_boxes.size();
}

CString CDocForm::CheckLayout()
{
    if (RunPasses(true, nullptr, nullptr, 0))
        return CString();
    CString message;
    for (const auto& box : m_boxes) {
        if (!box->IsResolved()) {
            message.Format(CIRCULAR_MESSAGE, static_cast<LPCTSTR>(box->m_data.m_name));
            break;
        }
    }
    return message;
}

BOOL CDocForm::Layout(CReg* pReg, CDC* pDC, int pageWidth, int pageHeight, BOOL noRecord)
{
    m_layoutValid = FALSE;
    m_pTextStyles = GetTextStyleMap(pReg ? pReg->GetDoc() : nullptr);
    m_ppiX = pDC ? ::GetLayoutPPIX(pDC) : 0;
    m_ppiY = pDC ? ::GetLayoutPPIY(pDC) : 0;
    m_pageWidth = pageWidth;
    m_pageHeight = pageHeight;
    m_border = m_data.m_pageBorder.GetInsets(m_ppiX, m_ppiY);
    m_printableWidth = pageWidth - m_border.left - m_border.right;
    m_printableHeight = pageHeight - m_border.top - m_border.bottom;
    if (m_ppiX <= 0 || m_ppiY <= 0 || m_printableWidth <= 0 || m_printableHeight <= 0)
        return FALSE;
    m_maxRight = m_maxBottom = 0;
    if (!RunPasses(false, pReg, pDC, noRecord ? BOXLAYOUT_NO_STRETCH : 0))
        return FALSE;
    for (auto& box : m_boxes) {
        m_maxRight = std::max(m_maxRight, int(box->m_rect.right));
        m_maxBottom = std::max(m_maxBottom, int(box->m_rect.bottom));
        box->m_insets = box->HasFrame() ? box->m_data.m_frame.GetInsets(m_ppiX, m_ppiY) : RECT{};
        const RECT& r = box->m_rect;
        const RECT& in = box->m_insets;
        int room = m_pageHeight - (r.top % m_pageHeight) - m_border.bottom - in.top - in.bottom;
        box->LayoutContents(pReg, *this, pDC, r.right - r.left - in.left - in.right,
                            r.bottom - r.top - in.top - in.bottom, room, m_printableHeight - in.top - in.bottom);
    }
    m_pageCount = m_boxes.empty() ? 0 : int((m_maxBottom + (long long)m_pageHeight - 1) / m_pageHeight);
    m_layoutValid = TRUE;
    return TRUE;
}

void CDocForm::BindRecord(CReg* pReg, DWORD entry)
{
    for (auto& box : m_boxes)
        box->SetRecord(pReg, entry);
    if (m_data.m_wmSource != 0)
        m_watermarkFile = m_data.m_wmFile;
    else if (pReg)
        m_watermarkFile = pReg->ExpandFieldTokens(int(entry), m_data.m_wmFieldCode, "", "");
    else
        m_watermarkFile.Empty();
}

void CDocForm::DrawPageBorder(CDC* pDC, POINT origin, const RECT& target, const RECT& clip) const
{
    if (m_pageWidth <= 0 || m_pageHeight <= 0)
        return;
    const int tw = target.right - target.left, th = target.bottom - target.top;
    RECT in{MulDiv(m_border.left, tw, m_pageWidth), MulDiv(m_border.top, th, m_pageHeight),
            MulDiv(m_border.right, tw, m_pageWidth), MulDiv(m_border.bottom, th, m_pageHeight)};
    m_data.m_pageBorder.Draw(pDC, target, clip, origin, in, double(m_ppiX) * tw / m_pageWidth,
                             double(m_ppiY) * th / m_pageHeight);
}

BOOL CDocForm::GetViewOptions(CBoxViewOption& option, const CRegDoc* pDoc) const
{
    for (const auto& box : m_boxes)
        if (box && box->GetViewOptions(option, pDoc))
            return TRUE;
    return FALSE;
}

void CDocForm::SetViewOption(const CString& name, int value, const CRegDoc* pDoc) const
{
    for (const auto& box : m_boxes)
        if (box)
            box->SetViewOption(name, value, pDoc);
}
