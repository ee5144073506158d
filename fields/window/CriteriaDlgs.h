// The criteria dialogs: the sort direction of one field, the condition on one known field, a
// field and its condition (the Find dialog) and a field with what to find in it and what to
// put in its place (the base of the Find + Replace dialog). They know no value kind: the
// chosen field's editor brings its controls, which the field and replace dialogs copy from the
// editor's template into an area of their own whenever the field changes.
#pragma once

#include "platform/base/Types.h"

#include "fields/FieldArray.h"
#include "fields/FieldReplaceSettings.h"

#include "ui/DlgTemplate.h"
#include "ui/MyDialog.h"

#include <map>
#include <memory>
#include <vector>

class CFieldCompareData;
class CFieldMatchData;
class CFieldMatchDataEditor;
class CFieldReplaceData;
class CFieldReplaceDataEditor;
class CReg;

// The controls of an editor's template made on a host dialog, moved into its area.
class CCopiedEditorControls {
public:
    ~CCopiedEditorControls() { Destroy(); }
    // The template; FALSE when there is none.
    BOOL Load(CWnd* pDlg, UINT nTemplateId) { return m_template.LoadFromResource(pDlg, nTemplateId); }
    const CDlgTemplate& GetTemplate() const { return m_template; }
    // Makes every control but those left out, moved by the offset, after pAfter in the tab order.
    void Create(CWnd* pDlg, const std::vector<UINT>& omit, CPoint offset, CWnd* pAfter);
    void Destroy();
    void EnableAll(BOOL bEnable) const;
    BOOL IsEmpty() const { return m_windows.empty(); }

private:
    CDlgTemplate m_template;
    std::vector<HWND> m_windows;
};

class CFieldCompareDataDlg : public CMyDialog {
    DECLARE_DYNAMIC(CFieldCompareDataDlg)
public:
    // Template 0: the plain "Field Comparison" dialog.
    CFieldCompareDataDlg(CWnd* pParent, CReg* pReg, EField field, CFieldCompareData* pData = nullptr,
                         UINT nTemplateId = 0);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    INT_PTR DoModal() override;

    CReg* m_pReg;
    EField m_field;
    CFieldCompareData* m_pData;
    int m_nDirection = 1;  // 0 descending, 1 ascending
};

// The condition on one field, in the editor's own template.
class CFieldMatchDataDlg : public CMyDialog {
    DECLARE_DYNAMIC(CFieldMatchDataDlg)
public:
    CFieldMatchDataDlg(CWnd* pParent, CReg* pReg, CFieldMatchDataEditor* pEditor);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCondition(UINT nID);

    CFieldMatchDataEditor* m_pEditor;
    CReg* m_pReg;
    int m_nCondition = 0;
    UINT m_nFirstEditorId = 0;
    BOOL m_bInitialised = FALSE;

private:
    void UpdateEnabling();
    DECLARE_MESSAGE_MAP()
};

// Edits the condition in its kind's dialog; TRUE on OK.
BOOL EditFieldMatchData(CFieldMatchData& data, CReg* pReg, CWnd* pParent);
// Asks ascending or descending; TRUE on OK.
BOOL EditFieldCompareData(CFieldCompareData& data, CReg* pReg, CWnd* pParent);

// The fields a criteria dialog offers: all searchable fields, or only the common ones when the
// "common fields only" box is ticked.
class CCommonFieldChoice {
public:
    void Load(CReg* pReg);
    const CFieldArray& Offered() const;
    BOOL HasCommon() const { return m_common.GetSize() > 0; }
    BOOL IsOffered(EField field) const { return m_all.Contains(field); }
    // The preferred field if offered, else the first common field, else the first field.
    EField FirstChoice(EField preferred) const;
    // Ticks the box when the field is a common one; disables it when there are none.
    void InitFor(CWnd* pDlg, UINT nCheckId, EField field);
    void DoDataExchange(CDataExchange* pDX, UINT nComboId, UINT nCheckId, EField field, CReg* pReg);
    // Reads the box and refills the combo; FALSE when the shown field is no longer offered.
    BOOL OnToggle(CWnd* pDlg, UINT nComboId, UINT nCheckId, EField field, CReg* pReg);

private:
    CFieldArray m_all;
    CFieldArray m_common;
    int m_bCommonOnly = TRUE;
};

// A field of the register and a condition on it.
class CFieldMatchDlg : public CMyDialog {
    DECLARE_DYNAMIC(CFieldMatchDlg)
public:
    CFieldMatchDlg(UINT nTemplateId, CWnd* pParent, CReg* pReg);
    ~CFieldMatchDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFieldChange();
    void OnCondition(UINT nID);
    void OnCommonOnly();

    CReg* m_pReg;
    std::unique_ptr<CFieldMatchData> m_pData;  // the current condition; its field is the one chosen
    CCommonFieldChoice m_fields;
    int m_nCondition = 0;

protected:
    CFieldMatchDataEditor* m_pEditor = nullptr;

private:
    EField SelectedField() const;
    void SwitchEditor();
    void DetachEditor(BOOL bSave);
    void UpdateEnabling();
    void NewDataForField(EField field);

    std::map<EField, std::unique_ptr<CFieldMatchDataEditor>> m_editors;
    CCopiedEditorControls m_controls;
    CString m_conditionCaptions[3];
    BOOL m_bInitialised = FALSE;
    BOOL m_bGuard = FALSE;
    DECLARE_MESSAGE_MAP()
};

class CQuickFindDlg : public CFieldMatchDlg {
    DECLARE_DYNAMIC(CQuickFindDlg)
public:
    CQuickFindDlg(CWnd* pParent, CReg* pReg);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_bStartAtTop = TRUE;
};

// A field, what to find in it and what to put in its place.
class CFieldReplaceDlg : public CMyDialog {
    DECLARE_DYNAMIC(CFieldReplaceDlg)
public:
    CFieldReplaceDlg(UINT nTemplateId, CWnd* pParent, CReg* pReg);
    ~CFieldReplaceDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFieldChange();
    void OnFindCondition(UINT nID);
    void OnReplaceKind(UINT nID);
    void OnCommonOnly();

    CReg* m_pReg;
    std::unique_ptr<CFieldReplaceData> m_pData;  // the current instruction
    CFieldReplaceSettings m_settings;            // loaded and kept by the owner
    CCommonFieldChoice m_fields;
    int m_nFindCondition = 0;
    BOOL m_bReplaceWithNothing = FALSE;

protected:
    CFieldReplaceDataEditor* m_pEditor = nullptr;

private:
    EField SelectedField() const;
    void SwitchEditor();
    void DetachEditor(BOOL bSave);
    void UpdateEnabling();
    void NewDataForField(EField field);
    BOOL MayBeNotSet() const;

    std::map<EField, std::unique_ptr<CFieldReplaceDataEditor>> m_editors;
    CCopiedEditorControls m_controls;
    int m_nBusy = 1;
    BOOL m_bGuard = FALSE;
    DECLARE_MESSAGE_MAP()
};
