// Map of this file:
//   ExchangePreferences and the page base
//   the Default Logo, Date, Currency and User Interface pages
//   the sheet
// The Misc and Inbreeding pages are in PrefMiscPages.cpp, the population page in
// PrefPopulationPage.cpp.
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/window/Controls.h"

#include "resources/app/ids/Preferences.h"

#include "foundation/ColourText.h"
#include "foundation/DateFormats.h"
#include "foundation/FileKinds.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "ui/BrowseFile.h"
#include "ui/DateDlg.h"
#include "ui/GetTextDlg.h"
#include "ui/ImageWnd.h"
#include "ui/MyDDX.h"
#include "ui/controls/ColourButton.h"

#include "app/prefs/PrefControls.h"
#include "app/prefs/PrefSheet.h"
#include "app/startup/AppGlobals.h"

#include <memory>

// ==== ExchangePreferences and the page base ========================================================

BOOL ExchangePreferences(CPropertyPage* pPage, BOOL bLoad)
{
    // A page that is not a CPrefPage has no m_values to exchange, so the cast gives null and the
    // routine returns FALSE without touching anything.
    auto* page = dynamic_cast<CPrefPage*>(pPage);
    if (!page)
        return FALSE;
    // The classes tested below all derive directly from CPrefPage, so at most one test matches and
    // their order does not matter. A CPrefPage of another class keeps prefNoPage. A new page needs
    // its own branch here as well as an entry in the sheet.
    EPrefGroup group = prefNoPage;
    if (page->IsKindOf(RUNTIME_CLASS(CPrefSettingsMiscPage)))
        group = prefMiscPage;
    else if (page->IsKindOf(RUNTIME_CLASS(CPrefSettingsInbreedingPage)))
        group = prefInbreedingPage;
    else if (page->IsKindOf(RUNTIME_CLASS(CPrefSettingsExtendedEdnPage)))
        group = prefPopulationPage;
    else if (page->IsKindOf(RUNTIME_CLASS(CPrefSettingsLogoPage)))
        group = prefLogoPage;
    else if (page->IsKindOf(RUNTIME_CLASS(CPrefSettingsDatePage)))
        group = prefDatePage;
    else if (page->IsKindOf(RUNTIME_CLASS(CPrefSettingsCurrencyPage)))
        group = prefCurrencyPage;
    else if (page->IsKindOf(RUNTIME_CLASS(CPrefSettingsUIPage)))
        group = prefUserInterfacePage;
    return ExchangePreferenceGroup(group, page->m_values, bLoad);
}

// Supplies the run-time class data behind IsKindOf. ExchangePreferences tells the pages apart by
// it, so each page class needs its own pair of DECLARE_DYNAMIC and IMPLEMENT_DYNAMIC.
IMPLEMENT_DYNAMIC(CPrefPage, CSettingsPage)

CPrefPage::CPrefPage(UINT nIDTemplate) : CSettingsPage(nIDTemplate, ExchangePreferences) {}

// Filling the controls can send the same notifications as the user's typing, for instance
// EN_CHANGE when the logo path is set. The flag is up for the whole base call so that handlers
// which test it return at once.
BOOL CPrefPage::OnInitDialog()
{
    m_bInitialising = TRUE;
    BOOL r = CSettingsPage::OnInitDialog();
    m_bInitialising = FALSE;
    // Runs last because the overrides read the state of the check boxes and lists, which is right
    // only once the values have been loaded into the controls.
    ApplyEnabling();
    return r;
}

// ==== Default Logo =================================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsLogoPage, CPrefPage)

BEGIN_MESSAGE_MAP(CPrefSettingsLogoPage, CPrefPage)
    ON_BN_CLICKED(IDC_LOGO_USE_TEXT, &CPrefSettingsLogoPage::OnCheckClicked)
    ON_BN_CLICKED(IDC_LOGO_USE_PATH, &CPrefSettingsLogoPage::OnCheckClicked)
    ON_BN_CLICKED(IDC_LOGO_BROWSE, &CPrefSettingsLogoPage::OnBrowse)
    ON_EN_CHANGE(IDC_LOGO_PATH, &CPrefSettingsLogoPage::OnPathChanged)
