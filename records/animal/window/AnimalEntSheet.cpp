/*
 * Runs the windows in which an animal's record is edited: a full sheet, a simplified sheet and a
 * compact dialog. A registered factory settles the layout flags, presets the sex of a new parent
 * and builds the window, whose constructor ties controls to record fields in a binding table.
 * CAnimalEntryLogic holds the reactions these windows share: finding breeder and owner from the
 * name, starting a name from the breeder, and the questions put on saving. Its m_nExchanging
 * counter and the windows' m_bInitialised flags keep reactions quiet while values load. On OK the
 * sheet checks genetics, then stores the name key and ancestor links after the modal loop.
 */
#include "records/animal/window/AnimalEntSheet.h"

#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "foundation/MsgBox.h"
#include "foundation/ScopedCount.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "ui/BrowseFile.h"
#include "ui/MyDialog.h"
#include "ui/controls/MyToolTipCtrl.h"
#include "ui/errors/ErrorAndWarningsDlg.h"

#include "breeding/BreedDoc.h"
#include "breeding/LookupDatabase.h"
#include "breeding/RegisteringBody.h"
#include "breeding/TitleDoc.h"
#include "breeding/window/LookupPageSupport.h"
#include "genetics/GeneConfigLoader.h"
#include "records/ListNames.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalEntryRules.h"
#include "records/animal/AnimalPrefs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Section for the preference writes in AutoName and OnShortTitles. What they write has to be what
// animalpref reads back, or the next auto-name would repeat and the short-titles box would lose
// its setting.
constexpr LPCTSTR kPrefs = "Preferences";

// Reads a preference as a switch: 0 is off, another number is on. The default belongs to the call
// and not to the key, so calls sharing a key must pass the same one;
// "AnimalDetailsUseShortAdditionalTitles" is read with 1 in three places.
BOOL PrefOn(LPCTSTR key, int nDefault)
{
    return animalpref::GetInt(key, nDefault) != 0;
}

// The result may be null: CAnimalEntCompactDlg_Pv::OnInitDialog tests it before linking fields to
// the title button.
CTitleDoc* TitleDoc()
{
    return LookupDatabaseInstance<CTitleDoc>().get();
}

// The result may be null here too, and both ApplyDefaultBreed and the compact dialog go on without
// a breed list in that case.
CBreedDoc* BreedDoc()
{
    return LookupDatabaseInstance<CBreedDoc>().get();
}

// A control the dialog lacks is passed over, so ApplyWindowFlags can name one set of ids for
// windows with different controls.
void EnableDlgItem(CWnd* pDlg, int nID, BOOL bEnable)
{
    if (CWnd* p = pDlg->GetDlgItem(nID))
        p->EnableWindow(bEnable);
}

// The flag alone changes nothing on screen; UpdateButtonStates has to follow it so that the link's
// buttons show the new state.
void SetGroupEnabled(CRefCtrls& group, BOOL bEnable)
{
    group.m_bEnabled = bEnable;
    group.UpdateButtonStates();
}

// The name box's text, with the caret after it, scrolled into view.
void PutNameText(CWnd* pDlg, const CString& text)
{
    auto* pEdit = static_cast<CEdit*>(pDlg->GetDlgItem(IDC_ANIMAL_NAME));
    if (!pEdit)
        return;
    // Setting the text of a single-line edit box raises EN_CHANGE, so the window's OnNameChange
    // runs before the caret is placed.
    pEdit->SetWindowText(text);
    pEdit->SetFocus();
    const int n = text.GetLength();
    pEdit->SetSel(n, n);
}

// Words between tildes are terms to be replaced by ExpandTerms. The behaviour told to the user
// here and in kOwnerNote is that of CAnimalEntryLogic::DetectBreederOwnerFromName, so a change
// there has to be carried into both texts.
const char* const kBreederNote =
    "NOTE: in some cases you may find that ~AppName~ will automatically set the breeder as you type in the "
    "~animal~'s name. This happens when the name starts with a ~recognised~ ~cattery~ name (i.e. used as a "
    "prefix). The contact associated with that ~cattery~ name is automatically set as the breeder, unless you have "
    "already set the breeder manually.\r\n\r\nA similar technique can be used to set the owner by detecting a "
    "~recognised~ ~cattery~ name as an affix.";
const char* const kOwnerNote =
    "NOTE: in some cases you may find that ~AppName~ will automatically set the owner as you type in the ~animal~'s "
    "name. This happens when the name ends with a ~recognised~ ~cattery~ name (i.e. used as an affix). The contact "
    "associated with that ~cattery~ is automatically set as the owner, unless you have already set the owner "
    "manually.\r\n\r\nA similar technique can be used to set the breeder by detecting a ~recognised~ ~cattery~ as a "
    "prefix.\r\n\r\nIf you enter ~aanimal~'s name that has a ~recognised~ ~cattery~ as prefix but no ~recognised~ "
    "affix, then both the breeder AND owner will normally be set to the same contact. The logic is that in many "
    "cases the breeder and the owner will be the same. You can disable this functionality if you wish: select "
    "'Preferences' from the Configure menu, move to the 'Misc' tab and uncheck 'Assume breeder is owner when "
    "auto-setting breeder from ~cattery~ name used as prefix'.";
const char* const kAutoNameTip =
    "If it isn't meaningful to assign a name to the ~animal~, click here to have ~AppName~ auto-generate a "
    "name.\r\n\r\nTo ~customise~ the format of such auto-generated names, select 'Preferences' from the Configure "
    "menu, move to the 'Misc' tab and change the 'Next auto-name' setting.";
const char* const kSetFromPrefixTip =
    "Click here to force ~AppName~ to 're-determine' the breeder and/or owner by examining the ~animal~'s name for "
    "~recognised~ ~cattery~ names used as prefix/affix.";
const char* const kTitleStylesTip = "Click here to ~customise~ the list of available ~animaltitle~ highlight styles.";
const char* const kTitleSelectTip =
    "Click here to select the ~animaltitle~ of the ~animal~ from the list of standard ~animaltitles~. This is the "
    "~animaltitle~, if any, that is normally shown in front of the ~animal~'s name.\r\n\r\nTo enter an 'after' "
    "~animaltitle~, use the Additional ~AnimalTitles~ box below.";
const char* const kTitlesEmpty = "There are currently no entries in the standard ~animaltitle~ list.\n\nTo set up the "
                                 "~animaltitle~ list, select '~Animal~ ~AnimalTitles~' from the Configure menu.";
const char* const kBreedsEmpty = "There are currently no entries in the standard ~breed~ list.\n\nTo set up the "
                                 "~breed~ list, select '~Breeds~' from the Configure menu";

// The sex buttons keep the window's own texts ("&Female", "&Male", "Unknown"); a sex left unset
// is asked about when the page is stored.
CEntBindingOptions SexButtons(CAnimalEntryLogic& logic)
{
    // The callback keeps a reference to the logic object and runs long after the constructor that
    // built the row. The logic must therefore live as long as the binding table, which holds
    // because it is a member of the window that owns the table.
    return {.bOwnLabel = TRUE, .then = [&logic](CDataExchange* pDX) { logic.ConfirmSexNotSet(pDX); }};
}

CEntBindingOptions BreederLink(CRefCtrls* pGroup)
{
    return ContactLink(pGroup, "d-c-breeders", kBreederNote);
}

CEntBindingOptions OwnerLink(CRefCtrls* pGroup)
{
    return ContactLink(pGroup, nullptr, kOwnerNote);
}

// Stretches the "Set From Prefix/Affix" button from just above the breeder link to just below
// the owner link.
void StretchSetFromPrefixButton(CWnd* pDlg, CRefCtrls& breeder, CRefCtrls& owner)
{
    // The link buttons get their place at run time, so their real rectangles are measured.
    // Rectangles come in screen coordinates and MoveWindow wants the dialog's client coordinates,
    // hence the conversions. With the breeder button's top at 100 and the owner button's bottom at
    // 160, the new top is 98 and the height 160 + 2 - 98 = 64, so the button spans 98 to 162. Left
    // edge and width stay as they were.
    CWnd* pButton = pDlg->GetDlgItem(IDC_ANIMAL_SET_FROM_PREFIX);
    if (!pButton || !breeder.m_select.GetSafeHwnd() || !owner.m_select.GetSafeHwnd())
        return;
    CRect button, top, bottom;
    pButton->GetWindowRect(&button);
    breeder.m_select.GetWindowRect(&top);
    owner.m_select.GetWindowRect(&bottom);
    pDlg->ScreenToClient(&button);
    pDlg->ScreenToClient(&top);
    pDlg->ScreenToClient(&bottom);
    pButton->MoveWindow(button.left, top.top - 2, button.Width(), bottom.bottom + 2 - (top.top - 2));
}

}  // namespace

