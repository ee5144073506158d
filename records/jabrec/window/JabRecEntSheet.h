// The window a vaccination record is entered in: the General page (animal, vet, date and eight
// rows of type, brand and batch numbers, each with its Clear button, and the list of
// vaccination types) and the shared Notes, User Fields and Admin pages; and the kind's record
// commands and menus.
#pragma once

#include "resources/jabrec/ids/JabRecDialogs.h"

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"
#include "ui/DateButton.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"

#include "records/appt/window/CarePages.h"
#include "records/jabrec/JabRecEnt.h"

#include <functional>
#include <memory>

class CEntMenuBuilder;
class CRegDoc;

void RegisterJabRecEntDlgs();
CCmdTables<CEnt> GetJabRecEntCmds();
std::unique_ptr<CEntMenuBuilder> NewJabRecMenuBuilder();

class CJabRecEntGeneralPage : public CPvDocEntPage {
public:
    explicit CJabRecEntGeneralPage(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The row's Clear button is usable while the row holds something.
    void UpdateClearButtons();
    // The row emptied: no type chosen, no brand, no batch numbers; the focus on its type.
    void ClearRow(int nRow);
    BOOL IsRowEmpty(int nRow);
    // Opens the list of vaccination types with row 1's type chosen; after OK the eight lists
    // are filled again, each keeping its choice while the name exists.
    void OnVaccinationTypes();
    LRESULT OnRefChanged(WPARAM wParam, LPARAM lParam);
    void OnClear(UINT nID);
    void OnRowChange(UINT nID);

    // The names of the database's vaccination types, and the window that edits them (given the
    // name to show chosen; TRUE after OK). Installed by the accounts' configuration lists; until
    // then the lists offer the types the record holds, and the button says the list is not there.
    using TypeNames = std::function<void(CRegDoc* pDoc, CStringArray& names)>;
    using TypesWindow = std::function<BOOL(CRegDoc* pDoc, const CString& chosen)>;
    static TypeNames& VaccinationTypeNames();
    static TypesWindow& VaccinationTypesWindow();

    CRefCtrls m_animal;
    CRefCtrls m_vet;
    CDateButton m_calendar;
    CMyEdit m_brands[JABREC_SLOTS];
    CMyComboBox m_types[JABREC_SLOTS];

protected:
    void FillTypeNames(int nRow, CStringArray& names);
    DECLARE_MESSAGE_MAP()
};

// A new record's empty date is today.
class CJabRecEntSheet : public CCareEntSheet<CJabRecEntGeneralPage> {
public:
    CJabRecEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);
};
