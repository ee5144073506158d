// What the record windows of the care kinds (appointments, vaccination records, vet records)
// share: the binding of their links to an animal, a contact or a vet, a link the opener fixed,
// the usual vet that follows a chosen animal, and the sheet of a kind's General page with the
// shared Notes, User Fields and Admin pages.
#pragma once

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/pages/EntStandardPages.h"

// A link chosen from its register's unique-name list; pszPreferred names the list offered first
// (null: none). The show records' links are bound so too.
CEntBindingOptions CareLinkBinding(CRefCtrls* pGroup, LPCTSTR pszPreferred, LPCTSTR pszTip);

// A link the opener fixed: its control and its buttons are disabled.
void LockCareLink(CWnd& page, CRefCtrls& group, int nIDC);

// A page's answer to WM_REF_CHANGED: an animal chosen in the control nAnimalIDC while the vet
// link is empty sets the animal's usual vet there, when it has one.
void TakeUsualVet(CEnt* pEnt, CRefCtrls& vet, int nAnimalIDC, WPARAM wParam, LPARAM lParam);

// Today in the record's date field while it is empty.
void SetEmptyDateToToday(CEnt* pEnt, EField dateField);

// The sheet of a care kind: its General page, then the Notes, User Fields and Admin pages. A new
// record's empty date (dateField) is today.
template <class TGeneralPage> class CCareEntSheet : public CPvDocEntSheet {
public:
    CCareEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent, EField dateField)
        : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_general(pEnt), m_notes(pEnt), m_userFields(pEnt),
          m_admin(pEnt), m_dateField(dateField)
    {
        AddPage(&m_general);
        AddPage(&m_notes);
        AddPage(&m_userFields);
        AddPage(&m_admin);
    }

    BOOL OnInitDialog() override
    {
        if (IsNew())
            SetEmptyDateToToday(GetEnt(), m_dateField);
        return CPvDocEntSheet::OnInitDialog();
    }

    TGeneralPage m_general;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    CEntAdminPage m_admin;

private:
    EField m_dateField;
};
