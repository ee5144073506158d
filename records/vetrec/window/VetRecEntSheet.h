// The window a vet visit is entered in: the General page (animal, vet, date of the visit, fee,
// summary) and the shared Notes, User Fields and Admin pages; and the kind's record commands
// and menus.
#pragma once

#include "resources/vetrec/ids/VetRecDialogs.h"

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/CmdTable.h"
#include "ui/DateButton.h"
#include "ui/popups/CurrencyButton.h"

#include "records/appt/window/CarePages.h"

#include <memory>

class CEntMenuBuilder;

void RegisterVetRecEntDlgs();
CCmdTables<CEnt> GetVetRecEntCmds();
std::unique_ptr<CEntMenuBuilder> NewVetRecMenuBuilder();

class CVetRecEntGeneralPage : public CPvDocEntPage {
public:
    explicit CVetRecEntGeneralPage(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A chosen animal's usual vet fills an empty vet link.
    LRESULT OnRefChanged(WPARAM wParam, LPARAM lParam);

    CRefCtrls m_animal;
    CRefCtrls m_vet;
    CDateButton m_calendar;
    CCurrencyButton m_calculator;
    BOOL m_bEmptySummaryAccepted = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};

// A new record's empty date of the visit is today.
class CVetRecEntSheet : public CCareEntSheet<CVetRecEntGeneralPage> {
public:
    CVetRecEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);
};
