// The merge-field box's model: items, their copying and comparison, the stored texts of the
// box, its item set and its items, the description lines and the field-path check.
#include "forms/GizmoBox.h"

#include "foundation/LayoutText.h"
#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include <algorithm>
#include <cctype>

IMPLEMENT_DYNAMIC(CGizmoBoxItem, CObject)
IMPLEMENT_DYNAMIC(CGizmoBoxData, CObject)
IMPLEMENT_DYNAMIC(CGizmoBox, CBox)

namespace {

// The element in force for each (source, rendition) pair; -1 falls back to element 0.
constexpr int DATA_ELT_INDEX[GIZMOSRC_COUNT][GIZMOREN_COUNT] = {
    {0, 0, 0},   // Ask-Flag
    {0, 3, 7},   // Ask-Text
    {0, 11, 0},  // Ask-Date
    {0, 13, 0},  // Ask-Currency
    {0, 16, 0},  // Ask-Count
    {0, 6, 10},  // Custom-Text
    {1, 5, 0},   // Field-Flag
    {2, 4, 0},   // Field-Text
    {0, 9, 8},   // Field-Text (Multiline)
    {0, 12, 0},  // Field-Date
    {0, 14, 0},  // Field-Currency
    {0, 15, 0},  // Field-Count
    {17, 0, 0},  // Custom-Flag
};

const char* const SOURCE_NAMES[GIZMOSRC_COUNT] = {
    "Ask-Flag",       "Ask-Text",    "Ask-Date",   "Ask-Currency",           "Ask-Count",
    "Custom-Text",    "Field-Flag",  "Field-Text", "Field-Text (Multiline)", "Field-Date",
    "Field-Currency", "Field-Count", "Custom-Flag"};
const char* const RENDITION_NAMES[GIZMOREN_COUNT] = {"Flag Graphic", "Text", "Text (Multiline)"};

CDecimal Inches(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

// The index is at once the place in an item's m_data, the number in DATA_ELT_INDEX and the place
// in the stored text. Renumbering would make stored items load into the wrong kind of element, so
// a new kind belongs at the end.
std::unique_ptr<CGizmoBoxItemElt_Data> MakeDataElt(int index)
{
    switch (index) {
    case 0:
        return std::make_unique<CGizmoBoxItemElt_Data_BOOLFROMASK>();
    case 1:
        return std::make_unique<CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD>();
    case 2:
        return std::make_unique<CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD>();
    case 3:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMASKTEXT>();
    case 4:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD>();
    case 5:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD>();
    case 6:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMCUSTOM>();
    case 7:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTMULTIFROMASK>();
    case 8:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD>();
    case 9:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD>();
    case 10:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTMULTIFROMCUSTOM>();
    case 11:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMASKDATE>();
    case 12:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD>();
    case 13:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY>();
    case 14:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD>();
    case 15:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMINTFIELD>();
    case 16:
        return std::make_unique<CGizmoBoxItemElt_Data_TEXTFROMASKINT>();
    // Takes 17; any other number gets this element too, so the result is never null.
    default:
        return std::make_unique<CGizmoBoxItemElt_Data_BOOLFROMCUSTOM>();
    }
}

CString UIntText(UINT v)
{
    CString s;
    s.Format("%u", v);
    return s;
}

// Both bounds are included, and out changes only on success.
BOOL ReadRangedInt(const CString& text, int lo, int hi, int& out)
{
    int v = 0;
    if (!StrToInt(text, v) || v < lo || v > hi)
        return FALSE;
    out = v;
    return TRUE;
}

// The cast is needed because std::isalpha is undefined for negative values other than EOF, which a
// plain char can hold. Bytes are judged singly, so both bytes of a two-byte letter pass through
// their high bit.
bool IsIdLetter(char c)
{
    // Bytes of UTF-8 letters count as letters, so that accented Ids stay valid.
    return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
}

}  // namespace

// ---- the item ------------------------------------------------------------------------------

CGizmoBoxItem::CGizmoBoxItem()
{
    // The elements are made first because ResetToDefaults calls into each of them.
    for (int i = 0; i < GIZMO_DATA_ELEMENTS; ++i)
        m_data[i] = MakeDataElt(i);
    ResetToDefaults();
}

// Builds its own elements and then copies their contents, so the two items share no element.
// ResetToDefaults also gives the layout and value members a fresh state, which CopyFrom does not
// carry over.
CGizmoBoxItem::CGizmoBoxItem(const CGizmoBoxItem& other) : CObject()
{
    for (int i = 0; i < GIZMO_DATA_ELEMENTS; ++i)
        m_data[i] = MakeDataElt(i);
    ResetToDefaults();
    CopyFrom(other);
}

CGizmoBoxItem::~CGizmoBoxItem() = default;

// These members are an item's working state: CopyFrom, IsEqual and the stored text leave them out,
// so a change here neither makes items differ nor reaches a copy.
void CGizmoBoxItem::ClearTransient()
{
    m_layoutRect = RECT{};
    m_pageRect = RECT{};
    m_valueState = 2;
    m_valueText.Empty();
    m_font = CGizmoFont();
    m_styleColour = 0xff000000;
}

// LoadFromString relies on these values for the parts that a shorter stored form lacks. A field
// code of 0 names no field.
void CGizmoBoxItem::ResetToDefaults()
{
    m_id.Empty();
    m_x = Inches(1);
    m_y = Inches(1);
    m_width = Inches(1);
    m_height = Inches(0.25);
    m_position = 4;
    m_styleName = "Merge - Proportional - Medium";
    m_sourceKind = GIZMOSRC_ASK_TEXT;
    m_fieldCode = 0;
    m_renditionKind = GIZMOREN_TEXT;
    m_options = 0;
    m_renditionBOOL.ResetToDefaults();
    m_renditionText.ResetToDefaults();
    m_renditionTextMulti.ResetToDefaults();
    for (auto& e : m_data)
        e->ResetToDefaults();
    ClearTransient();
}

void CGizmoBoxItem::CopyFrom(const CGizmoBoxItem& o)
{
    if (&o == this)
        return;
    m_id = o.m_id;
    m_x = o.m_x;
    m_y = o.m_y;
    m_width = o.m_width;
    m_height = o.m_height;
    m_position = o.m_position;
    m_styleName = o.m_styleName;
    m_sourceKind = o.m_sourceKind;
    m_fieldCode = o.m_fieldCode;
    m_renditionKind = o.m_renditionKind;
    m_options = o.m_options;
    m_renditionBOOL.CopyFrom(o.m_renditionBOOL);
    m_renditionText.CopyFrom(o.m_renditionText);
    m_renditionTextMulti.CopyFrom(o.m_renditionTextMulti);
    // Elements are copied pairwise, which works because both items filled m_data through
    // MakeDataElt, so equal indexes hold equal kinds.
    for (int i = 0; i < GIZMO_DATA_ELEMENTS; ++i)
        m_data[i]->CopyFrom(*o.m_data[i]);
}

// Compare gives non-zero for different numbers. All elements count, also those that the present
// source and rendition do not use, so a setting kept for another source kind can make two items
// differ.
BOOL CGizmoBoxItem::IsEqual(const CGizmoBoxItem& o) const
{
    if (m_id != o.m_id || m_x.Compare(o.m_x) || m_y.Compare(o.m_y) || m_width.Compare(o.m_width) ||
        m_height.Compare(o.m_height) || m_position != o.m_position || m_styleName != o.m_styleName ||
        m_sourceKind != o.m_sourceKind || m_fieldCode != o.m_fieldCode || m_renditionKind != o.m_renditionKind ||
        m_options != o.m_options || !m_renditionBOOL.IsEqual(o.m_renditionBOOL) ||
        !m_renditionText.IsEqual(o.m_renditionText) || !m_renditionTextMulti.IsEqual(o.m_renditionTextMulti))
        return FALSE;
    for (int i = 0; i < GIZMO_DATA_ELEMENTS; ++i)
        if (!m_data[i]->IsEqual(*o.m_data[i]))
            return FALSE;
    return TRUE;
}

CString CGizmoBoxItem::SaveToString() const
{
    // The order is the stored form: 12 items from the tag to the options, 3 renditions and 18 data
    // elements, 33 in all, the count that LoadFromString expects for "c".
    CStringArray items;
    for (const CString& s :
         {CString("c"), m_id, MeasurementToText(m_x), MeasurementToText(m_y), MeasurementToText(m_width),
          MeasurementToText(m_height), GravityToStr(m_position), m_styleName, IntToStr(m_sourceKind),
          UIntText(m_fieldCode), IntToStr(m_renditionKind), UIntText(m_options), m_renditionBOOL.SaveToString(),
          m_renditionText.SaveToString(), m_renditionTextMulti.SaveToString()})
        items.Add(s);
    for (const auto& e : m_data)
        items.Add(e->SaveToString());
    return PackStringArray(items);
}

BOOL CGizmoBoxItem::LoadFromString(LPCTSTR text)
{
    ResetToDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    // The variable next is the place of the first rendition, and the data elements start at next +
    // 3. The sums must fit: 11 + 3 + 17 = 31 for "a", 11 + 3 + 18 = 32 for "b", 12 + 3 + 18 = 33
    // for "c". Another pairing of tag and count is refused before any further index is used.
    const int n = int(items.GetSize());
    int dataCount = 0;
    int next = 0;
    if (items[0] == "a" && n == 31) {
        dataCount = 17;
        next = 11;
    } else if (items[0] == "b" && n == 32) {
        dataCount = 18;
        next = 11;
    } else if (items[0] == "c" && n == 33) {
        dataCount = 18;
        next = 12;
    } else
        return FALSE;
    m_id = items[1];
    if (!ParseMeasurement(items[2], m_x) || !ParseMeasurement(items[3], m_y) || !ParseMeasurement(items[4], m_width) ||
        !ParseMeasurement(items[5], m_height) || !StrToGravity(items[6], m_position))
        return FALSE;
    m_styleName = items[7];
    // The range checks keep both kinds usable as indexes into the tables above.
    if (!ReadRangedInt(items[8], 0, GIZMOSRC_COUNT - 1, m_sourceKind) || !ParseUnsignedValue(items[9], m_fieldCode) ||
        !ReadRangedInt(items[10], 0, GIZMOREN_COUNT - 1, m_renditionKind))
        return FALSE;
    // Only form "c" has the options at place 11; in the others that place is the first rendition,
    // and the options stay 0.
    if (next == 12 && !ParseUnsignedValue(items[11], m_options))
        return FALSE;
    if (!m_renditionBOOL.LoadFromString(items[next]) || !m_renditionText.LoadFromString(items[next + 1]) ||
        !m_renditionTextMulti.LoadFromString(items[next + 2]))
        return FALSE;
    // For "a" the loop ends at element 16, and element 17 keeps its defaults. A failure leaves the
    // item partly loaded, so the caller has to drop or reset it, as CGizmoBoxData does by not
    // adding it.
    for (int i = 0; i < dataCount; ++i)
        if (!m_data[i]->LoadFromString(items[next + 3 + i]))
            return FALSE;
    return TRUE;
}

// Field-Text gives element 2 as a flag and 4 as text. Unsupported pairs and kinds out of range
// give 0, which is also the proper element of Ask-Flag, so 0 does not tell that a pair is
// unsupported; GetAllowedRenditions does.
int CGizmoBoxItem::GetDataEltIndex(int sourceKind, int renditionKind)
{
    if (sourceKind < 0 || sourceKind >= GIZMOSRC_COUNT || renditionKind < 0 || renditionKind >= GIZMOREN_COUNT)
        return 0;
    return DATA_ELT_INDEX[sourceKind][renditionKind];
}

CGizmoBoxItemElt_Data* CGizmoBoxItem::GetDataElt(int index) const
{
    return index >= 0 && index < GIZMO_DATA_ELEMENTS ? m_data[index].get() : m_data[0].get();
}

// Hands out the item's own member, writable even from a const item, so changes through the pointer
// change the item. Null for an unknown kind.
CGizmoBoxItemElt_Rendition* CGizmoBoxItem::GetRenditionElt(int kind) const
{
    switch (kind) {
    case GIZMOREN_FLAG:
        return const_cast<CGizmoBoxItemElt_Rendition_BOOL*>(&m_renditionBOOL);
    case GIZMOREN_TEXT:
        return const_cast<CGizmoBoxItemElt_Rendition_Text*>(&m_renditionText);
    case GIZMOREN_TEXT_MULTI:
        return const_cast<CGizmoBoxItemElt_Rendition_TextMulti*>(&m_renditionTextMulti);
    default:
        return nullptr;
    }
}

// Replaces the list and returns its length, 0 for an unknown source. The 18 pairs listed here each
// have an element of their own in DATA_ELT_INDEX, so a pair added here needs an entry there. The
// order depends on the source: Field-Text lists text before the flag, Field-Flag the flag before
// text.
int CGizmoBoxItem::GetAllowedRenditions(int sourceKind, CArray<int, int>& kinds)
{
    kinds.RemoveAll();
    switch (sourceKind) {
    case GIZMOSRC_ASK_FLAG:
    case GIZMOSRC_CUSTOM_FLAG:
        kinds.Add(GIZMOREN_FLAG);
        break;
    case GIZMOSRC_ASK_TEXT:
    case GIZMOSRC_CUSTOM_TEXT:
        kinds.Add(GIZMOREN_TEXT);
        kinds.Add(GIZMOREN_TEXT_MULTI);
        break;
    case GIZMOSRC_FIELD_FLAG:
        kinds.Add(GIZMOREN_FLAG);
        kinds.Add(GIZMOREN_TEXT);
        break;
    case GIZMOSRC_FIELD_TEXT:
        kinds.Add(GIZMOREN_TEXT);
        kinds.Add(GIZMOREN_FLAG);
        break;
    case GIZMOSRC_FIELD_TEXT_MULTI:
        kinds.Add(GIZMOREN_TEXT_MULTI);
        kinds.Add(GIZMOREN_TEXT);
        break;
    case GIZMOSRC_ASK_DATE:
    case GIZMOSRC_ASK_CURRENCY:
    case GIZMOSRC_ASK_COUNT:
    case GIZMOSRC_FIELD_DATE:
    case GIZMOSRC_FIELD_CURRENCY:
    case GIZMOSRC_FIELD_COUNT:
        kinds.Add(GIZMOREN_TEXT);
        break;
    default:
        break;
    }
    return int(kinds.GetSize());
}

CString CGizmoBoxItem::GetSourceKindName(int kind)
{
    return kind >= 0 && kind < GIZMOSRC_COUNT ? SOURCE_NAMES[kind] : "?";
}

CString CGizmoBoxItem::GetRenditionKindName(int kind)
{
    return kind >= 0 && kind < GIZMOREN_COUNT ? RENDITION_NAMES[kind] : "?";
}

BOOL CGizmoBoxItem::IsItemIdChar(char c, BOOL first)
{
    return IsIdLetter(c) || c == '_' || (!first && std::isdigit(static_cast<unsigned char>(c)));
}

// So "_1" and "a1" are valid, "1a" is not, and neither is a null or empty text.
BOOL CGizmoBoxItem::IsValidItemId(LPCTSTR id)
{
    if (!id || !*id || !(IsIdLetter(id[0]) || id[0] == '_'))
        return FALSE;
    for (const char* p = id + 1; *p; ++p)
        if (!(IsIdLetter(*p) || std::isdigit(static_cast<unsigned char>(*p)) || *p == '_'))
            return FALSE;
    return TRUE;
}

// Position and size are scaled by CGizmoBoxData::ScaleItems; this takes care of the text rendition
// in force and does nothing when there is none.
void CGizmoBoxItem::Scale(double fx, double fy)
{
    if (CGizmoBoxItemElt_Rendition_TextBase* text = GetTextRenditionInForce())
        text->Scale(fx, fy);
}

// No record gives an empty text. A link gives the link field's label and the label of the field in
// the linked record, a field alone gives its label, and neither gives the record's kind. When the
// final field itself leads to a record, that record's kind follows after a comma.
CString CGizmoBoxItem::GetFieldPathText(CReg* pReg, UINT field, UINT link)
{
    if (!pReg)
        return CString();
    auto kindName = [](CReg* r) { return GetRecordKindName(r); };
    auto label = [](CReg* r, UINT f) {
        return r && IsFieldIdInRange(int(f)) ? r->GetFieldLongLabel(static_cast<EField>(f)) : CString();
    };
    auto linkTail = [&](CReg* r, UINT f) {
        CReg* target = GetLinkedRegOf(r, f);
        return target ? ", " + kindName(target) : CString();
    };
    if (link) {
        CReg* pLinked = GetLinkedRegOf(pReg, link);
        CString s = label(pReg, link) + ", " + label(pLinked, field);
        if (pLinked && field)
            s += linkTail(pLinked, field);
        return s;
    }
    if (field)
        return label(pReg, field) + linkTail(pReg, field);
    return kindName(pReg);
}

CString CGizmoBoxItem::DescribeSource(CReg* pReg) const
{
    CString s = GetSourceKindName(m_sourceKind);
    // Relies on the field sources being consecutive, 6 to 11 in the order of the tables;
    // Custom-Flag, 12, lies behind them and gets no path.
    if (m_sourceKind >= GIZMOSRC_FIELD_FLAG && m_sourceKind <= GIZMOSRC_FIELD_COUNT) {
        UINT field = 0, link = 0;
        SplitFieldCode(m_fieldCode, field, link);
        s += ": " + GetFieldPathText(pReg, field, link);
    }
    return s;
}

CString CGizmoBoxItem::Describe(CReg* pReg) const
{
    CString s;
    // A hidden Ask-Text item with the Id Name gives "Name, Ask-Text, (hidden) Text, x=" and so on;
    // the text is formatted in two parts to let the marker stand between them.
    s.Format("%s, %s, ", (LPCTSTR)m_id, (LPCTSTR)DescribeSource(pReg));
    if (m_options & GIZMOITEM_HIDDEN)
        s += "(hidden) ";
    CString rest;
    rest.Format("%s, x=%s, y=%s, w=%s. h=%s", (LPCTSTR)GetRenditionKindName(m_renditionKind),
                (LPCTSTR)MeasurementToText(m_x), (LPCTSTR)MeasurementToText(m_y), (LPCTSTR)MeasurementToText(m_width),
                (LPCTSTR)MeasurementToText(m_height));
    return s + rest;
}

// Checks the stored path against the record's configuration: a link must be among its link fields,
// and a field must have a position in the configuration it belongs to, the linked record's when
// there is a link. A path that fails is cleared and the source becomes Field-Text. With no record,
// any path other than the empty one fails.
void CGizmoBoxItem::ValidateFieldPath(CReg* pReg)
{
    UINT field = 0, link = 0;
    SplitFieldCode(m_fieldCode, field, link);
    if (!field && !link)
        return;
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    auto hasField = [](const CEntConfig* c, UINT f) {
        return c && IsFieldIdInRange(int(f)) && c->GetFieldPos(static_cast<EField>(f)) >= 0;
    };
    bool ok = true;
    if (link) {
        ok = pConfig && IsFieldIdInRange(int(link)) && pConfig->m_linkFields.Find(static_cast<EField>(link)) >= 0;
        if (ok && field) {
            CReg* pLinked = GetLinkedRegOf(pReg, link);
            ok = pLinked && hasField(pLinked->GetConfig(), field);
        }
    } else
        ok = hasField(pConfig, field);
    if (!ok) {
        m_fieldCode = 0;
        m_sourceKind = GIZMOSRC_FIELD_TEXT;
    }
}

// ---- the item set ----------------------------------------------------------------------------

CString CGizmoBoxData::SaveToString() const
{
    // Two leading texts, one per item, then the current Id and the selection packed as one text: n
    // + 4 in all.
    CStringArray items;
    items.Add("d");
    items.Add(IntToStr(GetCount()));
    for (const auto& item : m_items)
        items.Add(item->SaveToString());
    items.Add(m_currentId);
    items.Add(PackStringArray(m_selectedIds));
    return PackStringArray(items);
}

BOOL CGizmoBoxData::LoadFromString(LPCTSTR text)
{
    // Clearing first means that a refused text leaves an empty set, while an item that fails
    // leaves the items before it.
    Clear();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() <= 3 || items[0] != "d")
        return FALSE;
    int n = 0;
    // The count is checked against the texts there are before any item is made.
    if (!StrToInt(items[1], n) || n < 0 || n != int(items.GetSize()) - 4)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        auto item = std::make_unique<CGizmoBoxItem>();
        if (!item->LoadFromString(items[2 + i]))
            return FALSE;
        m_items.push_back(std::move(item));
    }
    // With two items there are 6 texts: the items at 2 and 3, the current Id at 4 and the
    // selection at 5.
    m_currentId = items[n + 2];
    return UnpackStringArray(items[n + 3], m_selectedIds);
}

