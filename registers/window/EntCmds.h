// The commands that act on one record or on a record it links to: set, see or go to a linked
// record, go to the record, edit it, tag or untag it, and list or tag a related subset. The
// record kinds build them in their message handlers and popup menus and run them through the
// command base (enabled test, then execute).
#pragma once

#include "platform/base/String.h"

#include "database/EntMatchData.h"
#include "database/FieldIds.h"

#include "ui/Cmd.h"

class CEnt;
class CFieldValArray;
class CReg;
class CRegIndex;

class CEntRefShortcutCmd : public CCmd<CEnt> {
public:
    enum EAction : int { actionSet = 0, actionDetails = 1, actionGoto = 2 };

    // nLinkedReg: the linked kind's register number in the owner's document (a number outside
    // it is a program error). The name (lower case) and title (capitalised) may hold ~terms~.
    CEntRefShortcutCmd(CEnt* pOwner, UINT nID, int nAction, int nLinkedReg, LPCTSTR pszName, LPCTSTR pszTitle,
                       const CFieldValArray* pPreset, DWORD dwDialogFlags, LPCTSTR pszListIndex,
                       LPCTSTR pszPreferredIndex, EField field);

    // Not on the register's sample record; details and go to need the link set.
    BOOL IsEnabled() override;
    void Execute() override;

    int m_nAction;
    CReg* m_pLinkedReg;
    CString m_strName;
    CString m_strTitle;
    const CFieldValArray* m_pPreset;
    DWORD m_dwDialogFlags;
    CString m_strListIndex;
    CString m_strPreferredIndex;
    EField m_field;

private:
    // The link set or changed through the selection dialog in a batch of its own; TRUE when it
    // was stored.
    BOOL SetOrChangeLink();
    BOOL ShowLinkedDetails();
};

class CGotoEntCmd : public CCmd<CEnt> {
public:
    using CCmd<CEnt>::CCmd;
    void Execute() override;
};

class CUpdateEntCmd : public CCmd<CEnt> {
public:
    using CCmd<CEnt>::CCmd;
    void Execute() override;
};

// The register's active tags (user tags) on the record, or off when it has them all.
class CTagEntCmd : public CCmd<CEnt> {
public:
    CTagEntCmd(CEnt* pOwner, UINT nID) : CCmd<CEnt>(pOwner, nID, uiCheck) {}
    BOOL IsChecked() override;
    void Execute() override;
};

class CSubsetFromEntCmdBase : public CCmd<CEnt> {
public:
    CSubsetFromEntCmdBase(CEnt* pOwner, UINT nID, int nSubset) : CCmd<CEnt>(pOwner, nID), m_nSubset(nSubset) {}
    // Whether the subset holds a record besides the owner; fills the members.
    virtual BOOL HasSubset();
    BOOL IsEnabled() override;

    int m_nSubset;
    CEntMatchData m_search;
    CRegIndex* m_pIndex = nullptr;
    CString m_strTitle;
};

class CSearchSubsetFromEntCmd : public CSubsetFromEntCmdBase {
public:
    using CSubsetFromEntCmdBase::CSubsetFromEntCmdBase;
    // Shows the subset as the target register's "subset" index.
    void Execute() override;
};

class CTagSubsetFromEntCmd : public CSubsetFromEntCmdBase {
public:
    using CSubsetFromEntCmdBase::CSubsetFromEntCmdBase;
    // Tags the target register's records that meet the subset's search, in index order.
    void Execute() override;
};
