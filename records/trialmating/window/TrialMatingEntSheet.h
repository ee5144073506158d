// The window a trial mating is entered and changed in: a General page with the parents, then
// the Notes, User Fields and Admin pages.
#pragma once

#include "resources/trialmating/ids/TrialMatingDialogs.h"

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/pages/EntStandardPages.h"

// The flag word an opener passes to the window: the parents it fixes.
enum ETrialMatingWindowFlag : DWORD {
    tmwf_father_fixed = 0x1,
    tmwf_mother_fixed = 0x2,
};

void RegisterTrialMatingEntDlgs();

class CTrialMatingEntGeneralPage : public CPvDocEntPage {
public:
    explicit CTrialMatingEntGeneralPage(CEnt* pEnt);
    BOOL OnInitDialog() override;

    CRefCtrls m_father;
    CRefCtrls m_mother;
    DWORD m_dwLockFlags = 0;  // ETrialMatingWindowFlag
};

class CTrialMatingEntSheet : public CPvDocEntSheet {
public:
    CTrialMatingEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);

    CTrialMatingEntGeneralPage m_general;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    CEntAdminPage m_admin;
};