void CGizmoBoxData::CopyFrom(const CGizmoBoxData& other)
{
    if (&other == this)
        return;
    // Each item is made anew, so pointers to this set's former items are no longer valid, and the
    // copies start with cleared layout and value members.
    m_items.clear();
    for (const auto& item : other.m_items)
        m_items.push_back(std::make_unique<CGizmoBoxItem>(*item));
    m_currentId = other.m_currentId;
    m_selectedIds.Copy(other.m_selectedIds);
}

// Order counts for the selection and for the items, so the same items in another sequence are
// unequal. The counts are compared first, which keeps the loops within both sets.
BOOL CGizmoBoxData::IsEqual(const CGizmoBoxData& o) const
{
    if (GetCount() != o.GetCount() || m_currentId != o.m_currentId ||
        m_selectedIds.GetSize() != o.m_selectedIds.GetSize())
        return FALSE;
    for (int i = 0; i < int(m_selectedIds.GetSize()); ++i)
        if (m_selectedIds[i] != o.m_selectedIds[i])
            return FALSE;
    for (int i = 0; i < GetCount(); ++i)
        if (!GetItem(i)->IsEqual(*o.GetItem(i)))
            return FALSE;
    return TRUE;
}

void CGizmoBoxData::Clear()
{
    m_items.clear();
    m_currentId.Empty();
    m_selectedIds.RemoveAll();
}

