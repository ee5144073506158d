// The questions the breeding database asks in its own dialogs: how a new database starts,
// which record kinds its import brings, and, in a configuration import, how to import and
// which items.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "ui/questions/ListDlg.h"

// CPvDocHost::EStartChoice; Cancel counts as an empty start.
int AskNewDatabaseStartDlg();
// 0 animals only, 1 contacts and then animals, -1 cancelled.
int AskImportRecordTypesDlg();
// 0 import all, 1 select items, -1 cancelled.
int AskConfigImportModeDlg(const CString& question);
// CPvDocHost::EItemChoice with the items chosen.
int ChooseConfigItemsDlg(const CStringArray& names, CStringArray& chosen);

// The items of one kind of configuration data to import; "Cancel All" ends the whole import.
class CSelectImportConfigItemsDlg : public CMultiSelStringDlg {
    DECLARE_DYNAMIC(CSelectImportConfigItemsDlg)
public:
    explicit CSelectImportConfigItemsDlg(CWnd* pParent = nullptr);
    void OnCancelAll();

protected:
    DECLARE_MESSAGE_MAP()
};
