// Label sheet types: the grid of equal labels on a sheet (margins, pitches, label size,
// labels across and down), kept by name in a database's list with 41 built-in sheets. A
// printer configuration names one to print on labels.
#pragma once

#include "platform/base/String.h"

#include "foundation/ConfigObject.h"
#include "foundation/Decimal.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include <functional>

// The id every label sheet type has in its list.
constexpr int LABEL_SHEET_TYPE_ID = 54;
constexpr int LABEL_SHEET_MAX_COUNT = 100;  // labels across or down

// The grid of one sheet on paper of a given size and orientation (inches).
struct CLabelSheetLayout {
    CDecimal m_left, m_top, m_right, m_bottom;
    CDecimal m_hPitch, m_vPitch;
    CDecimal m_width, m_height;
    int m_nColumns = -1;
    int m_nRows = -1;
};

class CLabelSheetType : public CConfigObject {
    DECLARE_DYNCREATE(CLabelSheetType)
public:
    CLabelSheetType() { m_nId = LABEL_SHEET_TYPE_ID; }

    CConfigObject* Clone() const override;
    void CopyFrom(const CLabelSheetType& other);
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    // Exactly "a" and nine values; columns and rows from 1 to 100.
    BOOL LoadFromString(const CString& text) override;
    // "%s, %d column(s), %d row(s), %s x %s" (width x height).
    CString GetSummary() const override;
    // The type's dialog (installed by the window share); without it nothing changes.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    // Landscape takes the grid transposed. The right and bottom margins are what the paper
    // leaves and may be negative when the sheet does not fit.
    CLabelSheetLayout GetLayout(const CDecimal& paperWidth, const CDecimal& paperHeight, BOOL bLandscape) const;

    CString m_strDescription;
    CDecimal m_top, m_left, m_vPitch, m_hPitch, m_height, m_width;
    int m_nColumns = 0;
    int m_nRows = 0;
};

using LabelSheetTypeEditor = std::function<BOOL(CLabelSheetType& type, CWnd* pParent, const CString& caption)>;
void SetLabelSheetTypeEditor(LabelSheetTypeEditor editor);

class CLabelSheetTypeMapMgr : public CRegDocConfigObjectMapMgr {
public:
    CLabelSheetTypeMapMgr();

    // Puts back each built-in type that is missing or does not read; others stay as they are.
    void CreateDefaults(DWORD dwKindArg) override;
    // The built-in names, in list order: neither deleted, renamed nor edited.
    void GetFixedNames(CStringArray& names) const override;
    void GetUndeletableNames(CStringArray& names) const override;

    static const CString& GetKindName();
    static const CString& GetPluralKindName();
    static const CString& GetDescription();
    // The built-in list: "name,description,top,left,vpitch,hpitch,height,width,across,down;...".
    static const char* GetBuiltInList();
};
