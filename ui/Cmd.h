// Command objects: one small class per menu command or button action. A message-map handler
// builds one, asks it and runs it; the update handler lets it set the command's user
// interface. Command-UI managers registered program-wide may decide the state of the ids
// they know (a document form in design mode disables its commands this way).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/window/CmdTarget.h"

#include <set>

// A command-UI manager: a set of command ids and the tests that decide their state. At most
// four are registered at a time.
class CMultiCmdUIManager {
public:
    // ids: a list ending with 0, or null.
    explicit CMultiCmdUIManager(const UINT* ids = nullptr);
    virtual ~CMultiCmdUIManager();
    CMultiCmdUIManager(const CMultiCmdUIManager&) = delete;
    CMultiCmdUIManager& operator=(const CMultiCmdUIManager&) = delete;

    // Enters the manager in the program's table; FALSE when four are registered already.
    BOOL Register();
    void Unregister();
    BOOL IsRegistered() const { return m_bRegistered; }

    void AddCommandId(UINT nID) { m_ids.insert(nID); }
    void RemoveAllCommandIds() { m_ids.clear(); }
    BOOL KnowsCommand(UINT nID) const { return m_ids.count(nID) != 0; }

    // The state of a command this manager knows; TRUE by default.
    virtual BOOL IsEnabled(UINT nID);
    virtual BOOL IsChecked(UINT nID);
    virtual BOOL IsRadioSet(UINT nID);

private:
    std::set<UINT> m_ids;
    BOOL m_bRegistered = FALSE;
};

constexpr int MAX_CMD_UI_MANAGERS = 4;

// Set while a document form is being designed: the commands of the rest of the program are
// disabled meanwhile.
extern BOOL DocFormDesignModeFlag;

// The first registered manager that knows the id, or null.
CMultiCmdUIManager* FindCmdUIManager(UINT nID);
// Adds each id of the list (ending with 0) to the manager.
void AddCommandIds(CMultiCmdUIManager* pManager, ...);

class CCmdBase {
public:
    enum EUIStyle { uiPlain = 0, uiRadio = 1, uiCheck = 2 };

    CCmdBase(UINT nID, int nUIStyle = uiPlain, LPCTSTR lpszText = nullptr)
        : m_nID(nID), m_nUIStyle(nUIStyle), m_strText(lpszText ? lpszText : "")
    {}
    virtual ~CCmdBase() = default;

    // The command-UI manager's answer for the id, TRUE when none knows it.
    virtual BOOL IsEnabled();
    virtual BOOL IsChecked();
    virtual BOOL IsRadioSet();
    virtual void Execute() = 0;
    // Enables the element by IsEnabled, then sets its radio (style 1) or check (style 2)
    // mark, then its text when the command has one.
    virtual void UpdateCmdUI(CCmdUI* pCmdUI);

    // Runs Execute only when the command is enabled; TRUE when it ran.
    BOOL ExecuteIfEnabled();

    UINT m_nID;
    int m_nUIStyle;
    CString m_strText;
};

// A command bound to the object that built it (a dialog, page, view, document or window).
template <class T> class CCmd : public CCmdBase {
public:
    using Owner = T;
    CCmd(T* pOwner, UINT nID, int nUIStyle = uiPlain, LPCTSTR lpszText = nullptr)
        : CCmdBase(nID, nUIStyle, lpszText), m_pOwner(pOwner)
    {}
    T* GetOwner() const { return m_pOwner; }

protected:
    T* m_pOwner;
};

// A message map's step for a command object: CN_COMMAND runs it when enabled,
// CN_UPDATE_COMMAND_UI (pExtra the CCmdUI) updates its element, a handler-info query only
// answers that there is a handler. FALSE when there is no object or for other codes.
BOOL RouteCmdObject(CCmdBase* pCmd, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
