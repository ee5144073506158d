// The Own Users dialog: the people the database is kept for, the first of them the owner. A
// purchase is recorded for one of them and a sale from one; their contacts are marked for the
// purchase dialog's buyer list when the names are stored.
#pragma once

#include "ui/MyDialog.h"

#include "breeding/document/OwnUsers.h"

#include <vector>

class CPvDoc;

class COwnUsersDlg : public CMyDialog {
    DECLARE_DYNAMIC(COwnUsersDlg)
public:
    explicit COwnUsersDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::vector<SOwnUser> m_users;

    void OnSelChange();
    void OnAdd();
    void OnReplace();
    void OnRemove();
    void OnMoveUp();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The names typed in the three edits; FALSE (with a message) when there is no name.
    BOOL ReadTyped(SOwnUser& user);
    void Refill(int nSelect);
    class CListBox* List();
};

// Shows the dialog; on OK the names are kept and the open database's own-user contacts marked
// again.
void ConfigureOwnUsers(CPvDoc* pDoc);