END_MESSAGE_MAP()

namespace {

// The text edit of the logo: a double-click opens the text in a larger window.
class CLogoTextEdit : public CWnd {
public:
    explicit CLogoTextEdit(CPrefSettingsLogoPage* pPage) : m_pPage(pPage) {}
    // The base handler is not called, so the edit's usual selection of a word on a double-click
    // does not take place.
    void OnLButtonDblClk(UINT, CPoint) { m_pPage->EditTextInLargeWindow(); }

private:
    // Not owned. The page owns this object through m_pTextEdit, so the pointer stays good for as
    // long as the object exists.
    CPrefSettingsLogoPage* m_pPage;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogoTextEdit, CWnd)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

}  // namespace

CPrefSettingsLogoPage::CPrefSettingsLogoPage() : CPrefPage(IDD_PREF_LOGO) {}

// Defined here and not in the header because the unique_ptr to CBrowseFileButton needs the
// complete class to delete it, and the header only declares its name.
CPrefSettingsLogoPage::~CPrefSettingsLogoPage() = default;

void CPrefSettingsLogoPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefPage::DoDataExchange(pDX);
    // m_pImage doubles as the "already built" mark: the first load finds it null and creates the
    // extra controls, later loads skip the block, and a save never enters it.
    if (!pDX->m_bSaveAndValidate && !m_pImage) {
        // The picture's preview and the text edit's double-click, made once.
        CRect r;
        CWnd* placeholder = GetDlgItem(IDC_LOGO_IMAGE);
        // The placeholder from the dialog template only marks the place. Its rectangle has to be
        // read before it is destroyed, and turned from screen to client coordinates because the
        // new window is a child of the page.
        placeholder->GetWindowRect(&r);
        ScreenToClient(&r);
        placeholder->DestroyWindow();
        // A plain new without a matching delete: with m_bDeleteOnDestroy set, the object goes when
        // its window does. Do not hold it in a smart pointer, or it would be deleted twice.
        m_pImage = new CImageWnd;
        m_pImage->m_bDeleteOnDestroy = TRUE;
        // Takes over the placeholder's control ID, so GetDlgItem(IDC_LOGO_IMAGE) in ApplyEnabling
        // finds the preview.
        m_pImage->CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, r, this,
                           IDC_LOGO_IMAGE);
        // The member is a unique_ptr to CWnd because CLogoTextEdit is known only in this source
        // file. CWnd's virtual destructor makes deletion through the base correct.
        auto edit = std::make_unique<CLogoTextEdit>(this);
        edit->SubclassDlgItem(IDC_LOGO_TEXT, this);
        m_pTextEdit = std::move(edit);
        auto browse = std::make_unique<CBrowseFileButton>();
        browse->m_strHint = "This is the picture that will be used as the default logo in documents such as pedigrees.";
        browse->m_strTitle = "Default Logo Picture";
        browse->m_fileKinds.Add(FILEKIND_PICTURES);
        // Read from the program's current preferences and not from this page's m_values. When no
        // default folder is set, browsing starts in the folder GetPicturesFolder returns.
        const CString folder = Prefs().m_strDefaultPictureFolder;
        browse->m_strInitialFolder = folder.IsEmpty() ? GetPicturesFolder() : folder;
        // The button is not in the dialog template. It gets IDC_LOGO_BROWSE here, the ID by which
        // the message map routes its click to OnBrowse.
        browse->CreateAfter(GetDlgItem(IDC_LOGO_PATH), IDC_LOGO_BROWSE);
        m_pBrowse = std::move(browse);
    }
    DDX_Check(pDX, IDC_LOGO_USE_TEXT, m_values.m_nDefaultLogoIsText);
    DDX_Text(pDX, IDC_LOGO_TEXT, m_values.m_strDefaultLogoText);
    // Follows the DDX_Text of the same field, as MFC's DDV routines require: a failure then puts
    // the focus back on that edit.
    DDV_MaxChars(pDX, m_values.m_strDefaultLogoText, 32767);
    DDX_Check(pDX, IDC_LOGO_USE_PATH, m_values.m_nDefaultLogoIsPath);
    DDX_Text(pDX, IDC_LOGO_PATH, m_values.m_strDefaultLogoPath);
    // Relies on the DDX_Check above having already stored the new state of the box. With the box
    // clear, whatever is in the path edit is stored without being checked as a picture file.
    if (pDX->m_bSaveAndValidate && m_values.m_nDefaultLogoIsPath)
        DDV_FileNameFmt(pDX, IDC_LOGO_PATH, m_values.m_strDefaultLogoPath, FILEKIND_PICTURES, DDVFN_REQUIRED,
                        "default logo picture");
    // OnPathChanged is held off during initialisation, so this call shows the first picture. It
    // must follow the DDX_Text of the path, because ShowPicture reads the edit and not m_values.
    if (!pDX->m_bSaveAndValidate)
        ShowPicture();
}

