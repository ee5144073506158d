/*
 * Holds the grid of a label sheet as an object that can be copied, edited and stored, and fills a
 * named list with built-in sheets. A type is stored as packed text of ten items, which
 * LoadFromString reads in the order SaveToString wrote them. CreateDefaults turns the
 * comma-separated built-in list into that same text and files it by name. GetLayout prepares a
 * type for printing by turning the grid to the paper's orientation and deriving the two margins
 * that are not stored. Editing goes through one shared function object, which must be installed
 * before EditProperties can work.
 */
#include "print/LabelSheetType.h"

#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

namespace {

// The function object is built on the first call, so it can be installed at any point of start-up.
// It is returned by reference because SetLabelSheetTypeEditor assigns to it, and it tests false
// while empty.
LabelSheetTypeEditor& Editor()
{
    static LabelSheetTypeEditor editor;
    return editor;
}

// The leading "a", the description, six measurements and two counts: 1 + 1 + 6 + 2.
constexpr int STORED_ITEMS = 10;

// Leaves value untouched on failure, so a rejected count keeps what Reset put there. 0 and 101 are
// refused, 1 and 100 accepted.
BOOL ReadCount(const CString& text, int& value)
{
    int n = 0;
    if (!ParseIntValue(text, n) || n < 1 || n > LABEL_SHEET_MAX_COUNT)
        return FALSE;
    value = n;
    return TRUE;
}

// Right or bottom margin: what the paper leaves after the grid.
CDecimal Remainder(const CDecimal& paper, const CDecimal& first, int count, const CDecimal& pitch, const CDecimal& size)
{
    CDecimal result;
    // A pitch runs from one label's edge to the same edge of the next, so count labels take count
    // - 1 pitches and one label size. With paper 21 wide, first margin 0.72, 3 labels, pitch 6.6
    // and size 6.35, 21 - 0.72 - 13.2 - 6.35 leaves 0.73.
    result.SetFromDouble(paper.ToDouble() - first.ToDouble() - (count - 1) * pitch.ToDouble() - size.ToDouble());
    return result;
}

}  // namespace

IMPLEMENT_DYNCREATE(CLabelSheetType, CConfigObject)

CConfigObject* CLabelSheetType::Clone() const
{
    // Nothing here keeps the pointer; it belongs to the caller.
    auto* p = new CLabelSheetType;
    p->CopyFrom(*this);
    return p;
}

// Copies the fields one by one, the id included. A new field has to be added here and in IsEqual,
// SaveToString and LoadFromString, or it is lost when a type is cloned, edited or stored.
void CLabelSheetType::CopyFrom(const CLabelSheetType& other)
{
    m_nId = other.m_nId;
    m_strDescription = other.m_strDescription;
    m_top = other.m_top;
    m_left = other.m_left;
    m_vPitch = other.m_vPitch;
    m_hPitch = other.m_hPitch;
    m_height = other.m_height;
    m_width = other.m_width;
    m_nColumns = other.m_nColumns;
    m_nRows = other.m_nRows;
}

BOOL CLabelSheetType::IsEqual(const CCloneableObject& other) const
{
    // The cast gives null for an object of another class, which then counts as unequal.
    const auto* o = dynamic_cast<const CLabelSheetType*>(&other);
    return o && o->m_nId == m_nId && o->m_nColumns == m_nColumns && o->m_nRows == m_nRows &&
           o->m_strDescription == m_strDescription && o->m_top == m_top && o->m_left == m_left &&
           o->m_vPitch == m_vPitch && o->m_hPitch == m_hPitch && o->m_height == m_height && o->m_width == m_width;
}

void CLabelSheetType::Reset()
{
    // A fresh object supplies the defaults: the standard id, an empty description and both counts
    // 0. Since LoadFromString refuses a count of 0, a type saved in this state does not load
    // again.
    CopyFrom(CLabelSheetType());
}

CString CLabelSheetType::SaveToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(m_strDescription);
    // Vertical comes before horizontal in each pair: top, left, vertical pitch, horizontal pitch,
    // height, width. LoadFromString and the built-in list use the same order, so a change here
    // must be made in all three.
    for (const CDecimal* p : {&m_top, &m_left, &m_vPitch, &m_hPitch, &m_height, &m_width})
        items.Add(MeasurementToText(*p));
    CString n;
    n.Format("%d", m_nColumns);
    items.Add(n);
    n.Format("%d", m_nRows);
    items.Add(n);
    return PackStringArray(items);
}

BOOL CLabelSheetType::LoadFromString(const CString& text)
{
    // Starting from the defaults means a failed load does not keep the old values, but it may
    // leave the fields read before the failure. After FALSE the object needs another Reset before
    // it is used.
    Reset();
    CStringArray items;
    // The number of items is tested before any is read, so the fixed indexes below stay in range.
    if (!UnpackStringArray(text, items) || items.GetSize() != STORED_ITEMS || items[0] != "a")
        return FALSE;
    m_strDescription = items[1];
    int i = 2;
    // i goes from 2 to 7 here, which leaves items 8 and 9 for the columns and rows.
    for (CDecimal* p : {&m_top, &m_left, &m_vPitch, &m_hPitch, &m_height, &m_width})
        if (!ParseMeasurement(items[i++], *p))
            return FALSE;
    return ReadCount(items[8], m_nColumns) && ReadCount(items[9], m_nRows);
}