// Tip texts are passed with their ~terms~ unexpanded and are expanded as they are registered. A
// dialog without a tooltip control gets no tips and no error.
void AddButtonTips(CWnd* pDlg, std::initializer_list<std::pair<int, const char*>> tips)
{
    CMyToolTipCtrl* pTips = GetDialogToolTip(pDlg);
    if (!pTips)
        return;
    for (const auto& [id, text] : tips)
        pTips->AddControlTip(pDlg, id, ExpandTerms(text));
}

// Puts an image window where the dialog template has a frame. The hidden frame stays in the dialog
// as the place marker. The caller gets a pointer it must not delete, because m_bDeleteOnDestroy
// has the image window delete itself when it is destroyed. The result is null when the template
// has no such frame.
CImageWnd* CreatePictureOverFrame(CWnd* pDlg, int nFrameIDC)
{
    CWnd* pFrame = pDlg->GetDlgItem(nFrameIDC);
    if (!pFrame)
        return nullptr;
    CRect r;
    pFrame->GetWindowRect(&r);
    pDlg->ScreenToClient(&r);
    pFrame->ShowWindow(SW_HIDE);
    auto* pImage = new CImageWnd;
    pImage->m_bDeleteOnDestroy = TRUE;
    pImage->CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, r, pDlg, 0);
    return pImage;
}

// ---- Lists of named objects -------------------------------------------------------------------

void GetConfigObjectNames(CRegDoc* pDoc, int nList, CStringArray& names)
{
    names.RemoveAll();
    CRegDocConfigObjectMapMgr* pList = pDoc && nList >= 0 ? pDoc->GetConfigObjectMapMgr(nList) : nullptr;
    if (!pList)
        return;
    // The list's names with its fixed ones (which it normally holds as well), each once and in
    // name order; the empty name of a list is no entry to choose.
    CStringArray all;
    pList->GetFixedNames(all);
    AppendSortedListNames(*pList, all);
    std::vector<CString> sorted;
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (!all[i].IsEmpty())
            sorted.push_back(all[i]);
    // std::unique drops equal neighbours only, so the sort has to come first. A name that is both
    // fixed and in the list stands twice in the collected names and leaves here once.
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const CString& name : sorted)
        names.Add(name);
}

// The entry that heads a box's list, there once: a name moves to the top, an empty entry (no
// value) is added there.
void PutFirst(CStringArray& names, LPCTSTR pszFirst)
{
    const CString first = pszFirst ? pszFirst : "";
    // Runs from the end so that a removal does not shift entries still to be visited. {"Blue",
    // "Default", "Red"} with "Default" becomes {"Default", "Blue", "Red"}. For an empty first
    // entry the loop does not run, and the empty text is simply inserted at the top.
    for (INT_PTR i = names.GetSize() - 1; !first.IsEmpty() && i >= 0; --i)
        if (names[i] == first)
            names.RemoveAt(i);
    names.InsertAt(0, first);
}

// Opens the editing dialog of a named-object list, starting from the text now in the box. On TRUE,
// names holds the re-read list with its head entry, ready for RefillComboItems, and chosen holds
// what the dialog left in it. On FALSE, names is untouched and the caller should leave its boxes
// alone. An index of -1, as FindRegisteringBodyList may return, ends in the message that the list
// cannot be edited.
BOOL EditConfigObjectList(CRegDoc* pDoc, int nList, CMyComboBox& box, LPCTSTR pszFirst, LPCTSTR pszWhat,
                          CStringArray& names, CString& chosen)
{
    CRegDocConfigObjectMapMgr* pList = pDoc && nList >= 0 ? pDoc->GetConfigObjectMapMgr(nList) : nullptr;
    box.GetWindowText(chosen);
    if (!pList || !pList->HasListDialog()) {
        InfoMsg(nullptr, "The list of %s cannot be edited here yet.", pszWhat);
        return FALSE;
    }
    if (!pList->ShowListDialog(pDoc, &chosen, chosen))
        return FALSE;  // Cancel
    GetConfigObjectNames(pDoc, nList, names);
    PutFirst(names, pszFirst);
    return TRUE;
}

// Finds the list by its class, because its position in the document is not a fixed constant as
// configTitleHighlights is. A null document or a document without such a list gives -1, which
// GetConfigObjectNames and EditConfigObjectList both accept.
int FindRegisteringBodyList(CRegDoc* pDoc)
{
    for (int i = 0; pDoc && i < pDoc->GetConfigObjectMapMgrCount(); ++i)
        if (dynamic_cast<CRegisteringBodyMapMgr*>(pDoc->GetConfigObjectMapMgr(i)))
            return i;
    return -1;
}

// ---- Options of binding rows --------------------------------------------------------------------

CEntBindingOptions TitleStyleBox(const CEntDlgOrPageMixin& page, CMyComboBox* pBox)
{
    // The names are fetched when the callback runs and not while the table is being built, so the
    // box shows the list as it stands at that moment. The page is held by reference and has to
    // outlive its table.
    auto items = [&page](CStringArray& names) {
        GetConfigObjectNames(page.GetEnt()->GetReg()->GetDoc(), CRegDoc::configTitleHighlights, names);
        PutFirst(names, "Default");
    };
    return {.pszDefault = "Default", .pCombo = pBox, .items = items};
}

CEntBindingOptions RegisteringBodyBox(const CEntDlgOrPageMixin& page, CMyComboBox* pBox)
{
    auto items = [&page](CStringArray& names) {
        CRegDoc* pDoc = page.GetEnt()->GetReg()->GetDoc();
        GetConfigObjectNames(pDoc, FindRegisteringBodyList(pDoc), names);
        // The empty entry at the top lets the user choose no registering body.
        PutFirst(names, "");
    };
    return {.pCombo = pBox, .items = items};
}

CEntBindingOptions ContactLink(CRefCtrls* pGroup, LPCTSTR pszPreferredIndex, LPCTSTR pszTip)
{
    // Shared by the breeder and owner links. A null pszPreferredIndex leaves the option at its own
    // default: breeder links pass "d-c-breeders", owner links pass null, and both list by
    // "d-uniq".
    CRefCtrlsOptions link;
    link.dwStyle = 0x3;
    link.strListIndex = "d-uniq";
    if (pszPreferredIndex)
        link.strPreferredIndex = pszPreferredIndex;
    return {.pszTip = pszTip, .pGroup = pGroup, .link = link};
}

// Takes the address of the preview pointer and not the pointer itself, because the table is built
// in the constructor, when the preview window does not exist yet. The window's pointer must be
// filled in before the table is first used to load the page.
CEntBindingOptions PictureFile(CBrowseFileButton* pBrowse, CMyEditWithImagePreview* pEdit, CImageWnd* const* ppPreview)
{
    return {.pBrowse = pBrowse, .pPreviewEdit = pEdit, .ppPreview = ppPreview};
}

// ---- What the pages share ---------------------------------------------------------------------

