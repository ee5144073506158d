// The find and replace editor of a link: the record to find and the record to put in its place
// are picked from two record lists over the linked register's index of every record.
#pragma once

#include "fields/RefFieldVal.h"
#include "fields/window/FieldEditors.h"

#include <memory>

class CRegIndex;
class CRegIndexListWnd;

class CRefFieldReplaceDataEditor : public CFieldReplaceDataEditorOf<CRefFieldReplaceData> {
public:
    // pHost: the register that holds the link; the field is the working copy's.
    CRefFieldReplaceDataEditor(void* pHost, BOOL bMayBeNotSet);
    ~CRefFieldReplaceDataEditor() override;

    BOOL OnInitDialog(CWnd* pDlg) override;
    void EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement) override;
    void DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement) override;
    void OnDestroy(CWnd* pDlg) override;
    UINT GetTemplateId() const override;

private:
    CReg* TargetReg() const;
    void MakeList(CWnd* pDlg, UINT nID, std::unique_ptr<CRegIndexListWnd>& list, int nEntry);

    std::unique_ptr<CRegIndexListWnd> m_findList;
    std::unique_ptr<CRegIndexListWnd> m_replacementList;
};

// Lets the link fields of the find and replace dialog use this editor (at start-up).
void InstallRefFieldReplaceEditor();
