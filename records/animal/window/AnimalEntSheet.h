// The window a breeder enters an animal in, in three layouts chosen by the opener's window
// flags: the full sheet (General page first), the simplified sheet (the common fields on one
// page) and the compact dialog. The pages share what the name, breeder, owner, registration
// and checks on OK do through CAnimalEntryLogic.
//
// Map: window flags and the factory (RegisterAnimalEntDlgs) · CAnimalEntryLogic · the General
// page · the simplified page · the compact dialog · the sheet. Each page and the dialog list their
// fields as one binding table in their constructor (CEntDlgOrPageMixin::BindFields).
#pragma once

#include "resources/animal/ids/AnimalDialogs.h"

#include "registers/window/EntDlg.h"
#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/BrowseFile.h"
#include "ui/DateButton.h"
#include "ui/ImageWnd.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"
#include "ui/pages/EntStandardPages.h"

#include "breeding/window/LookupSelectButton.h"
#include "records/animal/window/AnimalAncestorsPage.h"
#include "records/animal/window/AnimalEntPages.h"
#include "records/animal/window/AnimalGeneticsPage.h"

#include <functional>
#include <initializer_list>
#include <utility>

class CAnimalEnt;

// The flag word an opener passes to the animal's record window.
enum EAnimalWindowFlag : DWORD {
    awf_no_ancestors = 0x1,  // no Ancestors page and nothing written back after OK
    awf_sex_fixed = 0x2,
    awf_male_icon = 0x4,
    awf_female_icon = 0x8,
    awf_no_owner = 0x10,
    awf_no_breeder = 0x20,
    awf_no_birth_date = 0x40,
    awf_no_auto_breeder = 0x80,
    awf_no_auto_owner = 0x100,
    awf_full_sheet = 0x1000000,
    awf_simplified_sheet = 0x2000000,
    awf_compact_dialog = 0x4000000,
};
constexpr UINT IDI_ANIMAL_FEMALE = 1552;
constexpr UINT IDI_ANIMAL_MALE = 1554;

// Makes the animal's window the record dialog of the animal kind (its CreateSheet). A call
// without a layout flag takes the simplified sheet while "UseSimplifiedAnimalEntSheet" is on.
void RegisterAnimalEntDlgs();
// The window flags of a parent's new record made from a link: its sex fixed to the link's.
DWORD ParentLinkDialogFlags(BOOL bFather);
// The binding of a father's or a mother's link (of an animal, a mating, a trial mating): chosen
// among the males or the females, a new parent made of that sex.
CEntBindingOptions ParentLinkBinding(CRefCtrls* pGroup, BOOL bFather);
// A parent the opener fixed stays as it is: its link's buttons are disabled.
void FixParentLinks(CRefCtrls& father, CRefCtrls& mother, bool bFatherFixed, bool bMotherFixed);
// The layout flag the window will use for these flags.
DWORD ChooseAnimalWindowLayout(DWORD dwFlags);

// What the General page, the simplified page and the compact dialog do alike. The owner sets
// the pointers in its OnInitDialog; the counter quiets the reactions to the name and the
// registration number while the owner loads or stores values (raised for the scope of each
// exchange, so that a refused OK lowers it again).
class CAnimalEntryLogic {
public:
    CAnimalEntryLogic(CWnd* pDlg, CEntDlgOrPageMixin* pMixin) : m_pDlg(pDlg), m_pMixin(pMixin) {}