void CAnimalEntryLogic::DetectBreederOwnerFromName(BOOL bForce)
{
    CEnt* pEnt = m_pMixin->GetEnt();
    CRegDoc* pDoc = pEnt && pEnt->GetReg() ? pEnt->GetReg()->GetDoc() : nullptr;
    CReg* pContacts = pDoc && pDoc->GetRegCount() > breg_contacts ? pDoc->GetReg(breg_contacts) : nullptr;
    CWnd* pName = m_pDlg->GetDlgItem(IDC_ANIMAL_NAME);
    if (!pContacts || !pName)
        return;
    // Built afresh for each call, so cattery names added to the contacts while the window is open
    // are taken into account.
    const SCatteryLookup lookup = GetCatteryLookup(*pContacts);
    CString name;
    pName->GetWindowText(name);
    const SCatteryMatch match = FindCatteriesInName(name, lookup);
    if (match.nBreeder != ENTRY_NONE && m_pBreeder &&
        (bForce || (!m_pBreeder->m_bUserChanged && !(m_dwFlags & awf_no_auto_breeder))))
        m_pBreeder->SetRef(match.nBreeder);
    // The owner is judged apart from the breeder: a breeder set by hand does not stop the owner
    // from being found, nor the other way round.
    if (!m_pOwner)
        return;
    if (!bForce && (m_pOwner->m_bUserChanged || (m_dwFlags & awf_no_auto_owner)))
        return;
    // A match for the owner wins over the assumption that the breeder owns the animal. If the name
    // gives breeder 7 and no owner, the owner becomes 7 as well while the preference is on, which
    // is its default; with the preference off the owner stays as it is.
    if (match.nOwner != ENTRY_NONE)
        m_pOwner->SetRef(match.nOwner);
    else if (match.nBreeder != ENTRY_NONE && PrefOn("AssumeBreederIsOwnerWhenAutoSettingBreeder", 1))
        m_pOwner->SetRef(match.nBreeder);
}

// The reverse of the detection: choosing a breeder starts the name with that contact's first
// cattery prefix and a space, ready for typing on. It acts only on an empty name box, so typed
// text is not overwritten. ENTRY_NONE, a contact without prefixes, or a call before the window has
// set m_pBreeder does nothing.
void CAnimalEntryLogic::PrefillNameFromBreeder(int nBreeder)
{
    CWnd* pName = m_pDlg->GetDlgItem(IDC_ANIMAL_NAME);
    if (nBreeder == ENTRY_NONE || !pName || pName->GetWindowTextLength() > 0 || !m_pBreeder || !m_pBreeder->m_pReg)
        return;
    const SCatteryLookup lookup = GetCatteryLookup(*m_pBreeder->m_pReg);
    if (!lookup.getPrefixes)
        return;
    CStringArray catteries;
    // A contact may have several catteries separated by commas, and the first is used. For
    // "Moonlight, Starfall" the name box gets "Moonlight " with its trailing space.
    SplitString(lookup.getPrefixes(nBreeder), catteries, ',', SPLIT_TRIM, 0, '(', ')');
    if (catteries.GetSize() > 0)
        PutNameText(m_pDlg, catteries[0] + " ");
}

void CAnimalEntryLogic::SelectRegisteringBodyFromRegNo(int nRegNoIDC, CMyComboBox& bodies)
{
    CEnt* pEnt = m_pMixin->GetEnt();
    // Acts only while no exchange is running. Without that test, loading a stored registration
    // number would raise the change message and could replace the stored registering body by the
    // detected one.
    if (m_nExchanging == 0 && pEnt && pEnt->GetReg())
        ::SelectRegisteringBodyFromRegNo(*m_pDlg, pEnt->GetReg()->GetDoc(), nRegNoIDC, bodies);
}

// In "UseAnimalNameGUIDMode" a name gets its key when a new record is saved, so an existing animal
// must not be renamed by the button. With the mode off, new and existing animals can both be
// auto-named.
BOOL CAnimalEntryLogic::IsAutoNameEnabled() const
{
    return !(PrefOn("UseAnimalNameGUIDMode", 0) && !m_pMixin->IsNew());
}

void CAnimalEntryLogic::AutoName()
{
    if (!IsAutoNameEnabled())
        return;
    // The stored value is the name to hand out now, and the advanced one is written back at once,
    // not when the record is saved. A window that is cancelled afterwards has therefore used up
    // its name, and two windows open together get different names.
    const CString current = animalpref::GetString("NextAutoName", "A0001");
    m_pDlg->SetDlgItemText(IDC_ANIMAL_NAME, current);
    CProfile::Get().WriteProfileString(kPrefs, "NextAutoName", AdvanceAutoName(current));
}

// Tests the record and not the buttons, so it has to run after the sex row has been stored; the
// row's callback sees to that. It passes at once when loading, when a sex is set, or when the user
// has already accepted an unknown sex in this window.
BOOL CAnimalEntryLogic::ConfirmSexNotSet(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate || !m_pMixin->GetEnt()->IsFieldEmpty(a_flag_male) || m_bSexConfirmed)
        return TRUE;
    // The sheet stores a page more than once on OK: an answer given holds for the window.
    if (YesNoMsg("SexNotSetWarning", 0,
                 "You have not set the sex of this ~animal~.\n\nDid you mean to leave the sex undefined?")) {
        m_bSexConfirmed = TRUE;
        return TRUE;
    }
    // PrepareCtrl names the control that gets the focus when the exchange fails. Fail throws, so
    // the return below it is not reached and the rest of the save is abandoned.
    pDX->PrepareCtrl(IDC_ANIMAL_SEX);
    pDX->Fail();
    return FALSE;
}

// Asks about each generation gap the record reports, one prompt for each line. It reads the
// record, so it belongs after the fields have been stored.
BOOL CAnimalEntryLogic::ConfirmGenerationGaps(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate)
        return TRUE;
    CStringArray lines;
    static_cast<CAnimalEnt*>(m_pMixin->GetEnt())->CheckGenerationGaps(lines);
    const CString all = JoinStrings(lines, "\n");
    // The accepted gaps are remembered as one joined text. Storing the page again with the same
    // gaps asks nothing, while a changed date or parent that alters the text brings the questions
    // back.
    if (all.IsEmpty() || all == m_strConfirmedGaps)
        return TRUE;
    for (int i = 0; i < lines.GetSize(); ++i) {
        // A prompt the user switched off never stops the save, whatever answer it stored.
        const BOOL bShown = GetMessageBoxSetting("WarnOnGenGapError");
        // The setting was read before the prompt, so switching the prompt off while answering No
        // still counts as a No. With the prompt already off, even a stored No goes on to the next
        // line.
        if (YesNoMsgDefaultNo("WarnOnGenGapError", 0, "%s.\n\nDo you want to continue?", lines[i]) || !bShown)
            continue;
        pDX->Fail();
        return FALSE;
    }
    // Reached only after every line has passed. If the user accepts two gaps of three and refuses
    // the last, nothing is remembered and the next save starts again with the first.
    m_strConfirmedGaps = all;
    return TRUE;
}

// Turns the window flags into disabled controls. It must run after the base class has created and
// attached the controls, since the link groups update their buttons here. The breeder flag applies
// to every breeder link passed in and the owner flag to every owner link, so the full page hands
// over three of each and the other windows one.
void CAnimalEntryLogic::ApplyWindowFlags(CRefCtrls* const* breeders, int nBreeders, CRefCtrls* const* owners,
                                         int nOwners, BOOL bHasAutoButton)
{
    const BOOL bSex = !(m_dwFlags & awf_sex_fixed);
    for (int id : {IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_MALE, IDC_ANIMAL_SEX_UNKNOWN})
        EnableDlgItem(m_pDlg, id, bSex);
    for (int i = 0; i < nBreeders; ++i)
        SetGroupEnabled(*breeders[i], !(m_dwFlags & awf_no_breeder));
    for (int i = 0; i < nOwners; ++i)
        SetGroupEnabled(*owners[i], !(m_dwFlags & awf_no_owner));
    EnableDlgItem(m_pDlg, IDC_ANIMAL_BORN, !(m_dwFlags & awf_no_birth_date));
    EnableDlgItem(m_pDlg, IDC_ANIMAL_BORN_CALENDAR, !(m_dwFlags & awf_no_birth_date));
    // In this mode the name carries a key once saved, so the name box is open for new animals
    // only. The compact dialog passes FALSE for bHasAutoButton because it has no auto-name button.
    if (PrefOn("UseAnimalNameGUIDMode", 0)) {
        EnableDlgItem(m_pDlg, IDC_ANIMAL_NAME, m_pMixin->IsNew());
        if (bHasAutoButton)
            EnableDlgItem(m_pDlg, IDC_ANIMAL_AUTO_NAME, m_pMixin->IsNew());
    }
}

// ---- Pages ------------------------------------------------------------------------------------

CAnimalEnt& CAnimalEntBasePage::GetAnimal() const
{
    // The cast is unchecked: these pages must be built on an animal's record and no other kind.
    return *static_cast<CAnimalEnt*>(GetEnt());
}