CString CLabelSheetType::GetSummary() const
{
    CString text;
    // Width is given before height, the reverse of the stored order.
    text.Format("%s, %d column(s), %d row(s), %s x %s", m_strDescription.GetString(), m_nColumns, m_nRows,
                MeasurementToText(m_width).GetString(), MeasurementToText(m_height).GetString());
    return text;
}

BOOL CLabelSheetType::EditProperties(CWnd* pParent, const CString& caption, BOOL, void*, LPARAM)
{
    if (!Editor())
        return FALSE;
    // The dialog works on a copy, so a cancelled edit leaves this object as it was, even if the
    // dialog has already changed some fields. The copy is taken over only when the editor returns
    // TRUE.
    CLabelSheetType copy;
    copy.CopyFrom(*this);
    if (!Editor()(copy, pParent, caption))
        return FALSE;
    CopyFrom(copy);
    return TRUE;
}

CLabelSheetLayout CLabelSheetType::GetLayout(const CDecimal& paperWidth, const CDecimal& paperHeight,
                                             BOOL bLandscape) const
{
    CLabelSheetLayout layout;
    // Turning the sheet swaps the two axes of every pair. A grid of 3 across and 7 down with top
    // margin 1.59 and vertical pitch 3.81 becomes 7 across and 3 down with left margin 1.59 and
    // horizontal pitch 3.81.
    if (bLandscape) {
        layout.m_left = m_top;
        layout.m_top = m_left;
        layout.m_hPitch = m_vPitch;
        layout.m_vPitch = m_hPitch;
        layout.m_width = m_height;
        layout.m_height = m_width;
        layout.m_nColumns = m_nRows;
        layout.m_nRows = m_nColumns;
    } else {
        layout.m_left = m_left;
        layout.m_top = m_top;
        layout.m_hPitch = m_hPitch;
        layout.m_vPitch = m_vPitch;
        layout.m_width = m_width;
        layout.m_height = m_height;
        layout.m_nColumns = m_nColumns;
        layout.m_nRows = m_nRows;
    }
    // This works on the turned grid, so the paper size must be given as the page is oriented, with
    // the long side as width for landscape. In the example above, paper 29.7 wide leaves 29.7 -
    // 1.59 - 6 x 3.81 - 3.81 = 1.44 on the right.
    layout.m_right = Remainder(paperWidth, layout.m_left, layout.m_nColumns, layout.m_hPitch, layout.m_width);
    layout.m_bottom = Remainder(paperHeight, layout.m_top, layout.m_nRows, layout.m_vPitch, layout.m_height);
    return layout;
}

// Replaces the editor for all types; an empty function makes EditProperties return FALSE again.
void SetLabelSheetTypeEditor(LabelSheetTypeEditor editor)
{
    Editor() = std::move(editor);
}

// ---- CLabelSheetTypeMapMgr ----------------------------------------------------------------------

CLabelSheetTypeMapMgr::CLabelSheetTypeMapMgr() : CRegDocConfigObjectMapMgr(CRegDoc::configLabelSheets)
{
    m_strKindName = GetKindName();
    m_strPluralName = GetPluralKindName();
    m_strNote = GetDescription();
    CConfigObjectKindCallbacks<CLabelSheetType, &CLabelSheetTypeMapMgr::GetKindName>::Install(*this);
    // The list options name the class by its runtime class, which the dynamic creation macros
    // above make possible to instantiate.
    m_listOptions.pObjectClass = RUNTIME_CLASS(CLabelSheetType);
    m_listOptions.strButtonNoun = "Type";
}

const CString& CLabelSheetTypeMapMgr::GetKindName()
{
    static const CString text("Label Sheet Type");
    return text;
}

const CString& CLabelSheetTypeMapMgr::GetPluralKindName()
{
    static const CString text("Label Sheet Types");
    return text;
}

const CString& CLabelSheetTypeMapMgr::GetDescription()
{
    // The terms are expanded once, on the first call, and the result is kept for the rest of the
    // run.
    static const CString text = ExpandTerms(
        "A 'label sheet type' describes the layout of a sheet of labels - number of labels, width & height, etc. "
        "Pedivar knows the layout of many standard label sheets, including many Avery formats.\r\n\r\nThis list of "
        "standard layouts may be ~customised~ by selecting 'Label Sheet Types' from the Configure menu.");
    return text;
}