    // Breeder from a cattery prefix, owner from an affix; forced from the "Set From
    // Prefix/Affix" button (replacing choices made by hand and ignoring the no-auto flags).
    void DetectBreederOwnerFromName(BOOL bForce);
    // A breeder chosen while the name box is empty puts the breeder's first cattery name and a
    // blank there.
    void PrefillNameFromBreeder(int nBreeder);
    // Selects the registering body named in the registration number box.
    void SelectRegisteringBodyFromRegNo(int nRegNoIDC, CMyComboBox& bodies);
    // The name box gets "NextAutoName", which advances.
    void AutoName();
    BOOL IsAutoNameEnabled() const;
    // On saving: the sex question and the generation-gap questions; FALSE fails the exchange.
    BOOL ConfirmSexNotSet(CDataExchange* pDX);
    BOOL ConfirmGenerationGaps(CDataExchange* pDX);
    // Enables the sex group, breeder and owner links and the date by the window flags, and the
    // name and Auto button in the name-key mode.
    void ApplyWindowFlags(CRefCtrls* const* breeders, int nBreeders, CRefCtrls* const* owners, int nOwners,
                          BOOL bHasAutoButton);

    CWnd* m_pDlg;
    CEntDlgOrPageMixin* m_pMixin;
    DWORD m_dwFlags = 0;
    CRefCtrls* m_pBreeder = nullptr;
    CRefCtrls* m_pOwner = nullptr;
    int m_nExchanging = 0;
    // What the user accepted already in this window.
    BOOL m_bSexConfirmed = FALSE;
    CString m_strConfirmedGaps;
};

// Names and choices of one of the database's lists of named objects (title highlight styles,
// registering bodies): the fixed names, then the others in name order.
void GetConfigObjectNames(CRegDoc* pDoc, int nList, CStringArray& names);
// Tips on the window's buttons (terms expanded), through its tooltip control.
void AddButtonTips(CWnd* pDlg, std::initializer_list<std::pair<int, const char*>> tips);
// A picture window in place of the frame control (hidden); it deletes itself with the dialog.
CImageWnd* CreatePictureOverFrame(CWnd* pDlg, int nFrameIDC);
// Runs the list window of one of the document's named-object lists (-1: none) with the box's
// choice; FALSE, after saying so, when the list cannot be edited here. Afterwards names holds
// the first entry ("Default" or empty) and the list's names, chosen the name the window chose.
BOOL EditConfigObjectList(CRegDoc* pDoc, int nList, CMyComboBox& box, LPCTSTR pszFirst, LPCTSTR pszWhat,
                          CStringArray& names, CString& chosen);
// The registering bodies' list of the document; -1 when it has none.
int FindRegisteringBodyList(CRegDoc* pDoc);

// ---- Options of the animal pages' binding rows -------------------------------------------------
// A title highlight style box ("Default" standing for none) and a registering body box (an empty
// first entry), their entries read from the page's record's document when the box is loaded.
CEntBindingOptions TitleStyleBox(const CEntDlgOrPageMixin& page, CMyComboBox* pBox);
CEntBindingOptions RegisteringBodyBox(const CEntDlgOrPageMixin& page, CMyComboBox* pBox);
// A link to a contact chosen from the contacts by unique name, the index of a subset preferred
// (none: null), the buttons' tips ending in the text.
CEntBindingOptions ContactLink(CRefCtrls* pGroup, LPCTSTR pszPreferredIndex, LPCTSTR pszTip);
// A picture file with its browse button, its edit and the preview window the page makes.
CEntBindingOptions PictureFile(CBrowseFileButton* pBrowse, CMyEditWithImagePreview* pEdit, CImageWnd* const* ppPreview);

class CAnimalEntBasePage : public CPvDocEntPage {
public:
    using CPvDocEntPage::CPvDocEntPage;
    CAnimalEnt& GetAnimal() const;
};

