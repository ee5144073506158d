// The Misc page with its Rarely Changed Options dialog, and the Inbreeding page.
#include "platform/base/Folders.h"
#include "platform/window/CommonDialogs.h"

#include "resources/app/ids/Preferences.h"

#include "foundation/MsgBox.h"

#include "ui/MyDDX.h"

#include "app/prefs/PrefControls.h"
#include "app/prefs/PrefSheet.h"

// ==== Misc ===========================================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsMiscPage, CPrefPage)

BEGIN_MESSAGE_MAP(CPrefSettingsMiscPage, CPrefPage)
    ON_BN_CLICKED(IDC_MISC_RARELY, &CPrefSettingsMiscPage::OnRarelyChanged)
    ON_BN_CLICKED(IDC_MISC_PICTURE_FOLDER_BROWSE, &CPrefSettingsMiscPage::OnBrowseFolder)
END_MESSAGE_MAP()

CPrefSettingsMiscPage::CPrefSettingsMiscPage() : CPrefPage(IDD_PREF_MISC) {}

// Runs in both directions, from m_values to the controls and back. On saving, the lines are
// carried out in order and a failed check ends the exchange by an exception: with 1200 typed as
// the gestation, the ticks above it are already in m_values, while the fields below keep their
// former values.
void CPrefSettingsMiscPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefPage::DoDataExchange(pDX);
    CPreferences& v = m_values;
    DDX_Check(pDX, IDC_MISC_DETECT_REGISTRY, v.m_nAutoDetectRegistry);
    DDX_Check(pDX, IDC_MISC_BREED_ENTRIES, v.m_nUpdateBreedDatabaseDuringAnimalEntry);
    DDX_Check(pDX, IDC_MISC_BREED_LISTS, v.m_nUpdateBreedDatabaseListsDuringAnimalEntry);
    DDX_Check(pDX, IDC_MISC_VERIFY_GENETICS, v.m_nVerifyGeneticsDuringAnimalEntry);
    DDX_Check(pDX, IDC_MISC_ASSUME_BREEDER, v.m_nAssumeBreederIsOwnerWhenAutoSettingBreeder);
    DDX_Check(pDX, IDC_MISC_SIMILARITY_CHECK, v.m_nAutoSimilarityCheckOnAddOrUpdateAnimal);
    DDX_Check(pDX, IDC_MISC_VARIETY, v.m_nAutoComputeVarietyField);
    DDX_PrefInt(pDX, IDC_MISC_GESTATION, v.m_nDefaultDaysGestation, 0, 1000, IDC_MISC_GESTATION_SPIN);
    DDX_PrefInt(pDX, IDC_MISC_READY, v.m_nDefaultDaysReadyWhen, 0, 1000, IDC_MISC_READY_SPIN);
    DDX_Text(pDX, IDC_MISC_PICTURE_FOLDER, v.m_strDefaultPictureFolder);
    DDV_TextLength(pDX, IDC_MISC_COUNTRY, v.m_strDefaultCountry, 0, 32767);
    DDV_TextLength(pDX, IDC_MISC_REGISTRY, v.m_strDefaultRegistry, 0, 32767);
    // Unlike the two texts above it, this one has a lower length bound of 3 instead of 0.
    DDV_TextLength(pDX, IDC_MISC_NEXT_AUTO_NAME, v.m_strNextAutoName, 3, 32767);
}

void CPrefSettingsMiscPage::OnBrowseFolder()
{
    CString folder;
    GetDlgItemText(IDC_MISC_PICTURE_FOLDER, folder);
    // Starts from the text in the edit, not from m_values, so a path typed but not yet exchanged
    // counts.
    CFolderPickerDialog dlg(folder.IsEmpty() ? GetPicturesFolder() : folder, 0, this);
    dlg.m_ofn.lpstrTitle = "Default Picture Folder";
    // The choice goes into the edit only; m_values takes it at the next saving exchange, and
    // Cancel leaves both as they were.
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_MISC_PICTURE_FOLDER, dlg.GetPathName());
}

