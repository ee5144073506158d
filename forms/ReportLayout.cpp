// Map: the report column, the layout and its stored forms, the list's manager. The standard
// layouts of each record kind are in ReportLayoutDefaults.cpp.
#include "forms/ReportLayout.h"

#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

// Both classes can be made from their runtime class, which runs the default constructor and
// through it Reset(), so an object created this way starts with the full set of defaults.
IMPLEMENT_DYNCREATE(CReportLayoutOutputField, CAdornedOutputField)
IMPLEMENT_DYNCREATE(CReportLayout, CObject)

namespace {

CDecimal Inches(double value)
{
    CDecimal d;
    d.SetFromDouble(value);
    return d;
}

BOOL ReadFlag(const CString& text, BOOL& value)
{
    // The parsed number goes into a local first, so a text that does not read leaves the caller's
    // value as it was, which in the loaders here is the default from Reset().
    int v = 0;
    if (!StrToBool3(text, v))
        return FALSE;
    value = v;
    return TRUE;
}

BOOL ReadMeasurement(const CString& text, CDecimal& value)
{
    // A stored measurement without digits (an empty text, a unit alone) reads as 0.
    CDecimal d;
    // The digit test comes first, so a text without digits never reaches ParseMeasurement() and d
    // keeps its initial value. Only a text that has digits and still does not parse fails, and
    // then value is not touched.
    if (text.FindOneOf("0123456789") >= 0 && !ParseMeasurement(text, d))
        return FALSE;
    value = d;
    return TRUE;
}

bool SameTruth(BOOL a, BOOL b)
{
    // BOOL is an integer, so 1 and 2 both mean true yet differ under ==. Comparing each with FALSE
    // first makes them count as the same.
    return (a != FALSE) == (b != FALSE);
}

bool SameStrings(const CStringArray& a, const CStringArray& b)
{
    // Position counts: the same texts in another order are a different column or grouping order,
    // and so a different layout.
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

}  // namespace

// ---- the report column ----------------------------------------------------------------------

CCloneableObject* CReportLayoutOutputField::Clone() const
{
    // CopyFrom() is inherited and this class does not extend it, so the width and the balance flag
    // are copied by hand. A field added to this class needs a line here as well as in IsEqual(),
    // Reset() and the two text methods.
    auto* p = new CReportLayoutOutputField;
    p->CopyFrom(*this);
    p->m_width = m_width;
    p->m_bBalanceColumn = m_bBalanceColumn;
    return p;
}

BOOL CReportLayoutOutputField::IsEqual(const CCloneableObject& other) const
{
    // An object of another class gives a null pointer here, and the && chain then ends in FALSE
    // before p is used.
    const auto* p = dynamic_cast<const CReportLayoutOutputField*>(&other);
    return p && CAdornedOutputField::IsEqual(other) && m_width.Compare(p->m_width) == 0 &&
           SameTruth(m_bBalanceColumn, p->m_bBalanceColumn);
}

void CReportLayoutOutputField::Reset()
{
    CAdornedOutputField::Reset();
    m_width = Inches(1);
    m_bBalanceColumn = FALSE;
}

CString CReportLayoutOutputField::SaveToString() const
{
    CStringArray items;
    // The base class's text is packed as one nested item, so whatever it contains, the width stays
    // at index 2 and the flag at index 3, where LoadFromString() reads them.
    items.Add("a");
    items.Add(CAdornedOutputField::SaveToString());
    items.Add(MeasurementToText(m_width));
    items.Add(Bool3ToStr(m_bBalanceColumn ? 1 : 0));
    return PackStringArray(items);
}

BOOL CReportLayoutOutputField::LoadFromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != "a")
        return FALSE;
    // The parts are read from left to right and reading stops at the first failure. A bad width,
    // for example, returns FALSE with the base part already loaded, so the object is not to be
    // used after FALSE.
    return CAdornedOutputField::LoadFromString(items[1]) && ReadMeasurement(items[2], m_width) &&
           ReadFlag(items[3], m_bBalanceColumn);
}

CString CReportLayoutOutputField::GetListText(const CReg& reg) const
{
    return CAdornedOutputField::GetListText(reg) + ", " + MeasurementToText(m_width);
}

// ---- the layout -----------------------------------------------------------------------------

CReportLayout::CReportLayout(const CReportLayout& other) : CConfigObject()
{
    // CopyFrom() leaves the id number out, so it is copied separately. Clone() goes through this
    // constructor and IsEqual() compares ids; without that line, a clone of a layout with another
    // id would not equal its source.
    Reset();
    CopyFrom(other);
    m_nId = other.m_nId;
}

CReportLayout::Editor& CReportLayout::InstalledEditor()
{
    // The editor is created empty on the first call and returned by reference, so installing one
    // means assigning to the result. Until then EditProperties() returns FALSE.
    static Editor editor;
    return editor;
}

