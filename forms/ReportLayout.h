// Report layouts: the columns of a printed report of one record kind (field, heading, width),
// its grouping fields, the printer/paper configuration, gaps, grid lines, headings and the
// running-balance column. Layouts are named objects kept per register by CReportLayoutMapMgr;
// every record kind starts with a standard set (ReportLayoutDefaults.cpp).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/ConfigObject.h"
#include "foundation/Decimal.h"

#include "registers/RegConfigObjectMapMgr.h"

#include "forms/output/AdornedOutputField.h"
#include "records/KindReportLayouts.h"

#include <functional>

class CEntConfig;
class CReg;

// One output column or one grouping level (whose width is ignored).
class CReportLayoutOutputField : public CAdornedOutputField {
    DECLARE_DYNCREATE(CReportLayoutOutputField)
public:
    CReportLayoutOutputField() { Reset(); }

    CCloneableObject* Clone() const override;
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    // "a", the output field's own text, the width as measurement text, the balance flag.
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    // The output-column list shows the width too; the grouping list does not.
    CString GetListText(const CReg& reg) const override;
    CString GetListText2(const CReg& reg) const override { return CAdornedOutputField::GetListText(reg); }

    // The text a cell or group key is made from: the output text when set, else the token.
    CString GetTemplate() const { return m_strOutputText.IsEmpty() ? GetTokenText() : m_strOutputText; }

    CDecimal m_width;               // inches
    BOOL m_bBalanceColumn = FALSE;  // only the column the report adds for the running balance
};

class CReportLayout : public CConfigObject {
    DECLARE_DYNCREATE(CReportLayout)
public:
    static constexpr int nLayoutId = 50;

    // A column: an output field's token and its width in inches.
    using SFieldEntry = SReportColumn;

    CReportLayout() { Reset(); }
    CReportLayout(const CReportLayout& other);
    CReportLayout& operator=(const CReportLayout&) = delete;

    CConfigObject* Clone() const override { return new CReportLayout(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    // Version "b", 11 items.
    CString SaveToString() const override;
    // "b" with 11 items or "a" with 9; FALSE on anything malformed.
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    // Through the installed editor (the window share's "Report Layout" dialog); pOwner is the
    // register.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    // Copies everything but the id number.
    void CopyFrom(const CReportLayout& other);
    // Resets, then one column per entry (the group field's own entry left out) and, with a
    // group token, one grouping level.
    void SetFields(const SFieldEntry* table, int count, LPCTSTR groupToken);

    CStringArray m_outputFields;  // CReportLayoutOutputField texts, in column order
    CString m_strPrinterConfig;
    BOOL m_bHeadings = TRUE;
    BOOL m_bGridLines = TRUE;
    CDecimal m_gapX;  // between columns, inches
    CDecimal m_gapY;  // between rows
    BOOL m_bIncludeBalance = TRUE;
    CDecimal m_balanceWidth;
    CStringArray m_groupFields;  // outermost first
    BOOL m_bGroupNewPage = FALSE;

    using Editor = std::function<BOOL(CReportLayout& layout, CReg& reg, CWnd* pParent, const CString& caption)>;
    static Editor& InstalledEditor();
};

// The kind's names in the framework's captions and messages.
const CString& ReportLayoutKindName();

// Appends the animal's breed ("Type", 1.5 in) and registration number ("RegNo", 0.75 in),
// each name after the prefix.
void MakeDefaultReportLayout(CReportLayout& layout, LPCTSTR prefix, LPCTSTR unused = nullptr);

class CReportLayoutMapMgr : public CRegConfigObjectMapMgr {
public:
    CReportLayoutMapMgr();
    // The record kind's standard layouts that the register does not hold yet.
    void CreateDefaults(DWORD dwKindArg) override;
    void GetFixedNames(CStringArray& names) const override;
    // The fixed names and the standard ones: neither deleted nor renamed.
    void GetUndeletableNames(CStringArray& names) const override;
};

// The standard report layouts of a breeding database's register (by its number) into the
// record kind's schema, once per schema.
void MakeStandardReportLayouts(CEntConfig& config, int nReg);

// The registers of breeding databases keep their report layouts in CReportLayoutMapMgr.
void InstallReportLayouts();
