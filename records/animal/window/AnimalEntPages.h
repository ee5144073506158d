// The further pages of the animal's sheet: Breed (with the standard breed list and the check
// against the breed data file on saving), Health, More (registrations, flags, show figures),
// Pictures (four picture files) and Transfer (purchase and sale). Each lists its fields as one
// binding table in its constructor (CEntDlgOrPageMixin::BindFields).
#pragma once

#include "resources/animal/ids/AnimalDialogs.h"

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/BrowseFile.h"
#include "ui/DateButton.h"
#include "ui/ImageWnd.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"
#include "ui/popups/CurrencyButton.h"

#include "breeding/window/LookupPageSupport.h"
#include "breeding/window/LookupSelectButton.h"

class CBreedDoc;

// The program's country names for the country boxes, the user's own country first.
void GetCountryNames(CStringArray& names);

// A breed select button that raises its owner's exchange counter while it copies a breed in,
// so that the owner's change reactions stay quiet (the Breed page's and the compact dialog's).
class CQuietBreedSelectButton : public CLookupDocSelectButton {
public:
    void ApplySelectedEnt(CWnd* pPopup, int nEntry) override;
    int* m_pCounter = nullptr;
};
using CAnimalEntBreedPageBreedSelectButton = CQuietBreedSelectButton;

// Selects in the choice the first registering body of the document whose name the registration
// number box holds (letter case ignored), when "AutoDetectRegistry" is on.
void SelectRegisteringBodyFromRegNo(CWnd& dlg, CRegDoc* pDoc, int nRegNoIDC, CMyComboBox& bodies);

// Its binding table: temperament, faults and the non-standard flag, then the breed database's
// linked fields of the main page.
class CAnimalEntBreedPage : public CPvDocEntPage {
public:
    enum { LINKED_ROWS = 20 };
    explicit CAnimalEntBreedPage(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;

    void OnConfigureBreeds();
    void OnCustomiseBreeds();

    CAnimalEntBreedPageBreedSelectButton m_breedSelect;
    CMyEdit m_temperament;
    CMyEdit m_faults;
    CMyComboBox m_combos[LINKED_ROWS];  // by linked-field row
    int m_nExchanging = 1;

protected:
    BOOL IsMale() const;
    DECLARE_MESSAGE_MAP()
};

// The check of the animal's breed fields against the breed data file when the Breed page is
// saved; FALSE when the save must stop (Cancel, or a breed entry that cannot be added).
BOOL ReconcileWithBreedDataFile(CEnt& animal, BOOL bCheckLists, BOOL bCheckEntry, CWnd* pParent);

class CAnimalEntHealthPage : public CPvDocEntPage {
public:
    explicit CAnimalEntHealthPage(CEnt* pEnt);

    CDateButton m_calendar;
    CRefCtrls m_vet;
    CMyEdit m_notes;
};

class CAnimalEntMorePage : public CPvDocEntPage {
public:
    explicit CAnimalEntMorePage(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnRegNoChange();
    void OnRegNoAltChange();
    void OnRegisteringBodies();

    CDateButton m_calendars[2];
    CMyComboBox m_bodies[2];
    CMyComboBox m_countries[2];
    CMyEdit m_wins;
    // Raised from construction to the end of the initialisation and during every exchange: a
    // registration number put in meanwhile selects no body.
    int m_nExchanging = 1;

protected:
    void SelectBody(int nGroup);
    DECLARE_MESSAGE_MAP()
};

class CAnimalEntPicturesPage : public CPvDocEntPage {
public:
    explicit CAnimalEntPicturesPage(CEnt* pEnt);
    // The previews over their frames, then the table.
    BOOL OnInitDialog() override;

    CBrowseFileButton m_browse[4];
    CMyEditWithImagePreview m_edits[4];
    CImageWnd* m_pictures[4] = {};
};

class CAnimalEntTransferPage : public CPvDocEntPage {
public:
    explicit CAnimalEntTransferPage(CEnt* pEnt);
    BOOL OnInitDialog() override;

    CRefCtrls m_boughtFrom;
    CRefCtrls m_soldTo;
    CDateButton m_calendars[2];
    CCurrencyButton m_calculators[2];
    CMyComboBox m_countries[2];
};