void CReportLayout::Reset()
{
    // The id is not part of the stored text. As LoadFromString() starts with this method, a loaded
    // layout has nLayoutId whatever its text says.
    m_nId = nLayoutId;
    m_outputFields.RemoveAll();
    m_strPrinterConfig = "Default-Portrait";
    m_bHeadings = TRUE;
    m_bGridLines = TRUE;
    m_gapX = Inches(0.1);
    m_gapY = Inches(0.1);
    m_bIncludeBalance = TRUE;
    m_balanceWidth = Inches(1);
    m_groupFields.RemoveAll();
    m_bGroupNewPage = FALSE;
}

void CReportLayout::CopyFrom(const CReportLayout& other)
{
    m_outputFields.Copy(other.m_outputFields);
    m_strPrinterConfig = other.m_strPrinterConfig;
    m_bHeadings = other.m_bHeadings;
    m_bGridLines = other.m_bGridLines;
    m_gapX = other.m_gapX;
    m_gapY = other.m_gapY;
    m_bIncludeBalance = other.m_bIncludeBalance;
    m_balanceWidth = other.m_balanceWidth;
    m_groupFields.Copy(other.m_groupFields);
    m_bGroupNewPage = other.m_bGroupNewPage;
}

BOOL CReportLayout::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CReportLayout*>(&other);
    // The field lists are compared as stored texts, without unpacking them, while gaps and widths
    // are compared as numbers.
    return p && p->m_nId == m_nId && SameStrings(m_outputFields, p->m_outputFields) &&
           SameStrings(m_groupFields, p->m_groupFields) && m_strPrinterConfig == p->m_strPrinterConfig &&
           SameTruth(m_bHeadings, p->m_bHeadings) && SameTruth(m_bGridLines, p->m_bGridLines) &&
           SameTruth(m_bIncludeBalance, p->m_bIncludeBalance) && SameTruth(m_bGroupNewPage, p->m_bGroupNewPage) &&
           m_gapX.Compare(p->m_gapX) == 0 && m_gapY.Compare(p->m_gapY) == 0 &&
           m_balanceWidth.Compare(p->m_balanceWidth) == 0;
}

CString CReportLayout::SaveToString() const
{
    CStringArray items;
    // The order of the items is the format: LoadFromString() reads them by index, 0 for the
    // version to 10 for the balance width. Adding or moving an item needs a new version letter and
    // its own branch there, or texts already stored would be refused or misread.
    items.Add("b");
    items.Add(m_strPrinterConfig);
    items.Add(PackStringArray(m_outputFields));
    items.Add(PackStringArray(m_groupFields));
    items.Add(Bool3ToStr(m_bHeadings ? 1 : 0));
    items.Add(Bool3ToStr(m_bGroupNewPage ? 1 : 0));
    items.Add(Bool3ToStr(m_bGridLines ? 1 : 0));
    items.Add(MeasurementToText(m_gapX));
    items.Add(MeasurementToText(m_gapY));
    items.Add(Bool3ToStr(m_bIncludeBalance ? 1 : 0));
    items.Add(MeasurementToText(m_balanceWidth));
    return PackStringArray(items);
}

BOOL CReportLayout::LoadFromString(const CString& text)
{
    // Starting from the defaults matters for version "a", which has no items for grouping: its
    // layouts end up with no group fields and no new page per group. After a failure the layout
    // may be partly filled, since items before the bad one have already been stored.
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 1)
        return FALSE;
    // Letter and count must both match. A "b" text with 10 items passes neither this test nor the
    // next and ends at the final FALSE.
    if (items[0] == "b" && items.GetSize() == 11) {
        m_strPrinterConfig = items[1];
        return UnpackStringArray(items[2], m_outputFields) && UnpackStringArray(items[3], m_groupFields) &&
               ReadFlag(items[4], m_bHeadings) && ReadFlag(items[5], m_bGroupNewPage) &&
               ReadFlag(items[6], m_bGridLines) && ReadMeasurement(items[7], m_gapX) &&
               ReadMeasurement(items[8], m_gapY) && ReadFlag(items[9], m_bIncludeBalance) &&
               ReadMeasurement(items[10], m_balanceWidth);
    }
    // Without the two grouping items the later ones move up: grid lines are at index 4 here but at
    // 6 in "b", and the balance width is at 8 instead of 10.
    if (items[0] == "a" && items.GetSize() == 9) {
        m_strPrinterConfig = items[1];
        // The first version wrote its headings switch as "n" for off.
        m_bHeadings = items[3] != "n";
        return UnpackStringArray(items[2], m_outputFields) && ReadFlag(items[4], m_bGridLines) &&
               ReadMeasurement(items[5], m_gapX) && ReadMeasurement(items[6], m_gapY) &&
               ReadFlag(items[7], m_bIncludeBalance) && ReadMeasurement(items[8], m_balanceWidth);
    }
    return FALSE;
}

