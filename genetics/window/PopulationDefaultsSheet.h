// "Population Defaults": the background allele distributions and polygene defaults of the
// loaded gene configuration, each row drawn in blue where the user overrides it, and below the
// list the choice between the default and an override. The sheet edits its own copy of the
// overrides; OK stores and applies them, Cancel leaves the file and the configuration alone.
#pragma once

#include "ui/MyPropertySheet.h"
#include "ui/lists/ColumnListWnd.h"

#include "genetics/PopulationDefaults.h"

#include <vector>

class CGenome;
class CGenomeSet;

class CGeneticsPopulationDefaultsBasePage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CGeneticsPopulationDefaultsBasePage)
public:
    using CMyPropertyPage::CMyPropertyPage;
};

class CGeneticsPopulationDefaultsValueListBasePage : public CGeneticsPopulationDefaultsBasePage {
    DECLARE_DYNAMIC(CGeneticsPopulationDefaultsValueListBasePage)
public:
    CGeneticsPopulationDefaultsValueListBasePage(UINT nIDTemplate, UINT nListId, CGeneticsPopulationDefaultsData& data,
                                                 const CGenome& section);

    virtual int GetRowCount() const = 0;
    virtual void AddColumns() = 0;
    virtual void GetCellText(int row, int column, CString& text, BOOL& overridden) = 0;
    virtual void SetOverride(int row, const CString& text) = 0;
    virtual void ClearOverride(int row) = 0;
    virtual void GetRowTexts(int row, CString& defaultText, CString& overrideText, CString& infoText,
                             BOOL& overridden) = 0;

    BOOL OnInitDialog() override;
    // The controls below the list, for the selected row.
    void UpdateRowControls();
    void OnListNotify(NMHDR* pNMHDR, LRESULT* pResult);
    void OnUseDefault();
    void OnUseOverride();
    void OnOverrideChange();
    int GetSelectedRow() const;

    CColumnListWnd itemList;
    int currentRow = -1;
    int radioBusy = 0;
    int editBusy = 0;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CGeneticsPopulationDefaultsData& data;
    const CGenome& section;
    UINT m_nListId;
    DECLARE_MESSAGE_MAP()
};

class CGeneticsPopulationDefaultsAlleleDistributionsPage : public CGeneticsPopulationDefaultsValueListBasePage {
    DECLARE_DYNAMIC(CGeneticsPopulationDefaultsAlleleDistributionsPage)
public:
    CGeneticsPopulationDefaultsAlleleDistributionsPage(CGeneticsPopulationDefaultsData& data, const CGenome& section);
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    void AddColumns() override;
    void GetCellText(int row, int column, CString& text, BOOL& overridden) override;
    void SetOverride(int row, const CString& text) override;
    void ClearOverride(int row) override;
    void GetRowTexts(int row, CString& defaultText, CString& overrideText, CString& infoText,
                     BOOL& overridden) override;

    std::vector<int> rows;  // allele codes
};

class CGeneticsPopulationDefaultsPolygeneDefaultsPage : public CGeneticsPopulationDefaultsValueListBasePage {
    DECLARE_DYNAMIC(CGeneticsPopulationDefaultsPolygeneDefaultsPage)
public:
    CGeneticsPopulationDefaultsPolygeneDefaultsPage(CGeneticsPopulationDefaultsData& data, const CGenome& section);
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    void AddColumns() override;
    void GetCellText(int row, int column, CString& text, BOOL& overridden) override;
    void SetOverride(int row, const CString& text) override;
    void ClearOverride(int row) override;
    void GetRowTexts(int row, CString& defaultText, CString& overrideText, CString& infoText,
                     BOOL& overridden) override;

    std::vector<int> rows;  // gene indexes
};

class CGeneticsPopulationDefaultsSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CGeneticsPopulationDefaultsSheet)
public:
    // section: the first section of the loaded configuration.
    CGeneticsPopulationDefaultsSheet(const CGenome& section, CWnd* pParent);

    CGeneticsPopulationDefaultsData data;
    CGeneticsPopulationDefaultsAlleleDistributionsPage allelePage;
    CGeneticsPopulationDefaultsPolygeneDefaultsPage polygenePage;
};

// An allele frequency as the sheet shows it: a percentage with at most two decimals, padded
// with blanks to 7 characters.
CString FormatAllelePercentage(double fraction);
// Runs the sheet over the loaded configuration; on OK the overrides are stored and applied.
// FALSE when nothing changed (Cancel, or no configuration).
BOOL RunPopulationDefaultsSheet(CWnd* pParent);
