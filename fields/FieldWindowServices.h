// What the value kinds need of their window share: the editors of their search and replace
// conditions, the "Edit Field" dialogs, the import column dialogs and the text field format
// dialog. The window share installs them at start-up (InstallFieldEditors); without it there
// are none, and the operations answer that nothing was edited.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/FieldId.h"

class CDialog;
class CFieldCompareData;
class CReg;
class CFieldMatchData;
class CFieldMatchDataEditor;
class CFieldReplaceData;
class CFieldReplaceDataEditor;
class CFieldVal;
class CTextFieldMask;
class CWnd;

class CFieldWindowServices {
public:
    virtual ~CFieldWindowServices() = default;
    // The kind's editor of a condition (owned by the caller), null for a kind without one.
    virtual CFieldMatchDataEditor* NewMatchDataEditor(const CFieldMatchData& data, void* pHost) = 0;
    virtual CFieldReplaceDataEditor* NewReplaceDataEditor(const CFieldReplaceData& data, void* pHost, EField field) = 0;
    // The kind's "Edit Field" dialog on the value (pContext: the register); TRUE on OK.
    virtual BOOL EditValueInDialog(CFieldVal& value, void* pContext, CWnd* pParent) = 0;
    // The kind's import column dialog (owned by the caller).
    virtual CDialog* NewImportTextItemDlg(const CFieldVal& value, CWnd* pParent, void* pImportContext) = 0;
    // The dialogs of one criterion: the condition on its field, the sort direction; TRUE on OK.
    virtual BOOL EditMatchData(CFieldMatchData& data, CReg* pReg, CWnd* pParent) = 0;
    virtual BOOL EditCompareData(CFieldCompareData& data, CReg* pReg, CWnd* pParent) = 0;
    // The format's dialog for a list of that kind (address, phone, text pedigree); TRUE on OK.
    virtual BOOL EditTextFieldMask(CTextFieldMask& mask, const CString& caption, int nListKind, CWnd* pParent) = 0;
};

void SetFieldWindowServices(CFieldWindowServices* pServices);
// Null until the window share installs them.
CFieldWindowServices* GetFieldWindowServices();