// The two check boxes are independent: either, both or neither may be ticked, and each governs
// only its own controls. The browse button and the preview are made at run time, hence the null
// tests.
void CPrefSettingsLogoPage::ApplyEnabling()
{
    const BOOL bPath = IsDlgButtonChecked(IDC_LOGO_USE_PATH) == BST_CHECKED;
    const BOOL bText = IsDlgButtonChecked(IDC_LOGO_USE_TEXT) == BST_CHECKED;
    GetDlgItem(IDC_LOGO_PATH)->EnableWindow(bPath);
    if (CWnd* browse = GetDlgItem(IDC_LOGO_BROWSE))
        browse->EnableWindow(bPath);
    if (CWnd* image = GetDlgItem(IDC_LOGO_IMAGE))
        image->EnableWindow(bPath);
    GetDlgItem(IDC_LOGO_TEXT)->EnableWindow(bText);
}

void CPrefSettingsLogoPage::OnCheckClicked()
{
    if (!m_bInitialising)
        ApplyEnabling();
}

void CPrefSettingsLogoPage::OnBrowse()
{
    // m_pBrowse is empty until the first load has created the button.
    if (m_pBrowse)
        m_pBrowse->OnClicked();
}

void CPrefSettingsLogoPage::OnPathChanged()
{
    if (!m_bInitialising)
        ShowPicture();
}

// Works from the path as it stands in the edit, saved or not. While a path is being typed, its
// incomplete forms normally name no file, so an empty path is passed on until the name is
// complete.
void CPrefSettingsLogoPage::ShowPicture()
{
    // Covers calls before the preview has been created and calls when the object has no window.
    if (!m_pImage || !m_pImage->GetSafeHwnd())
        return;
    CString path;
    GetDlgItemText(IDC_LOGO_PATH, path);
    m_pImage->SetPicture(FileExists(path) ? path : CString());
}

// Passes the text from edit to dialog and back without touching m_values, so typing not yet saved
// is carried along. The result reaches m_values with the next saving exchange, and cancelling the
// dialog leaves the edit as it was.
void CPrefSettingsLogoPage::EditTextInLargeWindow()
{
    // The edit is enabled only while "use text" is ticked, so the larger window cannot be used to
    // change a text that is switched off.
    if (!GetDlgItem(IDC_LOGO_TEXT)->IsWindowEnabled())
        return;
    CMultilineTextEditDlg dlg("Default Logo Text", this);
    GetDlgItemText(IDC_LOGO_TEXT, dlg.m_strText);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_LOGO_TEXT, dlg.m_strText);
}

// ==== Date =========================================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsDatePage, CPrefPage)

CPrefSettingsDatePage::CPrefSettingsDatePage() : CPrefPage(IDD_PREF_DATE) {}

void CPrefSettingsDatePage::DoDataExchange(CDataExchange* pDX)
{
    CPrefPage::DoDataExchange(pDX);
    // Formats and names are two lists passed side by side, so entry n of one must belong to entry
    // n of the other. Only the output format chooses from the output lists; entry, export and
    // import share the entry lists.
    DDX_DateFormatCombo(pDX, IDC_DATE_OUTPUT, m_values.m_strOutputDateFormat, GetOutputDateFormats(),
                        GetOutputDateFormatNames());
    DDX_DateFormatCombo(pDX, IDC_DATE_ENTRY, m_values.m_strDataEntryDateFormat, GetEntryDateFormats(),
                        GetEntryDateFormatNames());
    DDX_DateFormatCombo(pDX, IDC_DATE_EXPORT, m_values.m_strExportDateFormat, GetEntryDateFormats(),
                        GetEntryDateFormatNames());
    DDX_DateFormatCombo(pDX, IDC_DATE_IMPORT, m_values.m_strImportTextDateFormat, GetEntryDateFormats(),
                        GetEntryDateFormatNames());
}

