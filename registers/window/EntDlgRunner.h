// Which dialog or sheet shows a record of each kind. A record kind's window share registers a
// factory for its schema at start-up; the register's record commands, the link groups' details
// and new buttons and the record commands of the record view all reach the kind's dialog
// through it.
#pragma once

#include "platform/base/String.h"
#include "platform/window/Wnd.h"

#include <functional>
#include <memory>

class CEnt;
class CEntConfig;
class CEntDlgOrPageMixin;

// A record kind's dialog or sheet, made for one record and run once.
class CEntDlgRunner {
public:
    virtual ~CEntDlgRunner() = default;
    // Shows the dialog modally: IDOK or not.
    virtual INT_PTR Run() = 0;
    // The dialog's record mixin (whose changed flag tells whether OK changed the record).
    virtual CEntDlgOrPageMixin& GetMixin() = 0;
};

// Runs a dialog or sheet the runner owns.
template <class TDialog> class CEntDlgRunnerOf : public CEntDlgRunner {
public:
    explicit CEntDlgRunnerOf(std::unique_ptr<TDialog> pDialog) : m_pDialog(std::move(pDialog)) {}
    INT_PTR Run() override { return m_pDialog->DoModal(); }
    CEntDlgOrPageMixin& GetMixin() override { return *m_pDialog; }
    TDialog& GetDialog() { return *m_pDialog; }

private:
    std::unique_ptr<TDialog> m_pDialog;
};

// What a record's dialog is made with.
struct CEntDlgRequest {
    CEnt* pEnt = nullptr;
    BOOL bNew = FALSE;
    DWORD dwFlags = 0;
    CString strCaption;
    LPARAM lParam = 0;
    BOOL bReadOnly = FALSE;
    CWnd* pParent = nullptr;
};

using EntDlgFactory = std::function<std::unique_ptr<CEntDlgRunner>(const CEntDlgRequest& request)>;

// The factory of the record kind with that schema (an empty one takes it away).
void RegisterEntDlgFactory(const CEntConfig* pConfig, EntDlgFactory factory);
// Whether the record kind with that schema has a dialog.
BOOL HasEntDlgFactory(const CEntConfig* pConfig);
// The record kind's dialog for the record; null when the kind has none.
std::unique_ptr<CEntDlgRunner> CreateEntDlg(const CEntDlgRequest& request);

// Makes the registers show records through their kinds' dialogs (CReg::SheetRunner). Called
// once at start-up.
void InstallEntDlgRunner();