// EN_CHANGE also arrives when the program itself fills a box, which is why the change handlers
// test a flag or counter first. Three style buttons share one handler, as both style boxes show
// the same list.
BEGIN_MESSAGE_MAP(CAnimalEntGeneralPage_Pv, CAnimalEntBasePage)
    ON_EN_CHANGE(IDC_ANIMAL_NAME, &CAnimalEntGeneralPage_Pv::OnNameChange)
    ON_EN_CHANGE(IDC_ANIMAL_MORE_TITLES, &CAnimalEntGeneralPage_Pv::OnAdditionalTitlesChange)
    ON_BN_CLICKED(IDC_ANIMAL_AUTO_NAME, &CAnimalEntGeneralPage_Pv::OnAutoName)
    ON_BN_CLICKED(IDC_ANIMAL_SET_FROM_PREFIX, &CAnimalEntGeneralPage_Pv::OnSetFromPrefix)
    ON_BN_CLICKED(IDC_ANIMAL_TITLE_STYLES, &CAnimalEntGeneralPage_Pv::OnTitleStyles)
    ON_BN_CLICKED(IDC_ANIMAL_TITLE_STYLE_EDIT, &CAnimalEntGeneralPage_Pv::OnTitleStyles)
    ON_BN_CLICKED(IDC_ANIMAL_MORE_TITLES_STYLE_EDIT, &CAnimalEntGeneralPage_Pv::OnTitleStyles)
    ON_BN_CLICKED(IDC_ANIMAL_SHORT_TITLES, &CAnimalEntGeneralPage_Pv::OnShortTitles)
    ON_MESSAGE(CEntDlgOrPageMixin::WM_REF_CHANGED, &CAnimalEntGeneralPage_Pv::OnRefChanged)
END_MESSAGE_MAP()

CAnimalEntGeneralPage_Pv::CAnimalEntGeneralPage_Pv(CEnt* pEnt)
    : CAnimalEntBasePage(pEnt, IDD_ANIMAL_GENERAL_PAGE, IDS_ANIMAL_GENERAL_PAGE), m_logic(this, this)
{
    // The rows store addresses of members and references to this page. The table therefore depends
    // on the page staying where it was constructed, and a page object must not be copied or moved.
    BindFields({
        {IDC_ANIMAL_NAME, a_str_name, entText, {.pEdit = &m_name}},
        {IDC_ANIMAL_SUFFIX, a_str_namesuffix, entText},
        {IDC_ANIMAL_STATUS, a_flag_entire, entRadio, {.bOwnLabel = TRUE}},
        {IDC_ANIMAL_SEX, a_flag_male, entRadio, SexButtons(m_logic)},
        {IDC_ANIMAL_PET_NAME, a_str_petname, entText},
        {IDC_ANIMAL_FULL_TITLE, a_str_title_full, entText},
        {IDC_ANIMAL_SHORT_TITLE, a_str_title_short, entText},
        {IDC_ANIMAL_TITLE_STYLE, a_str_title_highlightstyle, entCombo, TitleStyleBox(*this, &m_titleStyle)},
        {IDC_ANIMAL_MORE_TITLES_STYLE, a_str_additionaltitles_highlightstyle, entCombo,
         TitleStyleBox(*this, &m_moreTitlesStyle)},
        {IDC_ANIMAL_CAGE, a_str_cage, entText},
        {IDC_ANIMAL_BORN, a_date_birth, entDate, {.pCalendar = &m_calendar}},
        {IDC_ANIMAL_BREEDER, a_refcontact_breeder, entRef, BreederLink(&m_breeders[0])},
        {IDC_ANIMAL_BREEDER2, a_refcontact_breeder2, entRef, BreederLink(&m_breeders[1])},
        {IDC_ANIMAL_BREEDER3, a_refcontact_breeder3, entRef, BreederLink(&m_breeders[2])},
        {IDC_ANIMAL_OWNER, a_refcontact_owner, entRef, OwnerLink(&m_owners[0])},
        {IDC_ANIMAL_OWNER2, a_refcontact_owner2, entRef, OwnerLink(&m_owners[1])},
        {IDC_ANIMAL_OWNER3, a_refcontact_owner3, entRef, OwnerLink(&m_owners[2])},
        {IDC_ANIMAL_MORE_TITLES, a_strmulti_additionaltitles, entSelectedText, {.pEdit = &m_moreTitles}},
    });
}

BOOL CAnimalEntGeneralPage_Pv::OnInitDialog()
{
    // The flags come from the sheet and are handed on before the base class loads the fields, so
    // reactions during loading already see them.
    m_logic.m_dwFlags = m_dwSheetFlags;
    BOOL bResult = FALSE;
    {
        // The inner braces end the raised count as soon as the base initialisation is over.
        // Loading the registered values inside it counts as an exchange, the set-up that follows
        // does not.
        const CScopedCount loading(m_logic.m_nExchanging);
        bResult = CAnimalEntBasePage::OnInitDialog();
    }
    RegisterAddTitleField();
    CheckDlgButton(IDC_ANIMAL_SHORT_TITLES, PrefOn("AnimalDetailsUseShortAdditionalTitles", 1));
    // Set after the loading above. Until then the logic finds null pointers and cannot set a
    // breeder or owner from a name that is merely being loaded.
    m_logic.m_pBreeder = &m_breeders[0];
    m_logic.m_pOwner = &m_owners[0];
    CRefCtrls* breeders[3] = {&m_breeders[0], &m_breeders[1], &m_breeders[2]};
    CRefCtrls* owners[3] = {&m_owners[0], &m_owners[1], &m_owners[2]};
    m_logic.ApplyWindowFlags(breeders, 3, owners, 3, TRUE);
    m_titleSelect.AddLinkedField(a_str_title_full, GetEnt(), IDC_ANIMAL_FULL_TITLE, TRUE, TRUE);
    m_titleSelect.AddLinkedField(a_str_title_short, GetEnt(), IDC_ANIMAL_SHORT_TITLE, TRUE, TRUE);
    m_titleSelect.AddLinkedField(a_str_title_highlightstyle, GetEnt(), IDC_ANIMAL_TITLE_STYLE, TRUE, TRUE);
    m_titleSelect.SetEmptyListMessage(kTitlesEmpty);
    AddButtonTips(this, {{IDC_ANIMAL_TITLE_SELECT, kTitleSelectTip},
                         {IDC_ANIMAL_ADD_TITLE,
                          "Click here to add ~animaltitles~ from the standard ~animaltitle~ list to the Additional "
                          "~AnimalTitles~ box.Alternatively you can simply type into the Additional ~AnimalTitles~ "
                          "box."},
                         {IDC_ANIMAL_TITLE_STYLES, kTitleStylesTip},
                         {IDC_ANIMAL_AUTO_NAME, kAutoNameTip},
                         {IDC_ANIMAL_SET_FROM_PREFIX, kSetFromPrefixTip}});
    // Needs the link buttons in their final place, so it follows the base initialisation that
    // creates them.
    StretchSetFromPrefixButton(this, m_breeders[0], m_owners[0]);
    // From here on OnNameChange and OnAdditionalTitlesChange react; an earlier value would let the
    // set-up itself change the record's links or style.
    m_bInitialised = TRUE;
    return bResult;
}

// Chooses whether the add-title button copies the short or the full form of a title into the
// additional titles box. It is called at start and again by OnShortTitles, and reads the
// preference itself, so the preference must be written before the call.
void CAnimalEntGeneralPage_Pv::RegisterAddTitleField()
{
    const BOOL bShort = PrefOn("AnimalDetailsUseShortAdditionalTitles", 1);
    m_addTitle.AddLinkedField(bShort ? a_str_title_short : a_str_title_full, GetEnt(), IDC_ANIMAL_MORE_TITLES, TRUE,
                              TRUE);
}

void CAnimalEntGeneralPage_Pv::DoDataExchange(CDataExchange* pDX)
{
    CAnimalEntBasePage::DoDataExchange(pDX);
    CLookupDocSelectButton::SubclassLookupDocSelectButton(pDX, IDC_ANIMAL_ADD_TITLE, m_addTitle, TitleDoc(), nullptr);
    CLookupDocSelectButton::SubclassLookupDocSelectButton(pDX, IDC_ANIMAL_TITLE_SELECT, m_titleSelect, TitleDoc(),
                                                          nullptr);
    // Comes last because the check reads birth date and parents from the record, which the base
    // exchange has just stored. A refusal throws out of this method.
    m_logic.ConfirmGenerationGaps(pDX);
}