// The adjacent literals join into one string. Commas separate values and semicolons separate
// entries, so neither may occur inside a name or description: an entry that does not split into
// ten values is passed over by CreateDefaults, though GetFixedNames would still list its name.
const char* CLabelSheetTypeMapMgr::GetBuiltInList()
{
    // Name, description, top and left margin, vertical and horizontal pitch, label height and
    // width, across, down.
    return "Avery L7159,A4 Address Labels,1.37cm,0.63cm,3.39cm,6.67cm,3.39cm,6.4cm,3,8;"
           "Avery L7160,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
           "Avery L7161,A4 Address Labels,0.95cm,0.72cm,4.66cm,6.6cm,4.66cm,6.35cm,3,6;"
           "Avery L7162,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
           "Avery L7163,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
           "Avery L7164,A4 Address Labels,0.53cm,0.72cm,7.2cm,6.6cm,7.2cm,6.35cm,3,4;"
           "Avery L7165,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
           "Avery L7166,A4 Parcel Labels,0.95cm,0.47cm,9.31cm,10.16cm,9.31cm,9.9cm,2,3;"
           "Avery L7167,A4 Shipping Labels,0.47cm,0.52cm,28.9cm,19.96cm,28.9cm,19.96cm,1,1;"
           "Avery L7168,A4 Shipping Labels,0.57cm,0.47cm,14.35cm,19.96cm,14.35cm,19.96cm,1,2;"
           "Avery L7173,A4 Shipping Labels,0.67cm,0.47cm,5.7cm,10.16cm,5.7cm,9.9cm,2,5;"
           "Avery L7263,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
           "Avery L7551,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13;"
           "Avery L7560,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
           "Avery L7562,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
           "Avery L7563,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
           "Avery L7565,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
           "Avery L7651,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13;"
           "Avery L7680,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13;"
           "Avery L7690,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13;"
           "Avery J8159,A4 Address Labels,1.37cm,0.63cm,3.39cm,6.67cm,3.39cm,6.4cm,3,8;"
           "Avery J8160,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
           "Avery J8161,A4 Address Labels,0.95cm,0.72cm,4.66cm,6.6cm,4.66cm,6.35cm,3,6;"
           "Avery J8162,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
           "Avery J8163,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
           "Avery J8164,A4 Address Labels,0.53cm,0.72cm,7.2cm,6.6cm,7.2cm,6.35cm,3,4;"
           "Avery J8165,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
           "Avery J8166,A4 Parcel Labels,0.95cm,0.47cm,9.31cm,10.16cm,9.31cm,9.9cm,2,3;"
           "Avery J8167,A4 Shipping Labels,0.47cm,0.52cm,28.9cm,19.96cm,28.9cm,19.96cm,1,1;"
           "Avery J8168,A4 Shipping Labels,0.57cm,0.47cm,14.35cm,19.96cm,14.35cm,19.96cm,1,2;"
           "Avery J8360,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
           "Avery J8362,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
           "Avery J8363,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
           "Avery J8365,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
           "Avery J8367,A4 Shipping Labels,0.47cm,0.52cm,28.9cm,19.96cm,28.9cm,19.96cm,1,1;"
           "Avery J8368,A4 Shipping Labels,0.57cm,0.47cm,14.35cm,19.96cm,14.35cm,19.96cm,1,2;"
           "Avery J8560,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
           "Avery J8562,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
           "Avery J8563,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
           "Avery J8565,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
           "Avery J8651,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13";
}

void CLabelSheetTypeMapMgr::CreateDefaults(DWORD)
{
    CStringArray entries;
    SplitString(GetBuiltInList(), entries, ';', 0, 0, '(', ')');
    for (int i = 0; i < entries.GetSize(); ++i) {
        CStringArray values;
        SplitString(entries[i], values, ',');
        if (values.GetSize() != 10)
            continue;
        CString existing;
        CLabelSheetType type;
        // A stored definition that loads is kept, even if its values differ from the built-in
        // ones.
        if (m_definitions.Lookup(values[0], existing) && type.LoadFromString(existing))
            continue;
        // The failed load above may have filled some fields, so the type is cleared before the
        // built-in values go in.
        type.Reset();
        type.m_strDescription = values[1];
        int v = 2;
        // Values 2 to 7 are the measurements in stored order. An entry ending in "3,7" then gives
        // 3 columns and 7 rows.
        for (CDecimal* p : {&type.m_top, &type.m_left, &type.m_vPitch, &type.m_hPitch, &type.m_height, &type.m_width})
            ParseMeasurement(values[v++], *p);
        StrToInt(values[8], type.m_nColumns);
        StrToInt(values[9], type.m_nRows);
        // The definition and its id go into two maps under the same name and must be set together.
        m_definitions.SetAt(values[0], type.SaveToString());
        m_ids.SetAt(values[0], type.m_nId);
    }
}

void CLabelSheetTypeMapMgr::GetFixedNames(CStringArray& names) const
{
    // The base class's names come first and the built-in ones are added after them.
    CRegDocConfigObjectMapMgr::GetFixedNames(names);
    CStringArray entries;
    SplitString(GetBuiltInList(), entries, ';', 0, 0, '(', ')');
    // The name is the text before the first comma; every built-in entry has one, so Find gives a
    // valid length.
    for (int i = 0; i < entries.GetSize(); ++i)
        names.Add(entries[i].Left(entries[i].Find(',')));
}

void CLabelSheetTypeMapMgr::GetUndeletableNames(CStringArray& names) const
{
    // GetFixedNames adds to the array, so it is emptied first to drop whatever the caller had in
    // it.
    names.RemoveAll();
    GetFixedNames(names);
}