// ==== Currency =====================================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsCurrencyPage, CPrefPage)

CPrefSettingsCurrencyPage::CPrefSettingsCurrencyPage() : CPrefPage(IDD_PREF_CURRENCY) {}

void CPrefSettingsCurrencyPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefPage::DoDataExchange(pDX);
    // The symbols are taken as typed.
    DDX_Text(pDX, IDC_CUR_SYMBOL, m_values.m_strCurrencySymbol);
    DDX_Text(pDX, IDC_CUR_DECIMAL, m_values.m_strCurrencyFractionalSymbol);
    DDX_Text(pDX, IDC_CUR_GROUP, m_values.m_strCurrencyGroupSymbol);
    // Accepts 2 to 5 digits in a group. With 3, one million is grouped as 1,000,000 if the group
    // symbol is a comma.
    DDX_PrefInt(pDX, IDC_CUR_GROUP_DIGITS, m_values.m_nCurrencyGroupDigitsCount, 2, 5, IDC_CUR_GROUP_DIGITS_SPIN);
    // Built afresh on each call, since its pointers lead into this page's own m_values. Each row
    // ties a use of currency to its two lists and two values; a further use needs only another
    // row.
    const struct {
        int pos, neg;
        CString *positive, *negative;
    } pairs[] = {
        {IDC_CUR_POS_OUTPUT, IDC_CUR_NEG_OUTPUT, &m_values.m_strPositiveOutputCurrencyFormat,
         &m_values.m_strNegativeOutputCurrencyFormat},
        {IDC_CUR_POS_ENTRY, IDC_CUR_NEG_ENTRY, &m_values.m_strPositiveDataEntryCurrencyFormat,
         &m_values.m_strNegativeDataEntryCurrencyFormat},
        {IDC_CUR_POS_LIST, IDC_CUR_NEG_LIST, &m_values.m_strPositiveListCurrencyFormat,
         &m_values.m_strNegativeListCurrencyFormat},
        {IDC_CUR_POS_IMPORT, IDC_CUR_NEG_IMPORT, &m_values.m_strPositiveImportTextCurrencyFormat,
         &m_values.m_strNegativeImportTextCurrencyFormat},
        {IDC_CUR_POS_EXPORT, IDC_CUR_NEG_EXPORT, &m_values.m_strPositiveExportCurrencyFormat,
         &m_values.m_strNegativeExportCurrencyFormat},
    };
    for (const auto& p : pairs) {
        // The last argument tells the two kinds of list apart: FALSE for positive amounts, TRUE
        // for negative ones.
        DDX_CurrencyFormatCombo(pDX, p.pos, *p.positive, FALSE);
        DDX_CurrencyFormatCombo(pDX, p.neg, *p.negative, TRUE);
    }
}

// ==== User Interface ===============================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsUIPage, CPrefPage)

BEGIN_MESSAGE_MAP(CPrefSettingsUIPage, CPrefPage)
    ON_CBN_SELCHANGE(IDC_UI_FONT_MODE, &CPrefSettingsUIPage::OnFontModeChange)
    ON_BN_CLICKED(IDC_UI_ALTERNATE_CHECK, &CPrefSettingsUIPage::OnAlternateClicked)
END_MESSAGE_MAP()