BOOL CAnimalEntGeneralPage_Pv::OnSetActive()
{
    if (!CAnimalEntBasePage::OnSetActive())
        return FALSE;
    // A date changed elsewhere while the page was hidden.
    if (!GetEnt()->IsFieldEmpty(a_date_birth)) {
        // Loads this one row again from the record (FALSE means record to control) and leaves the
        // other boxes alone. The count is raised so that the change is not taken for typing.
        CDataExchange dx(this, FALSE);
        const CScopedCount loading(m_logic.m_nExchanging);
        DDX_BoundField(&dx, IDC_ANIMAL_BORN);
    }
    return TRUE;
}

void CAnimalEntGeneralPage_Pv::OnNameChange()
{
    if (m_bInitialised)
        m_logic.DetectBreederOwnerFromName(FALSE);
}

// Text in the additional titles box needs a highlight style, so a blank style box is set to
// "Default" once something is typed. A style already chosen is kept, and emptying the titles box
// changes nothing.
void CAnimalEntGeneralPage_Pv::OnAdditionalTitlesChange()
{
    if (!m_bInitialised || m_moreTitles.GetWindowTextLength() == 0 || !m_moreTitlesStyle.GetSafeHwnd())
        return;
    CString style;
    m_moreTitlesStyle.GetWindowText(style);
    // The search from -1 starts at the top of the list, where TitleStyleBox has put "Default", so
    // that entry is met before a longer style name with the same beginning.
    if (style.IsEmpty())
        m_moreTitlesStyle.SelectString(-1, "Default");
}

void CAnimalEntGeneralPage_Pv::OnAutoName()
{
    m_logic.AutoName();
}

void CAnimalEntGeneralPage_Pv::OnSetFromPrefix()
{
    m_logic.DetectBreederOwnerFromName(TRUE);
}

// Whichever of the three buttons was pressed, the list dialog starts from the main title's style.
// Both boxes are refilled afterwards because they draw on the same list; the style chosen in the
// dialog is not selected in either.
void CAnimalEntGeneralPage_Pv::OnTitleStyles()
{
    CStringArray styles;
    CString chosen;
    if (!EditConfigObjectList(GetEnt()->GetReg()->GetDoc(), CRegDoc::configTitleHighlights, m_titleStyle, "Default",
                              "~animaltitle~ highlight styles", styles, chosen))
        return;
    RefillComboItems(a_str_title_highlightstyle, &m_titleStyle, styles, FALSE);
    RefillComboItems(a_str_additionaltitles_highlightstyle, &m_moreTitlesStyle, styles, FALSE);
}

void CAnimalEntGeneralPage_Pv::OnShortTitles()
{
    const BOOL bShort = IsDlgButtonChecked(IDC_ANIMAL_SHORT_TITLES) == BST_CHECKED;
    // Stops here when the box agrees with the stored preference, so that nothing is written or
    // linked again without a change.
    if (bShort == PrefOn("AnimalDetailsUseShortAdditionalTitles", 1))
        return;
    CProfile::Get().WriteProfileInt(kPrefs, "AnimalDetailsUseShortAdditionalTitles", bShort);
    RegisterAddTitleField();
}

// wParam is the id of the link that changed and lParam the entry now chosen. Only the first
// breeder link starts a name; the second and third breeders and the owners are ignored.
LRESULT CAnimalEntGeneralPage_Pv::OnRefChanged(WPARAM wParam, LPARAM lParam)
{
    if (int(wParam) == IDC_ANIMAL_BREEDER)
        m_logic.PrefillNameFromBreeder(int(lParam));
    return 0;
}

// ---- The simplified page ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnimalEntSimplifiedPage_Pv, CAnimalEntBasePage)
    ON_EN_CHANGE(IDC_ANIMAL_NAME, &CAnimalEntSimplifiedPage_Pv::OnNameChange)
    ON_EN_CHANGE(IDC_ANIMAL_REGNO, &CAnimalEntSimplifiedPage_Pv::OnRegNoChange)
    ON_BN_CLICKED(IDC_ANIMAL_AUTO_NAME, &CAnimalEntSimplifiedPage_Pv::OnAutoName)
    ON_BN_CLICKED(IDC_ANIMAL_SET_FROM_PREFIX, &CAnimalEntSimplifiedPage_Pv::OnSetFromPrefix)
    ON_BN_CLICKED(IDC_ANIMAL_TITLE_STYLES, &CAnimalEntSimplifiedPage_Pv::OnTitleStyles)
    ON_BN_CLICKED(IDC_ANIMAL_TITLE_STYLE_EDIT, &CAnimalEntSimplifiedPage_Pv::OnTitleStyles)
    ON_BN_CLICKED(IDC_ANIMAL_REG_BODIES, &CAnimalEntSimplifiedPage_Pv::OnRegisteringBodies)
    ON_BN_CLICKED(IDC_ANIMAL_MORE_FIELDS, &CAnimalEntSimplifiedPage_Pv::OnWantMoreFields)
    ON_MESSAGE(CEntDlgOrPageMixin::WM_REF_CHANGED, &CAnimalEntSimplifiedPage_Pv::OnRefChanged)
END_MESSAGE_MAP()

CAnimalEntSimplifiedPage_Pv::CAnimalEntSimplifiedPage_Pv(CEnt* pEnt)
    : CAnimalEntBasePage(pEnt, IDD_ANIMAL_SIMPLIFIED_PAGE, IDS_ANIMAL_GENERAL_PAGE), m_logic(this, this)
{
    // Raised here and lowered at the end of OnInitDialog, so reactions stay quiet from
    // construction on. While the base initialisation loads the page, DoDataExchange takes the
    // count from 1 to 2 and back to 1; the last line of OnInitDialog brings it to 0. A return
    // added in between would have to lower it too, or the reactions would stay dead.
    m_logic.m_nExchanging = 1;
    BindFields({
        {IDC_ANIMAL_NAME, a_str_name, entText, {.pEdit = &m_name}},
        {IDC_ANIMAL_STATUS, a_flag_entire, entRadio, {.bOwnLabel = TRUE}},
        {IDC_ANIMAL_SEX, a_flag_male, entRadio, SexButtons(m_logic)},
        {IDC_ANIMAL_TITLE_STYLE, a_str_title_highlightstyle, entCombo, TitleStyleBox(*this, &m_titleStyle)},
        {IDC_ANIMAL_BORN, a_date_birth, entDate, {.pCalendar = &m_calendar}},
        {IDC_ANIMAL_BREEDER, a_refcontact_breeder, entRef, BreederLink(&m_breeder)},
        {IDC_ANIMAL_OWNER, a_refcontact_owner, entRef, OwnerLink(&m_owner)},
        {IDC_ANIMAL_REGNO, a_str_regno, entText},
        {IDC_ANIMAL_POINTS, a_str_points, entText},
        {IDC_ANIMAL_LEGS, a_str_legs, entText},
        {IDC_ANIMAL_GCNUMBER, a_str_gcnumber, entText},
        {IDC_ANIMAL_TATTOO, a_str_tattoo, entText},
        {IDC_ANIMAL_BRANDMARK, a_str_brandmark, entText},
        {IDC_ANIMAL_WEIGHT, a_str_weight, entText},
        {IDC_ANIMAL_CAGE, a_str_cage, entText},
        {IDC_ANIMAL_FULL_TITLE, a_str_title_full, entText},
        {IDC_ANIMAL_SHORT_TITLE, a_str_title_short, entText},
        {IDC_ANIMAL_REGBODY, a_str_regbody, entCombo, RegisteringBodyBox(*this, &m_regBody)},
        {IDC_ANIMAL_WINS, a_strmulti_wins, entSelectedText, {.pEdit = &m_wins}},
        {IDC_ANIMAL_PICTURE1, a_strpath_picture1, entPictureFile, PictureFile(&m_browse, &m_pictureEdit, &m_pPicture)},
    });
}