// Searches in order and ignores case, so the first of two items named "Name" and "NAME" is found.
// The set still owns the result.
CGizmoBoxItem* CGizmoBoxData::FindItem(LPCTSTR id) const
{
    if (!id || !*id)
        return nullptr;
    for (const auto& item : m_items)
        if (item->m_id.CompareNoCase(id) == 0)
            return item.get();
    return nullptr;
}

void CGizmoBoxData::ScaleItems(double fx, double fy)
{
    for (auto& item : m_items) {
        // All edges are worked out before m_x and m_y are overwritten. With x = 1, width = 2 and
        // fx = 1.5 the left edge is 1.5, the right 4.5 and the new width 3.
        const double left = item->m_x.ToDouble() * fx, top = item->m_y.ToDouble() * fy;
        const double right = (item->m_x.ToDouble() + item->m_width.ToDouble()) * fx;
        const double bottom = (item->m_y.ToDouble() + item->m_height.ToDouble()) * fy;
        item->m_x = Inches(left);
        item->m_y = Inches(top);
        item->m_width = Inches(right - left);
        item->m_height = Inches(bottom - top);
        item->Scale(fx, fy);
    }
}

void CGizmoBoxData::MoveItems(double dx, double dy)
{
    for (auto& item : m_items) {
        item->m_x = Inches(item->m_x.ToDouble() + dx);
        item->m_y = Inches(item->m_y.ToDouble() + dy);
    }
}