namespace {

// Position of "Custom" in the font mode list of DoDataExchange, counted from 0: Automatic is 0,
// For Small Screen 3, Custom 4. Inserting or reordering entries there means changing this number
// too.
constexpr int kFontModeCustom = 4;

// The colour fields: their edit, the value, the button's hint and whether "none" (the record
// list's own colours) may be chosen.
struct CColourField {
    int edit;
    // A pointer to member, so one constant table serves any CPreferences object; DoDataExchange
    // applies it to the page's copy as v.*f.value.
    COLORREF CPreferences::*value;
    // Words between ~ signs are terms that ExpandTerms replaces when the hint is handed to the
    // button.
    const char* hint;
    bool automatic;
};
// Row i belongs to m_colourButtons[i], so the order here settles which button serves which field.
const CColourField kColourFields[] = {
    {IDC_UI_NORMAL_COLOUR, &CPreferences::m_crEntColour,
     "This is the normal text ~colour~ of the record list. Normally this would be black.", true},
    {IDC_UI_TAGGED_COLOUR, &CPreferences::m_crTaggedEntColour,
     "This is the ~colour~ with which ~taggedrecords~ are displayed in the record list. By default this is cyan.",
     false},
    {IDC_UI_APPT_COLOUR, &CPreferences::m_crNotDoneApptEntColour,
     "This is the ~colour~ with which appointments and tasks that are not yet done are shown in the record list.",
     false},
    {IDC_UI_BACKGROUND, &CPreferences::m_crEntBg, "This is the normal background ~colour~ for the record list.", true},
    {IDC_UI_ALTERNATE, &CPreferences::m_crEntBgAlternate,
     "This is the alternate background ~colour~ for the record list.", true},
    {IDC_UI_SELECTED, &CPreferences::m_crEntBgSelected,
     "This is the background ~colour~ for selected records in the record list.", true},
    {IDC_UI_PRINT_COLOUR, &CPreferences::m_crDefaultPrintTextColour,
     "This is the default ~colour~ that is to be used for text and lines etc. in printed documents such as "
     "pedigrees. Normally this would be black.",
     false},
};
// A row added or removed above without changing colourFields in the header stops the build, where
// otherwise the loop would miss a row or run past the table.
static_assert(std::size(kColourFields) == CPrefSettingsUIPage::colourFields);

}  // namespace

CPrefSettingsUIPage::CPrefSettingsUIPage() : CPrefPage(IDD_PREF_UI)
{
    // Only the C++ objects are made here. They have to exist before the first exchange, which
    // dereferences every one of them.
    for (auto& button : m_colourButtons)
        button = std::make_unique<CColourButton>();
}

// Defined here for the same reason as the logo page's destructor: CColourButton is incomplete in
// the header.
CPrefSettingsUIPage::~CPrefSettingsUIPage() = default;

void CPrefSettingsUIPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefPage::DoDataExchange(pDX);
    CPreferences& v = m_values;
    DDX_Check(pDX, IDC_UI_AMERICAN, v.m_nAmericanEnglish);
    DDX_Check(pDX, IDC_UI_OVERLAPPING, v.m_nUseOverlappingAncestorEntry);
    DDX_Check(pDX, IDC_UI_AUTOCOMPLETE, v.m_nEnableAutoCompletion);
    DDX_Check(pDX, IDC_UI_24_HOUR, v.m_nUse24HourClock);
    DDX_Check(pDX, IDC_UI_MULTILINE_HEADINGS, v.m_nMultilineColumnHeadings);
    // The boxes say "advanced" while the preferences store "simplified", so the value is turned
    // round both ways: a stored 1 shows as a clear box, and ticking the box stores 0.
    DDX_CheckInverse(pDX, IDC_UI_ADVANCED_ANIMAL, v.m_nUseSimplifiedAnimalEntSheet);
    DDX_CheckInverse(pDX, IDC_UI_ADVANCED_CONTACT, v.m_nUseSimplifiedContactEntSheet);
    DDX_CheckInverse(pDX, IDC_UI_ADVANCED_SHOW, v.m_nUseSimplifiedShowingEntSheet);
    DDX_Check(pDX, IDC_UI_MASK_FIELDS, v.m_nMaskFieldsEnabled);
    for (int i = 0; i < colourFields; ++i) {
        const CColourField& f = kColourFields[i];
        // Only fields marked automatic pass AutoColourName; the others pass null and so offer no
        // "none" choice.
        DDX_ColourButton(pDX, f.edit, *m_colourButtons[i], ExpandTerms(f.hint), f.automatic ? AutoColourName : nullptr);
        DDX_Colour(pDX, f.edit, v.*f.value);
    }
    DDX_Check(pDX, IDC_UI_ALTERNATE_CHECK, v.m_nAlternatingIndexBackgroundColours);
    DDX_ComboListValue(pDX, IDC_UI_FONT_MODE, v.m_nListFontMode, 0,
                       "Automatic,For Large Screen,For Normal Screen,For Small Screen,Custom");
    DDX_PrefInt(pDX, IDC_UI_FONT_SIZE, v.m_nListFontPtSize, 7, 50, IDC_UI_FONT_SIZE_SPIN);
    DDX_ComboListValue(pDX, IDC_UI_UNITS, v.m_nMeasurementUnits, 0, "Inches,Millimeters,Centimeters,Points");
    // Prefs() still holds the values in force, so the comparison shows what the user changed.
    // Going from mode 0 to 1 gives the message, as does size 9 to 10 with Custom kept; a new size
    // under Automatic does not, as the size counts only for Custom.
    if (pDX->m_bSaveAndValidate) {
        const CPreferences& now = Prefs();
        if (v.m_nListFontMode != now.m_nListFontMode ||
            (v.m_nListFontMode == kFontModeCustom && v.m_nListFontPtSize != now.m_nListFontPtSize))
            InfoMsg(nullptr, "You will need to restart ~AppName~ in order for the new list font size to take effect.");
    }
}