BOOL CAnimalEntSimplifiedPage_Pv::OnInitDialog()
{
    m_logic.m_dwFlags = m_dwSheetFlags;
    // Must come before the base initialisation: the picture row loads through &m_pPicture, and the
    // preview has to exist by then to show the stored picture.
    m_pPicture = CreatePictureOverFrame(this, IDC_ANIMAL_PICTURE1_FRAME);
    const BOOL bResult = CAnimalEntBasePage::OnInitDialog();
    if (CWnd* pHidden = GetDlgItem(IDC_ANIMAL_STATUS_LABEL))
        pHidden->ShowWindow(SW_HIDE);
    m_logic.m_pBreeder = &m_breeder;
    m_logic.m_pOwner = &m_owner;
    CRefCtrls* breeders[1] = {&m_breeder};
    CRefCtrls* owners[1] = {&m_owner};
    m_logic.ApplyWindowFlags(breeders, 1, owners, 1, TRUE);
    m_titleSelect.AddLinkedField(a_str_title_full, GetEnt(), IDC_ANIMAL_FULL_TITLE, TRUE, TRUE);
    m_titleSelect.AddLinkedField(a_str_title_short, GetEnt(), IDC_ANIMAL_SHORT_TITLE, TRUE, TRUE);
    m_titleSelect.AddLinkedField(a_str_title_highlightstyle, GetEnt(), IDC_ANIMAL_TITLE_STYLE, TRUE, TRUE);
    m_titleSelect.SetEmptyListMessage(kTitlesEmpty);
    AddButtonTips(
        this,
        {{IDC_ANIMAL_TITLE_SELECT,
          "Click here to select the ~animaltitle~ of the ~animal~ from the list of standard ~animaltitles~. This is "
          "the ~animaltitle~, if any, that is normally shown in front of the ~animal~'s name. To specify an 'after' "
          "~animaltitle~, use the Additional ~AnimalTitles~ box below."},
         {IDC_ANIMAL_AUTO_NAME,
          "If it isn't meaningful to assign a name to the ~animal~, click here to have ~AppName~ auto-generate a name. "
          "To ~customise~ the format of such auto-generated names, select 'Preferences' from the Configure menu, move "
          "to the 'Misc' tab and change the 'Next auto-name' setting."},
         {IDC_ANIMAL_TITLE_STYLES, kTitleStylesTip},
         {IDC_ANIMAL_SET_FROM_PREFIX, kSetFromPrefixTip},
         {IDC_ANIMAL_REG_BODIES,
          "Click here to ~customise~ the list of possible registration bodies/~organisations~."}});
    StretchSetFromPrefixButton(this, m_breeder, m_owner);
    // Pairs with the 1 set in the constructor. Name and registration number changes are acted on
    // from this point.
    m_logic.m_nExchanging--;
    return bResult;
}

void CAnimalEntSimplifiedPage_Pv::DoDataExchange(CDataExchange* pDX)
{
    // Lowered at every exit, a refused exchange included.
    const CScopedCount exchanging(m_logic.m_nExchanging);
    // Stores or loads the bound rows before the generation check below, which judges the record
    // and not the controls.
    CAnimalEntBasePage::DoDataExchange(pDX);
    CLookupDocSelectButton::SubclassLookupDocSelectButton(pDX, IDC_ANIMAL_TITLE_SELECT, m_titleSelect, TitleDoc(),
                                                          nullptr);
    m_logic.ConfirmGenerationGaps(pDX);
}

void CAnimalEntSimplifiedPage_Pv::OnNameChange()
{
    // The counter alone is enough here, since it stays above 0 from construction to the end of the
    // initialisation as well as during exchanges.
    if (m_logic.m_nExchanging == 0)
        m_logic.DetectBreederOwnerFromName(FALSE);
}

void CAnimalEntSimplifiedPage_Pv::OnRegNoChange()
{
    m_logic.SelectRegisteringBodyFromRegNo(IDC_ANIMAL_REGNO, m_regBody);
}

void CAnimalEntSimplifiedPage_Pv::OnAutoName()
{
    m_logic.AutoName();
}

void CAnimalEntSimplifiedPage_Pv::OnSetFromPrefix()
{
    m_logic.DetectBreederOwnerFromName(TRUE);
}

void CAnimalEntSimplifiedPage_Pv::OnTitleStyles()
{
    CStringArray styles;
    CString chosen;
    if (!EditConfigObjectList(GetEnt()->GetReg()->GetDoc(), CRegDoc::configTitleHighlights, m_titleStyle, "Default",
                              "~animaltitle~ highlight styles", styles, chosen))
        return;
    RefillComboItems(a_str_title_highlightstyle, &m_titleStyle, styles, FALSE);
    // Unlike the full page, this one also selects the style the user picked in the list dialog. An
    // empty choice means no style of its own and is shown as "Default".
    m_titleStyle.SelectString(-1, chosen.IsEmpty() ? CString("Default") : chosen);
}

void CAnimalEntSimplifiedPage_Pv::OnRegisteringBodies()
{
    CRegDoc* pDoc = GetEnt()->GetReg()->GetDoc();
    CStringArray bodies;
    CString chosen;
    // The head entry is the same empty text that RegisteringBodyBox uses, so the refilled box
    // still offers no body. On Cancel, or when the document has no such list, the box keeps its
    // entries.
    if (EditConfigObjectList(pDoc, FindRegisteringBodyList(pDoc), m_regBody, "", "registering bodies", bodies, chosen))
        RefillComboItems(a_str_regbody, &m_regBody, bodies, FALSE);
}

void CAnimalEntSimplifiedPage_Pv::OnWantMoreFields()
{
    InfoMsg(nullptr,
            "You are currently using the standard version of the ~Animal~ Details window - one that includes the most "
            "common fields.\n\nPlease be aware that Pedivar supports lots of other fields in its ~Animal~ Records, "
            "such as alternative registration data, ~genotypes~, additional picture, health information, notes, user "
            "defined fields and more.\n\nIf you want to use these additional fields, select 'Preferences' from the "
            "Configure menu, switch to the 'User Interface' tab and turn on the 'Use advanced ~animal~ records'.");
}

LRESULT CAnimalEntSimplifiedPage_Pv::OnRefChanged(WPARAM wParam, LPARAM lParam)
{
    if (int(wParam) == IDC_ANIMAL_BREEDER)
        m_logic.PrefillNameFromBreeder(int(lParam));
    return 0;
}

// ---- The compact dialog -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnimalEntCompactDlg_Pv, CEntDlg)
    ON_EN_CHANGE(IDC_ANIMAL_NAME, &CAnimalEntCompactDlg_Pv::OnNameChange)
    ON_EN_CHANGE(IDC_ANIMAL_REGNO, &CAnimalEntCompactDlg_Pv::OnRegNoChange)
    ON_MESSAGE(CEntDlgOrPageMixin::WM_REF_CHANGED, &CAnimalEntCompactDlg_Pv::OnRefChanged)
END_MESSAGE_MAP()