// Takes ownership; the item must not be null, as the loops over the set dereference the entries.
// The returned pointer stays valid while further items are added, because each item is allocated
// separately.
CGizmoBoxItem* CGizmoBoxData::AddItem(std::unique_ptr<CGizmoBoxItem> item)
{
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

// Finds the item by address, not by Id, and hands its ownership to the caller; null when it is not
// in this set.
std::unique_ptr<CGizmoBoxItem> CGizmoBoxData::RemoveItem(const CGizmoBoxItem* item)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->get() == item) {
            // Moved out before the erase, which would otherwise destroy the item.
            std::unique_ptr<CGizmoBoxItem> out = std::move(*it);
            m_items.erase(it);
            return out;
        }
    return nullptr;
}

// ---- the box ---------------------------------------------------------------------------------

CGizmoBox::CGizmoBox()
{
    m_data.m_name = "Page";
}

// The lookup index is not taken over, because its pointers lead to the other box's items.
CGizmoBox::CGizmoBox(const CGizmoBox& other) : CBox(other), m_testDepth(other.m_testDepth)
{
    m_itemData.CopyFrom(other.m_itemData);
    m_testData.CopyFrom(other.m_testData);
}

BOOL CGizmoBox::IsEqual(const CCloneableObject& other) const
{
    // A box of another class is unequal. The test data and test depth are not compared.
    const CGizmoBox* o = dynamic_cast<const CGizmoBox*>(&other);
    return o && IsEqualBase(*o) && m_itemData.IsEqual(o->m_itemData);
}