void CPrefSettingsMiscPage::OnRarelyChanged()
{
    // The dialog works on copies; the page keeps them only after its OK.
    CPrefSettingsMiscRarelyChangedDlg dlg(this);
    dlg.m_values = m_values;
    if (dlg.DoModal() != IDOK)
        return;
    const CPreferences& d = dlg.m_values;
    CPreferences& v = m_values;
    // This list has to match the fields in the dialog's DoDataExchange: a setting added there but
    // not here would be lost at OK without a sign.
    v.m_nUseAlternativePictureRendering = d.m_nUseAlternativePictureRendering;
    v.m_nEnableAlphaBlending = d.m_nEnableAlphaBlending;
    v.m_nBackupCount = d.m_nBackupCount;
    v.m_nLoadLastFile = d.m_nLoadLastFile;
    v.m_nDontPromptToSave = d.m_nDontPromptToSave;
    v.m_nAutoSaveMinutes = d.m_nAutoSaveMinutes;
    v.m_nCoalesceMultipleSpaces = d.m_nCoalesceMultipleSpaces;
    v.m_nMaxCacheSize = d.m_nMaxCacheSize;
    v.m_nMaintainHistoryField = d.m_nMaintainHistoryField;
    v.m_nMinGenGap = d.m_nMinGenGap;
    v.m_nMaxGenGap = d.m_nMaxGenGap;
    v.m_nTaxIsVAT = d.m_nTaxIsVAT;
    v.m_nUseAnimalNameGUIDMode = d.m_nUseAnimalNameGUIDMode;
    v.m_nDisplayAssumedGenotypes = d.m_nDisplayAssumedGenotypes;
    v.m_strDefaultMissingAs = d.m_strDefaultMissingAs;
    v.m_nSimilarityThreshold = d.m_nSimilarityThreshold;
    v.m_nUseNameSimilarityCache = d.m_nUseNameSimilarityCache;
}

IMPLEMENT_DYNAMIC(CPrefSettingsMiscRarelyChangedDlg, CMyDialog)

CPrefSettingsMiscRarelyChangedDlg::CPrefSettingsMiscRarelyChangedDlg(CWnd* pParent)
    : CMyDialog(IDD_PREF_RARELY_CHANGED, pParent)
{}

// The controls show what OnRarelyChanged put into m_values before DoModal, so that copy has to
// come first.
void CPrefSettingsMiscRarelyChangedDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    CPreferences& v = m_values;
    DDX_Check(pDX, IDC_RARE_ALT_PICTURES, v.m_nUseAlternativePictureRendering);
    DDX_Check(pDX, IDC_RARE_ALPHA, v.m_nEnableAlphaBlending);
    DDX_PrefInt(pDX, IDC_RARE_BACKUPS, v.m_nBackupCount, 1, 9, IDC_RARE_BACKUPS_SPIN);
    DDX_Check(pDX, IDC_RARE_LOAD_LAST, v.m_nLoadLastFile);
    DDX_Check(pDX, IDC_RARE_DONT_PROMPT, v.m_nDontPromptToSave);
    DDX_PrefInt(pDX, IDC_RARE_AUTOSAVE, v.m_nAutoSaveMinutes, 0, 60, IDC_RARE_AUTOSAVE_SPIN);
    DDX_Check(pDX, IDC_RARE_COALESCE, v.m_nCoalesceMultipleSpaces);
    // No up-down control is named here, but the range of 0 to 250 is still checked on saving.
    DDX_PrefInt(pDX, IDC_RARE_CACHE, v.m_nMaxCacheSize, 0, 250);
    DDX_Check(pDX, IDC_RARE_HISTORY, v.m_nMaintainHistoryField);
    DDX_PrefInt(pDX, IDC_RARE_MIN_GAP, v.m_nMinGenGap, 0, 2400, IDC_RARE_MIN_GAP_SPIN);
    DDX_PrefInt(pDX, IDC_RARE_MAX_GAP, v.m_nMaxGenGap, 0, 2400, IDC_RARE_MAX_GAP_SPIN);
    DDX_Check(pDX, IDC_RARE_VAT, v.m_nTaxIsVAT);
    DDX_Check(pDX, IDC_RARE_GUID_NAMES, v.m_nUseAnimalNameGUIDMode);
    DDX_Check(pDX, IDC_RARE_ASSUMED_GENOTYPES, v.m_nDisplayAssumedGenotypes);
    DDV_TextLength(pDX, IDC_RARE_MISSING_AS, v.m_strDefaultMissingAs, 0, 32767);
    DDX_PrefInt(pDX, IDC_RARE_SIMILARITY, v.m_nSimilarityThreshold, 5, 100);
    DDX_Check(pDX, IDC_RARE_SIMILARITY_CACHE, v.m_nUseNameSimilarityCache);
}