BOOL CReportLayout::EditProperties(CWnd* pParent, const CString& caption, BOOL, void* pOwner, LPARAM)
{
    // An empty std::function throws when called, so it is tested along with the owner. The cast
    // from void* is valid only if the caller passed a CReg pointer.
    const Editor& editor = InstalledEditor();
    auto* pReg = static_cast<CReg*>(pOwner);
    return editor && pReg ? editor(*this, *pReg, pParent, caption) : FALSE;
}

void CReportLayout::SetFields(const SFieldEntry* table, int count, LPCTSTR groupToken)
{
    // This clears everything, including the printer configuration, so other settings and extra
    // columns have to be added after this call, as AddLayouts() does.
    Reset();
    const CString group = groupToken ? groupToken : "";
    if (!group.IsEmpty()) {
        // The grouping level keeps the default width of 1 inch, which has no effect on a group.
        CReportLayoutOutputField field;
        field.m_strName = group;
        m_groupFields.Add(field.SaveToString());
    }
    for (int i = 0; i < count; ++i) {
        // The field grouped by does not appear again as a column. Entries A, B and C with group
        // token B give the columns A and C and one grouping level B.
        if (group == table[i].token)
            continue;
        CReportLayoutOutputField field;
        field.m_strName = table[i].token;
        field.m_width = Inches(table[i].width);
        m_outputFields.Add(field.SaveToString());
    }
}

const CString& ReportLayoutKindName()
{
    static const CString name = "Report Layout";
    return name;
}

void MakeDefaultReportLayout(CReportLayout& layout, LPCTSTR prefix, LPCTSTR)
{
    // A null prefix counts as empty. With the prefix "X" the two added fields are named "XType"
    // and "XRegNo", and they follow the columns already there.
    const CString p = prefix ? prefix : "";
    CStringArray fields;
    fields.Copy(layout.m_outputFields);
    const struct {
        LPCTSTR name;
        double width;
    } added[] = {{"Type", 1.5}, {"RegNo", 0.75}};
    for (const auto& a : added) {
        CReportLayoutOutputField field;
        field.m_strName = p + a.name;
        field.m_width = Inches(a.width);
        fields.Add(field.SaveToString());
    }
    layout.m_outputFields.Copy(fields);
}

// ---- the list's manager ---------------------------------------------------------------------

CReportLayoutMapMgr::CReportLayoutMapMgr() : CRegConfigObjectMapMgr(nullptr, 103)
{
    m_strKindName = ReportLayoutKindName();
    m_strPluralName = "Report Layouts";
    m_strNote = "A 'report layout' describes the columns of a printed report. You can control the width of each "
                "column, the column headings, and of course say what data is included.\r\n\r\nEach record type can "
                "have many report layouts associated with it.\r\n\r\nThe list of standard report layouts may be "
                "~customised~ by selecting 'Report Layouts' from the Configure menu.";
    CConfigObjectKindCallbacks<CReportLayout, &ReportLayoutKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CReportLayout);
    m_listOptions.strButtonNoun = "Layout";
    m_listOptions.strCaptionFormat = "Configure %s";
}

void CReportLayoutMapMgr::CreateDefaults(DWORD)
{
    // A manager without a register, or a register without a configuration, gets no defaults.
    CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr;
    if (!pConfig)
        return;
    // This has to come before the loop, which walks the configuration's default layouts. It does
    // its work once per configuration, so registers that share one can all call it.
    MakeStandardReportLayouts(*pConfig, m_pReg->GetRegNo());
    POSITION pos = pConfig->m_defaultReportLayouts.GetStartPosition();
    while (pos) {
        CString name, definition, held;
        pConfig->m_defaultReportLayouts.GetNextAssoc(pos, name, definition);
        // A name the register already holds is left alone, so a layout changed under a standard
        // name is not overwritten by its default.
        if (m_definitions.Lookup(name, held))
            continue;
        // A standard definition is kept even when it does not read; the report then treats
        // the layout as missing.
        CReportLayout layout;
        layout.LoadFromString(definition);
        // The two maps share the name as key and are filled together. The id is valid even after a
        // failed load, because LoadFromString() resets the layout before it reads anything.
        m_definitions.SetAt(name, definition);
        m_ids.SetAt(name, layout.m_nId);
    }
}

void CReportLayoutMapMgr::GetFixedNames(CStringArray& names) const
{
    CRegConfigObjectMapMgr::GetFixedNames(names);
    if (const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr)
        names.Append(pConfig->m_fixedReportLayoutNames);
}

void CReportLayoutMapMgr::GetUndeletableNames(CStringArray& names) const
{
    // This builds on the fixed names, so a name added to GetFixedNames() is protected here too.
    GetFixedNames(names);
    if (const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr)
        names.Append(pConfig->m_standardReportLayoutNames);
}

void InstallReportLayouts()
{
    // What is stored is a factory, not a manager: each call makes a new one, so registers do not
    // share their lists through it.
    RegListManagerFactory(CReg::listReportLayouts) = []() -> CConfigObjectMapMgr* { return new CReportLayoutMapMgr; };
}