void CPrefSettingsUIPage::ApplyEnabling()
{
    // Shares the handler's code, so the size controls follow the loaded mode from the start.
    // Loading a list by SetCurSel sends no CBN_SELCHANGE, so the handler would not run by itself.
    OnFontModeChange();
    const BOOL bAlternate = IsDlgButtonChecked(IDC_UI_ALTERNATE_CHECK) == BST_CHECKED;
    GetDlgItem(IDC_UI_ALTERNATE)->EnableWindow(bAlternate);
    GetDlgItem(IDC_UI_ALTERNATE_PICK)->EnableWindow(bAlternate);
}

void CPrefSettingsUIPage::OnFontModeChange()
{
    // With nothing selected GetCurSel gives -1, which counts as not custom and disables the size
    // edit, its spin button and its label.
    const BOOL bCustom = static_cast<CComboBox*>(GetDlgItem(IDC_UI_FONT_MODE))->GetCurSel() == kFontModeCustom;
    for (int id : {IDC_UI_FONT_SIZE, IDC_UI_FONT_SIZE_SPIN, IDC_UI_FONT_SIZE_PTS})
        GetDlgItem(id)->EnableWindow(bCustom);
}

void CPrefSettingsUIPage::OnAlternateClicked()
{
    // Nothing is lost by returning here, as ApplyEnabling sets the same two controls once
    // initialisation is over.
    if (m_bInitialising)
        return;
    const BOOL bAlternate = IsDlgButtonChecked(IDC_UI_ALTERNATE_CHECK) == BST_CHECKED;
    GetDlgItem(IDC_UI_ALTERNATE)->EnableWindow(bAlternate);
    GetDlgItem(IDC_UI_ALTERNATE_PICK)->EnableWindow(bAlternate);
}

// ==== The sheet ======================================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsSheet, CSettingsSheet)

CPrefSettingsSheet::CPrefSettingsSheet(CWnd* pParent, void* pDocument, void* pAnimalReg)
    : CSettingsSheet(pDocument, "Preferences", pParent)
{
    // The order of the calls is the order of the tabs. The pages are members of the sheet, so they
    // live as long as it does and are never deleted separately.
    AddPage(&m_logo);
    AddPage(&m_date);
    AddPage(&m_currency);
    AddPage(&m_ui);
    AddPage(&m_misc);
    AddPage(&m_inbreeding);
    AddPage(&m_population);
    // Setting these after AddPage is early enough, because the page reads m_bHasDatabase only in
    // OnInitDialog, when its window is created. A null pDocument leaves the page's database
    // controls disabled.
    m_population.m_pAnimalReg = pAnimalReg;
    m_population.m_bHasDatabase = pDocument != nullptr;
}