void CPrefSettingsMiscRarelyChangedDlg::OnOK()
{
    // UpdateData runs DoDataExchange for saving and gives FALSE when a check fails; the dialog
    // then stays open for a correction.
    if (!UpdateData(TRUE))
        return;
    // Compared with Prefs(), not with the page's copy: opening the dialog a second time and
    // pressing OK repeats the message while Prefs() still holds the former text.
    if (m_values.m_strDefaultMissingAs != Prefs().m_strDefaultMissingAs)
        InfoMsg(nullptr, "You will need to restart ~AppName~ in order for the change to the default 'Missing Ancestor' "
                         "field to take effect.");
    // Closes directly, since the standard OnOK would run the exchange a second time.
    EndDialog(IDOK);
}

// ==== Inbreeding ======================================================================================

IMPLEMENT_DYNAMIC(CPrefSettingsInbreedingPage, CPrefPage)

CPrefSettingsInbreedingPage::CPrefSettingsInbreedingPage() : CPrefPage(IDD_PREF_INBREEDING) {}

BOOL CPrefSettingsInbreedingPage::OnInitDialog()
{
    // Kept before a saving exchange can overwrite the number, as the starting point for the
    // question in DoDataExchange.
    m_nGensWhenOpened = m_values.m_nInbreedingGens;
    return CPrefPage::OnInitDialog();
}

void CPrefSettingsInbreedingPage::DoDataExchange(CDataExchange* pDX)
{
    CPrefPage::DoDataExchange(pDX);
    CPreferences& v = m_values;
    DDX_PrefInt(pDX, IDC_INB_GENS, v.m_nInbreedingGens, 2, 60, IDC_INB_GENS_SPIN);
    // Asks only about a rise to 16 or more: going from 10 to 20 asks, going from 10 to 15 or from
    // 20 to 18 does not. The number has passed its range check by now, so 70 is turned down before
    // the question. The first test keeps the question away while the page is merely being filled.
    if (pDX->m_bSaveAndValidate && v.m_nInbreedingGens > m_nGensWhenOpened && v.m_nInbreedingGens >= 16 &&
        !YesNoMsgDefaultNo(nullptr, 0,
                           "You have set a high value for the #generations for inbreeding calculations. Please be "
                           "aware that setting a high value can CONSIDERABLY slow down the software.\n\nDo you wish "
                           "to continue?")) {
        // Names the edit that Fail returns the focus to. Fail leaves by an exception, so after a
        // No the exchanges below are not run.
        pDX->PrepareEditCtrl(IDC_INB_GENS);
        pDX->Fail();
    }
    DDX_PrefInt(pDX, IDC_INB_PRECISION, v.m_nInbreedingPrecision, 1, 5, IDC_INB_PRECISION_SPIN);
    // The values run from 1 to 4 by position, so choosing the third entry stores 2 + 1 = 3.
    // Reordering the names would change the meaning of values already saved, and a name cannot
    // contain a comma, which is the separator.
    DDX_ComboListValue(pDX, IDC_INB_OPTIMISE, v.m_nInbreedingOptimization, 1,
                       "Strict with Minimal Common Ancestor Inbreeding,Strict with Maximum Common Ancestor "
                       "Inbreeding,Relaxed with Maximal COI,Relaxed with Maximal Speed");
    DDX_PrefInt(pDX, IDC_INB_BUFFER, v.m_nInbreedingWorkingBufferSizeInMegs, 1, 16, IDC_INB_BUFFER_SPIN);
}
