/*
 * Finds and calls the message-map handler for a command, a command update or a notification, and
 * keeps the wait cursor and the registered message numbers. OnCmdMsg splits its code into message
 * and notification code, searches this object's maps from the most derived class to the base and
 * calls the first entry that fits. FindMessageEntry searches a single table and leaves the call to
 * its caller. The wait-cursor count and the name table are shared by the whole process.
 */
#include "platform/window/CmdTarget.h"

#include "platform/window/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <map>
#include <string>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// Root of the map chain: its only entry is the terminator, and its null base pointer ends the loop
// in OnCmdMsg.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID)
{
    for (; lpEntry->pfn != nullptr; ++lpEntry) {
        UINT entryMsg = lpEntry->nMessage;
        // The number is read from the variable at each lookup, so it can be assigned after the
        // table was built.
        if (entryMsg == AFX_REGISTERED_MESSAGE_ENTRY && lpEntry->pnMessage)
            entryMsg = *lpEntry->pnMessage;
        if (entryMsg != nMsg)
            continue;
        if (lpEntry->nCode != nCode)
            continue;
        if (nID < lpEntry->nID || nID > lpEntry->nLastID)
            continue;
        return lpEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands and control notifications come as the plain code; notifications of WM_NOTIFY
    // carry the message in the high word.
    UINT nMsg = WM_COMMAND;
    UINT code = UINT(nCode);
    // The update code is compared whole, before the split below, so it is not taken for a packed
    // notification.
    const bool isUpdate = code == CN_UPDATE_COMMAND_UI;
    if (!isUpdate) {
        if (HIWORD(UINT(nCode)) != 0)
            nMsg = HIWORD(UINT(nCode));
        code = LOWORD(UINT(nCode));
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != nMsg)
                continue;
            if (isUpdate) {
                if (e->nCode != CN_UPDATE_COMMAND_UI)
                    continue;
            } else {
                // Codes are compared as 16-bit values (negative notification codes included);
                // update entries never answer a notification.
                if (e->nCode == CN_UPDATE_COMMAND_UI || LOWORD(e->nCode) != code)
                    continue;
            }
            if (nID < e->nID || nID > e->nLastID)
                continue;
            // A query stops here without running the handler, so pExtra may be null for it.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            AFX_MSGCALL call{nMsg, 0, 0, nID, code, pExtra, 0};
            if (nMsg == WM_NOTIFY) {
                auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
                call.pExtra = notify ? notify->pNMHDR : nullptr;
                call.lResult = notify && notify->pResult ? *notify->pResult : 0;
                BOOL r = e->pfn(this, call);
                if (notify && notify->pResult)
                    *notify->pResult = call.lResult;
                return r;
            }
            if (isUpdate) {
                auto* ui = static_cast<CCmdUI*>(pExtra);
                // Cleared before the call so that only a ContinueRouting during this handler turns
                // the result into FALSE.
                ui->m_bContinueRouting = FALSE;
                e->pfn(this, call);
                return !ui->m_bContinueRouting;
            }
            return e->pfn(this, call);
        }
    }
    return FALSE;
}

// The wait cursor is counted so that nested long operations keep it until the outermost ends.
namespace {
int g_waitCount = 0;
}

void CCmdTarget::BeginWaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++g_waitCount;
}

void CCmdTarget::EndWaitCursor()
{
    if (g_waitCount <= 0)
        return;
    --g_waitCount;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    if (g_waitCount > 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Replacing the top override cursor, not adding one, keeps Qt's cursor stack level with
        // the count.
        QGuiApplication::restoreOverrideCursor();
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

UINT RegisterWindowMessage(LPCTSTR lpszName)
{
    static std::map<std::string, UINT> names;
    static UINT next = WM_REGISTERED_FIRST;
    if (!lpszName || !*lpszName)
        return 0;
    auto it = names.find(lpszName);
    if (it != names.end())
        return it->second;
    // Numbers end at 0xFFFF; after that new names get 0, while known names still get theirs.
    if (next > 0xFFFF)
        return 0;
    names.emplace(lpszName, next);
    return next++;
}