CAnimalEntCompactDlg_Pv::CAnimalEntCompactDlg_Pv(CEnt* pEnt, BOOL bNew, DWORD dwFlags, CWnd* pParent)
    : CEntDlg(pEnt, bNew, dwFlags, IDD_ANIMAL_COMPACT_DLG, pParent), m_logic(this, this)
{
    // Raised until the end of OnInitDialog, as on the simplified page. The flags are known here
    // already because the dialog gets them directly and not through a sheet.
    m_logic.m_nExchanging = 1;
    m_logic.m_dwFlags = dwFlags;
    // The breed button raises the dialog's own counter while it copies a breed's fields in, so the
    // boxes it fills do not set off the name and registration number reactions.
    m_breedSelect.m_pCounter = &m_logic.m_nExchanging;
    // The icon flags are tested in turn, so the male icon wins if both are given; with neither the
    // icon id keeps the base class's value.
    if (dwFlags & awf_male_icon)
        m_nEntIconId = IDI_ANIMAL_MALE;
    else if (dwFlags & awf_female_icon)
        m_nEntIconId = IDI_ANIMAL_FEMALE;
    BindFields({
        {IDC_ANIMAL_NAME, a_str_name, entText, {.pEdit = &m_name}},
        {IDC_ANIMAL_SEX, a_flag_male, entRadio, SexButtons(m_logic)},
        {IDC_ANIMAL_FULL_TITLE, a_str_title_full, entText},
        {IDC_ANIMAL_TYPE, a_str_breeddb_full, entText},
        {IDC_ANIMAL_BORN, a_date_birth, entDate, {.pCalendar = &m_calendar}},
        {IDC_ANIMAL_BREEDER, a_refcontact_breeder, entRef, BreederLink(&m_breeder)},
        {IDC_ANIMAL_OWNER, a_refcontact_owner, entRef, OwnerLink(&m_owner)},
        {IDC_ANIMAL_REGNO, a_str_regno, entText},
        {IDC_ANIMAL_LEGS, a_str_legs, entText},
        {IDC_ANIMAL_GCNUMBER, a_str_gcnumber, entText},
        {IDC_ANIMAL_WEIGHT, a_str_weight, entText},
        {IDC_ANIMAL_REGBODY, a_str_regbody, entCombo, RegisteringBodyBox(*this, &m_regBody)},
        {IDC_ANIMAL_FATHER, a_refanimal_father, entRef, ParentLinkBinding(&m_father, TRUE)},
        {IDC_ANIMAL_MOTHER, a_refanimal_mother, entRef, ParentLinkBinding(&m_mother, FALSE)},
    });
}

// Flags for the window opened from a parent link. For a father they hold the male icon and a fixed
// sex: the factory then stores "male" in a new record that has no sex yet, and ApplyWindowFlags
// disables the sex buttons. Without both, a father could be saved with the wrong sex.
DWORD ParentLinkDialogFlags(BOOL bFather)
{
    return bFather ? (awf_sex_fixed | awf_male_icon) : (awf_sex_fixed | awf_female_icon);
}

// Locks or frees the two parent links independently of each other. It sets both states outright,
// so calling it with false opens a link that was locked before.
void FixParentLinks(CRefCtrls& father, CRefCtrls& mother, bool bFatherFixed, bool bMotherFixed)
{
    for (auto [pGroup, bFixed] : {std::pair{&father, bFatherFixed}, std::pair{&mother, bMotherFixed}}) {
        pGroup->m_bEnabled = !bFixed;
        pGroup->UpdateButtonStates();
    }
}

// The flags and the list index must agree on the sex: the father's link lists males and opens
// windows fixed to male, the mother's does the same for females.
CEntBindingOptions ParentLinkBinding(CRefCtrls* pGroup, BOOL bFather)
{
    CRefCtrlsOptions link;
    link.dwStyle = 0x3;
    link.dwDialogFlags = ParentLinkDialogFlags(bFather);
    link.strListIndex = bFather ? "d-a-male-byname" : "d-a-female-byname";
    return {.pszTip = bFather ? "Click here to select the ~father~." : "Click here to select the ~mother~.",
            .pGroup = pGroup,
            .link = link};
}

// Order matters here: the base class loads the fields first, then the logic gets its links and the
// flags are applied, and the reactions are let loose at the end.
BOOL CAnimalEntCompactDlg_Pv::OnInitDialog()
{
    const BOOL bResult = CEntDlg::OnInitDialog();
    m_logic.m_pBreeder = &m_breeder;
    m_logic.m_pOwner = &m_owner;
    CRefCtrls* breeders[1] = {&m_breeder};
    CRefCtrls* owners[1] = {&m_owner};
    m_logic.ApplyWindowFlags(breeders, 1, owners, 1, FALSE);
    // Without a title database the button gets no linked fields, and the dialog still opens. The
    // breed button below is treated the same way.
    if (CTitleDoc* pTitles = TitleDoc()) {
        SetLinkedFieldsOnButton(*pTitles, 24, m_titleSelect, GetEnt(), TRUE, TRUE);
        // The style goes into the record only: the dialog has no control of that id.
        m_titleSelect.AddLinkedField(a_str_title_highlightstyle, GetEnt(), IDC_ANIMAL_TITLE_STYLE, TRUE, TRUE);
    }
    m_titleSelect.SetEmptyListMessage(kTitlesEmpty);
    if (CBreedDoc* pBreeds = BreedDoc())
        SetLinkedFieldsOnButton(*pBreeds, 24, m_breedSelect, GetEnt(), TRUE, TRUE);
    m_breedSelect.SetEmptyListMessage(kBreedsEmpty);
    // Undoes the 1 from the constructor. OnNameChange needs both this count at 0 and
    // m_bInitialised set, while the registration number reaction looks at the count alone.
    m_logic.m_nExchanging--;
    m_bInitialised = TRUE;
    return bResult;
}

void CAnimalEntCompactDlg_Pv::DoDataExchange(CDataExchange* pDX)
{
    // Lowered at every exit, a refused exchange included.
    const CScopedCount exchanging(m_logic.m_nExchanging);
    CEntDlg::DoDataExchange(pDX);
    CLookupDocSelectButton::SubclassLookupDocSelectButton(pDX, IDC_ANIMAL_TITLE_SELECT, m_titleSelect, TitleDoc(),
                                                          nullptr);
    CLookupDocSelectButton::SubclassLookupDocSelectButton(pDX, IDC_ANIMAL_BREED_SELECT, m_breedSelect, BreedDoc(),
                                                          nullptr);
    m_logic.ConfirmGenerationGaps(pDX);
}

// The dialog supplies texts for its two lookup buttons on request, where the pages register theirs
// through AddButtonTips. Other ids, the bound links among them, go to the base class.
CString CAnimalEntCompactDlg_Pv::GetToolTipText(UINT nID)
{
    if (nID == IDC_ANIMAL_BREED_SELECT)
        return ExpandTerms("Click here to select the ~breed~ of the ~animal~ from the list of standard ~breeds~. By "
                           "selecting a standard ~breed~ in this way you set up all of the ~breed~ fields in a single "
                           "step.");
    if (nID == IDC_ANIMAL_TITLE_SELECT)
        return ExpandTerms(
            "Click here to select the ~animaltitle~ of the ~animal~ from the list of standard ~animaltitles~. This is "
            "the ~animaltitle~, if any, that is normally shown in front of the ~animal~'s name. To enable the use of "
            "'after' ~animaltitles~, select 'Preferences' from the Configure menu, move to the 'User Interface' tab "
            "and turn on 'Advanced ~animal~ records'.");
    return CEntDlg::GetToolTipText(nID);
}

void CAnimalEntCompactDlg_Pv::OnNameChange()
{
    if (m_bInitialised && m_logic.m_nExchanging == 0)
        m_logic.DetectBreederOwnerFromName(FALSE);
}

void CAnimalEntCompactDlg_Pv::OnRegNoChange()
{
    m_logic.SelectRegisteringBodyFromRegNo(IDC_ANIMAL_REGNO, m_regBody);
}

LRESULT CAnimalEntCompactDlg_Pv::OnRefChanged(WPARAM wParam, LPARAM lParam)
{
    if (int(wParam) == IDC_ANIMAL_BREEDER)
        m_logic.PrefillNameFromBreeder(int(lParam));
    return 0;
}

// ---- The sheet --------------------------------------------------------------------------------

CAnimalEntSheet::CAnimalEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_simplified(pEnt), m_general(pEnt), m_more(pEnt),
      m_ancestors(pEnt), m_breed(pEnt), m_health(pEnt), m_transfer(pEnt), m_pictures(pEnt), m_notes(pEnt),
      m_userFields(pEnt), m_admin(pEnt), m_genetics(pEnt)
{
    // All page members exist whatever the layout, but only those added here become tabs, in the
    // order of the calls. The simplified flag picks the short set; without it the full set is
    // used, so awf_full_sheet needs no test of its own. Notes, user fields and administration
    // close both sets.
    const BOOL bAncestors = !(dwFlags & awf_no_ancestors);
    if (dwFlags & awf_simplified_sheet) {
        AddPage(&m_simplified);
        if (bAncestors)
            AddPage(&m_ancestors);
        AddPage(&m_breed);
    } else {
        AddPage(&m_general);
        AddPage(&m_more);
        if (bAncestors)
            AddPage(&m_ancestors);
        AddPage(&m_breed);
        AddPage(&m_health);
        AddPage(&m_genetics);
        AddPage(&m_transfer);
        AddPage(&m_pictures);
    }
    AddPage(&m_notes);
    AddPage(&m_userFields);
    AddPage(&m_admin);
    if (dwFlags & awf_male_icon)
        m_nEntIconId = IDI_ANIMAL_MALE;
    else if (dwFlags & awf_female_icon)
        m_nEntIconId = IDI_ANIMAL_FEMALE;
}

