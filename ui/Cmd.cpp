/*
 * Keeps a program-wide table of command-UI managers and lets them decide the state of command
 * objects. RouteCmdObject takes a command message to ExecuteIfEnabled or UpdateCmdUI; both ask the
 * virtual state tests, whose base versions find the manager for the id through FindCmdUIManager. A
 * manager takes part only between Register and Unregister, and an id that no registered manager
 * knows counts as enabled, checked and set.
 */
#include "ui/Cmd.h"

#include <algorithm>
#include <cstdarg>

BOOL DocFormDesignModeFlag = FALSE;

namespace {

CMultiCmdUIManager*& Slot(int i)
{
    static CMultiCmdUIManager* table[MAX_CMD_UI_MANAGERS] = {};
    return table[i];
}

}  // namespace

CMultiCmdUIManager::CMultiCmdUIManager(const UINT* ids)
{
    for (; ids && *ids; ++ids)
        m_ids.insert(*ids);
}

CMultiCmdUIManager::~CMultiCmdUIManager()
{
    // A destroyed manager must not stay in the table, where the next lookup would call it.
    Unregister();
}

BOOL CMultiCmdUIManager::Register()
{
    if (m_bRegistered)
        return TRUE;
    // The first free slot is taken, so lookup order can differ from registration order: with slots
    // 0 and 1 in use, releasing 0 puts the next manager ahead of the one in slot 1.
    for (int i = 0; i < MAX_CMD_UI_MANAGERS; ++i) {
        if (!Slot(i)) {
            Slot(i) = this;
            m_bRegistered = TRUE;
            return TRUE;
        }
    }
    return FALSE;
}

void CMultiCmdUIManager::Unregister()
{
    for (int i = 0; i < MAX_CMD_UI_MANAGERS; ++i)
        if (Slot(i) == this)
            Slot(i) = nullptr;
    m_bRegistered = FALSE;
}

BOOL CMultiCmdUIManager::IsEnabled(UINT)
{
    return TRUE;
}

BOOL CMultiCmdUIManager::IsChecked(UINT)
{
    return TRUE;
}

BOOL CMultiCmdUIManager::IsRadioSet(UINT)
{
    return TRUE;
}

CMultiCmdUIManager* FindCmdUIManager(UINT nID)
{
    for (int i = 0; i < MAX_CMD_UI_MANAGERS; ++i)
        if (Slot(i) && Slot(i)->KnowsCommand(nID))
            return Slot(i);
    return nullptr;
}

void AddCommandIds(CMultiCmdUIManager* pManager, ...)
{
    va_list args;
    va_start(args, pManager);
    // Only a 0 of UINT size ends the list; the ids are read even when there is no manager.
    for (UINT id = va_arg(args, UINT); id != 0; id = va_arg(args, UINT))
        if (pManager)
            pManager->AddCommandId(id);
    va_end(args);
}

BOOL CCmdBase::IsEnabled()
{
    CMultiCmdUIManager* p = FindCmdUIManager(m_nID);
    return p ? p->IsEnabled(m_nID) : TRUE;
}

BOOL CCmdBase::IsChecked()
{
    CMultiCmdUIManager* p = FindCmdUIManager(m_nID);
    return p ? p->IsChecked(m_nID) : TRUE;
}

BOOL CCmdBase::IsRadioSet()
{
    CMultiCmdUIManager* p = FindCmdUIManager(m_nID);
    return p ? p->IsRadioSet(m_nID) : TRUE;
}

void CCmdBase::UpdateCmdUI(CCmdUI* pCmdUI)
{
    if (!pCmdUI)
        return;
    pCmdUI->Enable(IsEnabled());
    if (m_nUIStyle == uiRadio)
        pCmdUI->SetRadio(IsRadioSet());
    else if (m_nUIStyle == uiCheck)
        pCmdUI->SetCheck(IsChecked() ? 1 : 0);
    if (!m_strText.IsEmpty())
        pCmdUI->SetText(m_strText);
}

BOOL CCmdBase::ExecuteIfEnabled()
{
    if (!IsEnabled())
        return FALSE;
    Execute();
    return TRUE;
}

BOOL RouteCmdObject(CCmdBase* pCmd, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (!pCmd || (nCode != static_cast<int>(CN_COMMAND) && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)))
        return FALSE;
    if (pHandlerInfo)
        return TRUE;
    if (nCode == static_cast<int>(CN_COMMAND))
        pCmd->ExecuteIfEnabled();
    else
        pCmd->UpdateCmdUI(static_cast<CCmdUI*>(pExtra));
    // Also TRUE when the command was disabled and did not run: the message still counts as
    // handled.
    return TRUE;
}
