// The "Manage Index" wizard: adjusts, deletes or creates an index of a register. Its start
// menu leads to the index's configuration menu (columns, sort order with match conditions, or
// a new name), to deleting the index, or to the pages of a new index. The pages edit the
// sheet's copies; nothing changes until the caller applies the finished wizard.
#pragma once

#include "platform/base/String.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/RegIndexColsEditors.h"

#include "ui/WizMenuSheet.h"

class CReg;
class CRegIndex;
class CIndexPropertySheet;

// A user's own index: the register gives every index it makes for the user a "#" name, the
// record kinds' standard indexes have names of their own.
BOOL IsUserIndexName(const CString& name);

class CIndexMenuPage : public CWizMenuPropertyPage {
public:
    CIndexMenuPage(CIndexPropertySheet& sheet, UINT nIDTemplate) : CWizMenuPropertyPage(nIDTemplate), m_sheet(sheet) {}

protected:
    CIndexPropertySheet& m_sheet;
};

// "Manage Index": deleting is offered for the user's own indexes only.
class CIndexStartMenuPage : public CIndexMenuPage {
public:
    explicit CIndexStartMenuPage(CIndexPropertySheet& sheet);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Index Configuration": the "subset" index keeps its name.
class CIndexChangeMenuPage : public CIndexMenuPage {
public:
    explicit CIndexChangeMenuPage(CIndexPropertySheet& sheet);
    BOOL OnInitDialog() override;
};

class CIndexPage : public CMyPropertyPage {
public:
    CIndexPage(CIndexPropertySheet& sheet, UINT nIDTemplate) : CMyPropertyPage(nIDTemplate), m_sheet(sheet) {}

protected:
    CIndexPropertySheet& m_sheet;
};

// "New Index": a name no other index of the register has; the new index starts blank.
class CIndexNewPage : public CIndexPage {
public:
    explicit CIndexNewPage(CIndexPropertySheet& sheet);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CIndexRenamePage : public CIndexPage {
public:
    explicit CIndexRenamePage(CIndexPropertySheet& sheet);
    void DoDataExchange(CDataExchange* pDX) override;
};

class CIndexDeletePage : public CIndexPage {
public:
    explicit CIndexDeletePage(CIndexPropertySheet& sheet);
};

class CIndexColsPage : public CRegIndexColsHost<CIndexPage> {
public:
    explicit CIndexColsPage(CIndexPropertySheet& sheet);

protected:
    void OnInitColumns() override;
};

class CIndexComparePage : public CEntCriteriaHost<CMyPropertyPage, CEntCompareCtrls, CEntCompareData> {
public:
    CIndexComparePage(CEntCompareData& order);
    void SetReg(CReg* pReg) { m_pReg = pReg; }
};

class CIndexMatchPage : public CEntCriteriaHost<CMyPropertyPage, CEntMatchCtrls, CEntMatchData> {
public:
    CIndexMatchPage(CEntMatchData& match);
    void SetReg(CReg* pReg) { m_pReg = pReg; }
};

class CIndexPropertySheet : public CWizMenuSheet {
public:
    explicit CIndexPropertySheet(CWnd* pParent = nullptr);
    ~CIndexPropertySheet() override;

    // Copies the index's name, flags, sort order, match conditions and columns into the
    // wizard; FALSE when the register has no index of that name.
    BOOL InitIndexWizard(CReg* pReg, const CString& indexName);
    // The action of the finished wizard, by the menu last used and its option.
    void ApplyIndexWizard();

    CReg* m_pReg = nullptr;
    CString m_strIndexName;
    CString m_strIndexTitle;
    CString m_strNewTitle;     // typed on "New Index" or "Rename Index"
    int m_nStandardFlags = 0;  // 1: a standard index made with the database
    BOOL m_bDeletable = FALSE;
    BOOL m_bCreatingNew = FALSE;
    CEntCompareData m_order;
    CEntMatchData m_match;  // with the restrictive or relaxed choice

    CIndexChangeMenuPage m_changeMenu;
    CIndexStartMenuPage m_startMenu;
    CIndexComparePage m_comparePage;
    CIndexMatchPage m_matchPage;
    CIndexColsPage m_colsPage;
    CIndexDeletePage m_deletePage;
    CIndexRenamePage m_renamePage;
    CIndexNewPage m_newPage;

protected:
    void OnPageShown(CPropertyPage* pPage) override;

private:
    BOOL ConfirmStandardChange(LPCTSTR pszQuestion) const;
    void CreateIndex();
};

// The wizard as the record view's command runs it: from the start menu, on the index given;
// the finished wizard is applied. TRUE when it was finished.
BOOL RunIndexWizard(CReg& reg, const CString& indexName, CWnd* pParent = nullptr);