BOOL CAnimalEntSheet::OnInitDialog()
{
    // Done before the base initialisation so that the pages load the default breed like any stored
    // value. An animal that already has a breed, or an existing record, is not touched.
    if (IsNew() && GetEnt()->IsFieldEmpty(a_str_breeddb_full))
        ApplyDefaultBreed(*GetEnt());
    return CPvDocEntSheet::OnInitDialog();
}

BOOL CAnimalEntSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hFrom = reinterpret_cast<HWND>(lParam);
    // Intercepts OK before the sheet closes. The window handle test lets through a command without
    // a control or from a direct child of the sheet, so an IDOK from a control inside a page is
    // not taken for the sheet's button. LeaveActivePage is tried first, and if it refuses, the
    // genetics check is not run. Returning TRUE reports the command as handled and leaves the
    // window open.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && (!hFrom || ::GetParent(hFrom) == m_hWnd) &&
        (!LeaveActivePage() || !VerifyGenetics()))
        return TRUE;
    return CPvDocEntSheet::OnCommand(wParam, lParam);
}

// Compares the genotype with the animal's own fields and then with its parents, and lets the user
// decide about what was found. It returns TRUE at once if genetics are unavailable, the preference
// is off (its default), or this window has already passed the check.
BOOL CAnimalEntSheet::VerifyGenetics()
{
    if (m_bGeneticsVerified || !GetGeneticsUnavailableText().IsEmpty() || !PrefOn("VerifyGeneticsDuringAnimalEntry", 0))
        return TRUE;
    // Set before the checks and cleared again only on refusal, so an accepted or empty result is
    // not asked about a second time in the same window.
    m_bGeneticsVerified = TRUE;
    auto& animal = static_cast<CAnimalEnt&>(*GetEnt());
    CStringArray lines, consistent;
    animal.VerifyGenotypeAgainstFields(lines, &consistent);
    BOOL bError = FALSE;
    // A line beginning with "E" counts as an error, and the loop stops at the first one. The
    // parents are compared only if the animal's own fields gave no error; otherwise the user sees
    // just the lines about the animal itself.
    for (int i = 0; i < lines.GetSize() && !bError; ++i)
        bError = lines[i].Left(1) == "E";
    if (!bError)
        animal.VerifyGenotypeAgainstParents(lines);
    if (lines.GetSize() == 0)
        return TRUE;
    // Tells the user which fields did agree with the genotype, as a counterweight to the list of
    // differences. Its text is passed to the question below, which appears only when there are
    // lines to show.
    const CString note =
        consistent.GetSize() == 0
            ? ExpandTerms("No field(s) were verified as being consistent with the stated ~genotype~.")
            : "The following field(s) did however appear to be consistent: " + JoinStrings(consistent, ", ");
    if (AskContinueAfterErrorsAndWarnings(GetEnt()->GetReg()->GetDoc(), ExpandTerms("Verify ~Genotype~"), 1041, lines,
                                          EWF_QUESTION, note + "\n", this))
        return TRUE;
    // Asked again at the next OK.
    m_bGeneticsVerified = FALSE;
    return FALSE;
}

// Finishes the save after the window has closed with OK. Cancel, and sheets opened without the
// ancestors page, return straight away, so neither the name key nor ancestor links are stored for
// them here.
INT_PTR CAnimalEntSheet::DoModal()
{
    const INT_PTR nResult = CPvDocEntSheet::DoModal();
    if (nResult != IDOK || (m_dwFlags & awf_no_ancestors))
        return nResult;
    // A failed key turns OK into IDCANCEL, so the caller does not treat the record as accepted,
    // and the ancestor links are not stored either.
    if (IsNew() && PrefOn("UseAnimalNameGUIDMode", 0) && !ApplyAnimalNameKey(*GetEnt()))
        return IDCANCEL;
    m_ancestors.StoreAncestorLinks();
    return IDOK;
}

// Replaces the name by one combined with a fresh GUID. The name field is left as it was if no GUID
// can be made. Call it once for a record: a second call would build a key from the name that
// already carries one.
BOOL ApplyAnimalNameKey(CEnt& ent)
{
    GUID guid{};
    if (!CreateGuid(guid)) {
        WarningMsg(nullptr, 0, "CoCreateGuid() failed");
        return FALSE;
    }
    ent.SetTextFieldVal(a_str_name, MakeAnimalNameKey(ent.GetTextFieldVal(a_str_name), guid));
    return TRUE;
}

// Copies the linked breed fields of the breed list's default entry into the record. Without a
// breed database, a default entry or its record it does nothing, and a new animal simply starts
// without a breed.
void ApplyDefaultBreed(CEnt& ent)
{
    CBreedDoc* pBreeds = BreedDoc();
    if (!pBreeds)
        return;
    const int nDefault = pBreeds->GetDefaultEntNo();
    if (nDefault == ENTRY_NONE)
        return;
    CEnt* pDefault = pBreeds->GetReg(0) ? pBreeds->GetReg(0)->GetEnt(nDefault) : nullptr;
    if (!pDefault)
        return;
    // The array is a fixed 20 entries, the same number as CAnimalEntBreedPage::LINKED_ROWS, and
    // must be enlarged if more linked fields are ever configured. The fields are gathered first,
    // then filled from the default breed, then written to the animal; n carries the count through
    // all three calls.
    LinkedFieldItem items[20];
    const int n = pBreeds->AddMissingLinkedFields(items, CFieldArray());
    pBreeds->LoadItemsFromRecord(n, items, *pDefault);
    pBreeds->ApplyFetchedFields(n, items, &ent);
}

// ---- The factory --------------------------------------------------------------------------------

DWORD ChooseAnimalWindowLayout(DWORD dwFlags)
{
    // A layout named by the caller stands. Otherwise the preference decides, and its default of 1
    // gives the simplified sheet: a request with just awf_male_icon becomes awf_male_icon |
    // awf_simplified_sheet. With the preference off the flags stay unchanged, which
    // CAnimalEntSheet takes as the full sheet.
    if (dwFlags & (awf_full_sheet | awf_simplified_sheet | awf_compact_dialog))
        return dwFlags;
    return PrefOn("UseSimplifiedAnimalEntSheet", 1) ? dwFlags | awf_simplified_sheet : dwFlags;
}

// Must run before an animal's window is requested through the factory. The lambda captures
// nothing, so the preferences are read anew for each request and a changed layout setting holds
// from the next window on.
void RegisterAnimalEntDlgs()
{
    RegisterEntDlgFactory(&GetAnimalEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
        const DWORD dwFlags = ChooseAnimalWindowLayout(request.dwFlags);
        // A new sire or dam opened from a parent's link is of that sex.
        if (request.bNew && request.pEnt && request.pEnt->IsFieldEmpty(a_flag_male)) {
            // The record is given its sex before the window is built, so the disabled sex buttons
            // show it and ConfirmSexNotSet has nothing to ask. FALSE here means female, which is
            // not the same as the empty field.
            if (dwFlags & awf_male_icon)
                request.pEnt->SetBOOLFieldVal(a_flag_male, TRUE);
            else if (dwFlags & awf_female_icon)
                request.pEnt->SetBOOLFieldVal(a_flag_male, FALSE);
        }
        // The compact flag is tested first and wins over the sheet flags. The runner takes over
        // the window object through the unique_ptr, and so decides how long it lives.
        if (dwFlags & awf_compact_dialog)
            return std::make_unique<CEntDlgRunnerOf<CAnimalEntCompactDlg_Pv>>(
                std::make_unique<CAnimalEntCompactDlg_Pv>(request.pEnt, request.bNew, dwFlags, request.pParent));
        return std::make_unique<CEntDlgRunnerOf<CAnimalEntSheet>>(std::make_unique<CAnimalEntSheet>(
            request.pEnt, request.bNew, dwFlags, request.strCaption, request.pParent));
    });
}
