// The condition editor of a link field: the field of the linked record to match against, and
// that field's own condition editor, whose controls it places below its field combo.
#pragma once

#include "fields/RefFieldVal.h"
#include "fields/window/CriteriaDlgs.h"
#include "fields/window/FieldEditors.h"

#include <map>
#include <memory>
#include <typeindex>

class CRefFieldMatchDataEditor : public CFieldMatchDataEditor {
public:
    // pHost: the register that holds the link.
    explicit CRefFieldMatchDataEditor(void* pHost);
    ~CRefFieldMatchDataEditor() override;

    void SetData(const CFieldMatchData& data) override;
    void GetData(CFieldMatchData& data) const override;
    BOOL BeforeInitDialog(CWnd* pDlg) override;
    BOOL OnInitDialog(CWnd* pDlg) override;
    void EnableControls(CWnd* pDlg, BOOL bSpecific) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bSpecific) override;
    void OnDestroy(CWnd* pDlg) override;
    UINT GetTemplateId() const override;
    BOOL AdjustConditionCaption(int nConditionId, CString& caption) override;
    BOOL OnDialogMessage(CWnd* pDlg, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CRefFieldMatchData m_data;

private:
    CReg* TargetReg() const;
    void InstallLinkedEditor(CWnd* pDlg);
    void DetachLinkedEditor(CWnd* pDlg, BOOL bSave);

    CWnd* m_pDlg = nullptr;
    // One editor per kind of condition, so that a kind's values come back when it is chosen again.
    std::map<std::type_index, std::unique_ptr<CFieldMatchDataEditor>> m_editors;
    CFieldMatchDataEditor* m_pLinkedEditor = nullptr;
    CCopiedEditorControls m_controls;
    CPoint m_place;
    BOOL m_bInitialised = FALSE;
    BOOL m_bGuard = FALSE;
};

// The sort direction of a link and the linked record's field to sort on. No linked kind
// brings controls of its own here, so only the field and the direction are chosen.
class CRefFieldCompareDataDlg : public CFieldCompareDataDlg {
    DECLARE_DYNAMIC(CRefFieldCompareDataDlg)
public:
    // Edits the criterion (its direction and linked key) on OK.
    CRefFieldCompareDataDlg(CWnd* pParent, CReg* pReg, CRefFieldCompareData& data);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    INT_PTR DoModal() override;

    CRefFieldCompareData& m_ref;
    EField m_linkedField = FIELD_NONE;

private:
    CReg* m_pTarget = nullptr;
};