class CAnimalEntGeneralPage_Pv : public CAnimalEntBasePage {
public:
    explicit CAnimalEntGeneralPage_Pv(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;

    void OnNameChange();
    void OnAdditionalTitlesChange();
    void OnAutoName();
    void OnSetFromPrefix();
    void OnTitleStyles();
    void OnShortTitles();
    LRESULT OnRefChanged(WPARAM wParam, LPARAM lParam);

    CAnimalEntryLogic m_logic;
    CMyEdit m_name;
    CMyEdit m_moreTitles;
    CDateButton m_calendar;
    CRefCtrls m_breeders[3];
    CRefCtrls m_owners[3];
    CMyComboBox m_titleStyle;
    CMyComboBox m_moreTitlesStyle;
    CLookupDocSelectButton m_titleSelect;
    CLookupDocSelectButton m_addTitle;
    BOOL m_bInitialised = FALSE;

protected:
    void RegisterAddTitleField();
    DECLARE_MESSAGE_MAP()
};

class CAnimalEntSimplifiedPage_Pv : public CAnimalEntBasePage {
public:
    explicit CAnimalEntSimplifiedPage_Pv(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnNameChange();
    void OnRegNoChange();
    void OnAutoName();
    void OnSetFromPrefix();
    void OnTitleStyles();
    void OnRegisteringBodies();
    void OnWantMoreFields();
    LRESULT OnRefChanged(WPARAM wParam, LPARAM lParam);

    CAnimalEntryLogic m_logic;
    CMyEdit m_name;
    CMyEdit m_wins;
    CDateButton m_calendar;
    CRefCtrls m_breeder;
    CRefCtrls m_owner;
    CMyComboBox m_titleStyle;
    CMyComboBox m_regBody;
    CLookupDocSelectButton m_titleSelect;
    CBrowseFileButton m_browse;
    CMyEditWithImagePreview m_pictureEdit;
    CImageWnd* m_pPicture = nullptr;  // over the frame; deletes itself

protected:
    DECLARE_MESSAGE_MAP()
};

using CAnimalEntCompactDlg_PvBreedSelectButton = CQuietBreedSelectButton;

class CAnimalEntCompactDlg_Pv : public CEntDlg {
public:
    CAnimalEntCompactDlg_Pv(CEnt* pEnt, BOOL bNew, DWORD dwFlags, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The breed and title buttons' tips, then the framework's.
    CString GetToolTipText(UINT nID) override;

    void OnNameChange();
    void OnRegNoChange();
    LRESULT OnRefChanged(WPARAM wParam, LPARAM lParam);

    CAnimalEntryLogic m_logic;
    CMyEdit m_name;
    CDateButton m_calendar;
    CRefCtrls m_breeder;
    CRefCtrls m_owner;
    CAnimalRefCtrls m_father;
    CAnimalRefCtrls m_mother;
    CMyComboBox m_regBody;
    CLookupDocSelectButton m_titleSelect;
    CAnimalEntCompactDlg_PvBreedSelectButton m_breedSelect;
    BOOL m_bInitialised = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};

class CAnimalEntSheet : public CPvDocEntSheet {
public:
    CAnimalEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);
    // The framework's run, then after OK the name key (name-key mode, new records) and the
    // ancestors written back, unless window flag 0x1.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // OK: the active page is stored, then (once per window, with the preference on and a gene
    // configuration loaded) the genotype is checked against the fields and the parents.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // FALSE when the user chose not to continue after the genotype findings.
    BOOL VerifyGenetics();

    BOOL m_bGeneticsVerified = FALSE;
    CAnimalEntSimplifiedPage_Pv m_simplified;
    CAnimalEntGeneralPage_Pv m_general;
    CAnimalEntMorePage m_more;
    CAnimalEntAncestorsPage m_ancestors;
    CAnimalEntBreedPage m_breed;
    CAnimalEntHealthPage m_health;
    CAnimalEntTransferPage m_transfer;
    CAnimalEntPicturesPage m_pictures;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    CEntAdminPage m_admin;
    CAnimalEntGeneticsPage m_genetics;
};

// After OK of a new animal in the name-key mode: the name becomes its key; FALSE (after the
// message) when no GUID can be made.
BOOL ApplyAnimalNameKey(CEnt& ent);
// A new animal without a full breed takes the default breed's fields.
void ApplyDefaultBreed(CEnt& ent);