void CGizmoBox::Reset()
{
    CBox::Reset();
    m_data.m_name = "Page";
    m_itemData.DeleteAllItems();
    m_itemData.Clear();
    m_testData.Clear();
    m_testDepth = 0;
}

CString CGizmoBox::SaveToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(CBox::SaveToString());
    items.Add(m_itemData.SaveToString());
    return PackStringArray(items);
}

BOOL CGizmoBox::LoadFromString(LPCTSTR text)
{
    CStringArray items;
    // A malformed wrapper is refused before anything changes. After that the base part is loaded
    // first, so an item set that fails leaves the new base part in place.
    if (!UnpackStringArray(text, items) || items.GetSize() != 3 || items[0] != "a")
        return FALSE;
    return CBox::LoadFromString(items[1]) && m_itemData.LoadFromString(items[2]);
}

SIZE CGizmoBox::LayoutContents(void*, const CBoxLayoutHost&, CDC*, int contentWidth, int height, int, int)
{
    // The items do not affect the size: the full content width is taken, and a negative height
    // becomes 0.
    return SIZE{contentWidth, height < 0 ? 0 : height};
}

CGizmoBoxItem* CGizmoBox::FindActiveItem(const CString& id) const
{
    // When the index is active it replaces the linear search; its keys must be lower-case Ids to
    // give the same case-blind match as FindItem. It holds plain pointers, so it is usable only as
    // long as the items it leads to exist.
    if (!m_itemIndexActive)
        return GetActiveData().FindItem(id);
    if (id.IsEmpty())
        return nullptr;
    CString key = id;
    key.MakeLower();
    const auto it = m_itemIndex.find(std::string(LPCTSTR(key)));
    return it == m_itemIndex.end() ? nullptr : it->second;
}

BOOL CGizmoBox::NeedsOwnAskPage() const
{
    // One asked item in the active data is enough; an empty set needs no page.
    const CGizmoBoxData& data = GetActiveData();
    for (int i = 0; i < data.GetCount(); ++i)
        if (data.GetItem(i)->IsAsked())
            return TRUE;
    return FALSE;
}

BOOL CGizmoBox::NeedsSharedAskPage() const
{
    const CGizmoBoxData& data = GetActiveData();
    for (int i = 0; i < data.GetCount(); ++i)
        if (data.GetItem(i)->AsksForRecord())
            return TRUE;
    return FALSE;
}

void RegisterGizmoBoxKind()
{
    // The explicit conversion gives the lambda the return type of a CBox pointer; with make_unique
    // alone it would return a pointer to CGizmoBox.
    RegisterBoxKind('z', [] { return std::unique_ptr<CBox>(std::make_unique<CGizmoBox>()); });
}
