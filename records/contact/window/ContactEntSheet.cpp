/*
 * Puts together the contact's record window: its pages, the checks made on saving, and the choice
 * between a simplified and a full layout. Each page binds its controls to record fields in its
 * constructor, and a binding may carry a follow-up that runs once its value is stored. The order
 * of the bindings therefore matters, since a follow-up may read only fields bound up to that
 * point. The title, breeder and list handling shared by the simplified and the general page sits
 * in their common base. The factory registered at the end picks the layout before the sheet is
 * built, because the sheet adds its pages in its constructor.
 */
#include "records/contact/window/ContactEntSheet.h"

#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "ui/controls/MyToolTipCtrl.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "records/ListNames.h"
#include "records/animal/window/AnimalEntPages.h"
#include "records/contact/ContactEnt.h"

#include <algorithm>
#include <vector>

namespace {
constexpr char kPrefs[] = "Preferences";

// Any stored value but 0 counts as on. The default applies when the key is missing, and it differs
// by caller: field formats start off, the simplified window starts on.
BOOL PrefOn(LPCTSTR key, int nDefault)
{
    return CProfile::Get().GetProfileInt(kPrefs, key, nDefault) != 0;
}

// Null when the page has no record, the record no register, or the document is of another type.
// The callers treat that as having no lists.
CPvDoc* PvDocOf(const CEntDlgOrPageMixin& page)
{
    CEnt* pEnt = page.GetEnt();
    return pEnt && pEnt->GetReg() ? dynamic_cast<CPvDoc*>(pEnt->GetReg()->GetDoc()) : nullptr;
}

const char kTitlesTip[] = "Click here to ~customise~ the list of standard contact ~contacttitles~.";

// Does nothing when the dialog has no tooltip control, and passes over an ID the dialog does not
// contain, so one faulty row does not cost the other tips.
void AddTips(CWnd* pDlg, std::initializer_list<std::pair<int, const char*>> tips)
{
    CMyToolTipCtrl* pTips = GetDialogToolTip(pDlg);
    if (!pTips)
        return;
    for (const auto& [id, text] : tips)
        if (CWnd* pCtrl = pDlg->GetDlgItem(id))
            pTips->AddTool(pCtrl, ExpandTerms(text));
}

CEntBindingOptions CountryBox(CMyComboBox* pBox)
{
    return {.pCombo = pBox, .items = [](CStringArray& names) { GetCountryNames(names); }};
}

// The format box of a field: the names of the document's list of that field's formats, with
// an empty first entry for none.
CEntBindingOptions FormatBox(const CContactEntPageBase& page, CMyComboBox* pBox, int nList)
{
    // The page is captured by reference, so the binding may be used only while the page lives.
    // GetListNames clears the array first, which is why the empty entry is inserted after it and
    // not before.
    return {.pCombo = pBox, .items = [&page, nList](CStringArray& names) {
                page.GetListNames(nList, names);
                names.InsertAt(0, "");
            }};
}

const char kBreederQuestion[] =
    "Is this contact a breeder? If so, you should check the box marked 'Breeder?'.\n\nContacts that are not marked "
    "as breeders do not show up in the list of contacts that you get to choose from when selecting the breeder for "
    "~aanimal~.\n\nDo you want to save the record without checking the 'Breeder?' box?";
}  // namespace

// ---- What both General pages share ---------------------------------------------------------------------

CContactEntPageBase::CContactEntPageBase(CEnt* pEnt, UINT nIDTemplate) : CPvDocEntPage(pEnt, nIDTemplate, UINT(0)) {}

// Leaves the array empty when there is no document or list, so a box is never filled with names
// from an earlier call.
void CContactEntPageBase::GetListNames(int nList, CStringArray& names) const
{
    names.RemoveAll();
    CPvDoc* pDoc = PvDocOf(*this);
    CRegDocConfigObjectMapMgr* pList = pDoc ? pDoc->GetPvList(nList) : nullptr;
    if (!pList)
        return;
    AppendSortedListNames(*pList, names);
}

// Copies m_pTitleBox as it is at the call, so a page must set that pointer before it asks for this
// row.
CEntBinding CContactEntPageBase::TitleRow()
{
    return {IDC_CONTACT_TITLE,
            c_str_title,
            entCombo,
            {.pCombo = m_pTitleBox,
             // The empty first entry stands for no title.
             .items =
                 [this](CStringArray& names) {
                     GetListNames(pvlist_contacttitles, names);
                     names.InsertAt(0, "");
                 },
             .then = [this](CDataExchange* pDX) { CheckTitle(pDX); }}};
}

// Runs after the title has been stored in the record, on saving only. A title missing from the
// document's list is either added to the list, when the user agrees, or stops the save with the
// caret back in the title box. An empty title, or a document without the list, passes unasked.
BOOL CContactEntPageBase::CheckTitle(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate || GetEnt()->IsFieldEmpty(c_str_title))
        return TRUE;
    const CString title = GetEnt()->GetTextFieldVal(c_str_title);
    CPvDoc* pDoc = PvDocOf(*this);
    CRegDocConfigObjectMapMgr* pList = pDoc ? pDoc->GetPvList(pvlist_contacttitles) : nullptr;
    CString stored;
    if (title.IsEmpty() || !pList || pList->m_definitions.Lookup(title, stored))
        return TRUE;
    CString kind = pList->m_strKindName;
    kind.MakeLower();
    if (YesNoMsg(nullptr, 0, "The %s '%s' is not known.\n\nDid you mean to add a %s?", kind, title, kind)) {
        // A title is only its name: it is added as it stands.
        pList->m_definitions.SetAt(title, "a1,1,a");
        // Both maps of the list get the new title before OnChanged reports the change.
        pList->m_ids.SetAt(title, -1);
        pList->OnChanged(nullptr);
        // The box is filled again so that it offers the new title, and then shows it. The page's
        // other controls are left alone.
        if (m_pTitleBox) {
            RefillBox(*m_pTitleBox, pvlist_contacttitles, TRUE);
            m_pTitleBox->SetWindowText(title);
        }
        return TRUE;
    }
    // PrepareCtrl names the control that gets the focus back; Fail then ends the exchange by an
    // exception, so nothing after it runs and no return value is needed.
    pDX->PrepareCtrl(IDC_CONTACT_TITLE);
    pDX->Fail();
}

// Asks on saving whether a contact not marked as a breeder is meant to stay so. It reads the flag
// from the record, so it has to run after the breeder box has been stored. Yes lets the save go
// on; No stops it at the breeder box.
BOOL CContactEntPageBase::AskBreeder(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate || m_bBreederAccepted)
        return TRUE;
    CEnt* pEnt = GetEnt();
    if (!pEnt->IsFieldEmpty(c_flag_breeder) && pEnt->GetBOOLFieldVal(c_flag_breeder))
        return TRUE;
    if (YesNoMsgDefaultNo("SetBreederFlagForContacts", 0, "%s", ExpandTerms(kBreederQuestion))) {
        // Remembered for the life of the page, so a save that stops later at another field and is
        // tried again does not ask twice.
        m_bBreederAccepted = TRUE;
        return TRUE;
    }
    pDX->PrepareCtrl(IDC_CONTACT_IS_BREEDER);
    pDX->Fail();
}

// Fills the box from the list again without losing what the user had in it. With "Dr" in the box,
// the entry "Dr" is selected if the list still has it; otherwise "Dr" stays as plain text, so
// removing a list entry does not change the record being edited.
void CContactEntPageBase::RefillBox(CMyComboBox& box, int nList, BOOL bEmptyFirst)
{
    // A box that was never attached to a control has no window to fill.
    if (!box.GetSafeHwnd())
        return;
    CString chosen;
    // The text must be read before ResetContent, which clears it together with the entries.
    box.GetWindowText(chosen);
    CStringArray names;
    GetListNames(nList, names);
    if (bEmptyFirst)
        names.InsertAt(0, "");
    box.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        box.AddString(names[i]);
    // The search starts at the top of the list and ignores case, as Windows combo boxes do.
    const int found = box.FindStringExact(-1, chosen);
    if (found >= 0)
        box.SetCurSel(found);
    else
        box.SetWindowText(chosen);
}

// Opens the editor of the titles list, starting from the text in the box. The choice comes back in
// the same string and is selected after the box has been filled again.
void CContactEntPageBase::OnContactTitles()
{
    CPvDoc* pDoc = PvDocOf(*this);
    CRegDocConfigObjectMapMgr* pList = pDoc ? pDoc->GetPvList(pvlist_contacttitles) : nullptr;
    if (!pList || !pList->HasListDialog()) {
        InfoMsg(nullptr, "The list of contact ~contacttitles~ cannot be edited here yet.");
        return;
    }
    CString chosen;
    if (m_pTitleBox)
        m_pTitleBox->GetWindowText(chosen);
    if (!pList->ShowListDialog(pDoc, &chosen, chosen))
        return;  // Cancel keeps the box as it was
    if (m_pTitleBox) {
        RefillBox(*m_pTitleBox, pvlist_contacttitles, TRUE);
        const int found = m_pTitleBox->FindStringExact(-1, chosen);
        // If the choice is not in the refilled list, the box keeps what RefillBox left in it.
        if (found >= 0)
            m_pTitleBox->SetCurSel(found);
    }
}

// ---- The advanced General page ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CContactEntGeneralPage_Pv, CContactEntPageBase)
    ON_BN_CLICKED(IDC_CONTACT_TITLES, &CContactEntGeneralPage_Pv::OnContactTitles)
    ON_BN_CLICKED(IDC_CONTACT_ADDRESS_FORMATS, &CContactEntGeneralPage_Pv::OnAddressFormats)
    ON_BN_CLICKED(IDC_CONTACT_PHONE_FORMATS, &CContactEntGeneralPage_Pv::OnPhoneFormats)
END_MESSAGE_MAP()

CContactEntGeneralPage_Pv::CContactEntGeneralPage_Pv(CEnt* pEnt)
    : CContactEntPageBase(pEnt, IDD_CONTACT_GENERAL_PAGE), m_bFormats(PrefOn("MaskFieldsEnabled", 0))
{
    // Must come before TitleRow() below, which copies the pointer into its binding.
    m_pTitleBox = &m_titleCombo;
    // A text checked against its format right after the format (or the text) is stored.
    auto check = [this](EField text) {
        // The inner function takes text by value because it runs long after this constructor has
        // returned. It does nothing while the page is being filled, or when field formats are off.
        return [this, text](CDataExchange* pDX) {
            if (!pDX->m_bSaveAndValidate || !m_bFormats)
                return;
            const EField format = CContactEnt::GetFormatField(text);
            // The format's own description text is the key to its mask manager. Without a document
            // the check gets a null manager.
            CPvDoc* pDoc = PvDocOf(*this);
            const CString key = GetContactEntConfig().GetFieldDescriptionLine(format, 3);
            if (!ValidateFieldFormat(text, format, pDoc ? pDoc->GetTextMaskMgr(key) : nullptr)) {
                // Leads the user back to the text that failed. The address is the last case, so a
                // further checked field needs a branch of its own or the focus would go to the
                // address.
                pDX->PrepareCtrl(text == c_strtel_phone    ? IDC_CONTACT_PHONE
                                 : text == c_strtel_phone2 ? IDC_CONTACT_PHONE_ALT
                                 : text == c_strtel_fax    ? IDC_CONTACT_FAX
                                 : text == c_strtel_mobile ? IDC_CONTACT_MOBILE
                                                           : IDC_CONTACT_ADDRESS);
                pDX->Fail();
            }
        };
    };
    // A growing list instead of one fixed table, since the format rows are present only when field
    // formats are on.
    std::vector<CEntBinding> rows = {
        TitleRow(),
        {IDC_CONTACT_FORENAMES, c_str_forename, entText},
        {IDC_CONTACT_SURNAME, c_str_surname, entText},
        {IDC_CONTACT_PREFIXES, c_str_prefixes, entText},
        {IDC_CONTACT_PREFIX_NO, c_str_prefixnumber, entText},
    };
    // The format is bound ahead of its phone number, so that both are stored when the number's
    // check runs. The fax and mobile rows below keep the same order.
    if (m_bFormats)
        rows.push_back({IDC_CONTACT_PHONE_FORMAT, c_str_phonemask, entCombo,
                        FormatBox(*this, &m_phoneFormatCombo, pvlist_phoneformats)});
    rows.push_back({IDC_CONTACT_PHONE, c_strtel_phone, entText, {.then = check(c_strtel_phone)}});
    rows.push_back({IDC_CONTACT_EMAIL, c_stremail_email, entText});
    rows.push_back({IDC_CONTACT_COUNTRY, c_str_country, entCombo, CountryBox(&m_countryCombo)});
    rows.push_back({IDC_CONTACT_IS_BREEDER, c_flag_breeder, entCheck});
    rows.push_back({IDC_CONTACT_IS_JUDGE, c_flag_judge, entCheck});
    rows.push_back({IDC_CONTACT_ADDRESS, c_strmulti_addr, entText});
    if (m_bFormats)
        rows.push_back({IDC_CONTACT_ADDRESS_FORMAT, c_str_addrmask, entCombo,
                        FormatBox(*this, &m_addressFormatCombo, pvlist_addressformats)});
    // The address is bound before its format, unlike the phone numbers, so its check waits for
    // this next row, when both are stored. The breeder question hangs here too because the breeder
    // box has been stored by now. A failed address check ends the exchange before the question is
    // asked.
    rows.push_back({IDC_CONTACT_IS_VET, c_flag_vet, entCheck, {.then = [this, check](CDataExchange* pDX) {
                        check(c_strmulti_addr)(pDX);
                        AskBreeder(pDX);
                    }}});
    rows.push_back({IDC_CONTACT_PHONE_ALT, c_strtel_phone2, entText, {.then = check(c_strtel_phone2)}});
    if (m_bFormats)
        rows.push_back({IDC_CONTACT_FAX_FORMAT, c_str_faxmask, entCombo,
                        FormatBox(*this, &m_faxFormatCombo, pvlist_phoneformats)});
    rows.push_back({IDC_CONTACT_FAX, c_strtel_fax, entText, {.then = check(c_strtel_fax)}});
    if (m_bFormats)
        rows.push_back({IDC_CONTACT_MOBILE_FORMAT, c_str_mobilemask, entCombo,
                        FormatBox(*this, &m_mobileFormatCombo, pvlist_phoneformats)});
    rows.push_back({IDC_CONTACT_MOBILE, c_strtel_mobile, entText, {.then = check(c_strtel_mobile)}});
    const CEntBinding rest[] = {
        {IDC_CONTACT_EMAIL_ALT, c_stremail_email2, entText},
        {IDC_CONTACT_WEBSITE, c_strwebsite_website, entText},
        {IDC_CONTACT_STUD_ENQUIRY, c_flag_stud_enquiry, entCheck},
        {IDC_CONTACT_USED_YOUR_STUDS, c_flag_usedyourstuds, entCheck},
        {IDC_CONTACT_USED_THEIR_STUDS, c_flag_usedtheirstuds, entCheck},
        {IDC_CONTACT_SALE_ENQUIRY, c_flag_animal_enquiry, entCheck},
        {IDC_CONTACT_BOUGHT_FROM_YOU, c_flag_boughtanimalsfromyou, entCheck},
        {IDC_CONTACT_BOUGHT_FROM_THEM, c_flag_boughtanimalsfromthem, entCheck},
        {IDC_CONTACT_STUD_ENQ_DATE, c_date_studenquiry, entDate, {.pCalendar = &m_studEnqDateButton}},
        {IDC_CONTACT_SALE_ENQ_DATE, c_date_saleenquiry, entDate, {.pCalendar = &m_saleEnqDateButton}},
        {IDC_CONTACT_IS_SHOW_MANAGER, c_flag_showmanager, entCheck},
        {IDC_CONTACT_IS_ORGANISING_BODY, c_flag_showorganisingbody, entCheck},
        {IDC_CONTACT_IS_STUD_OWNER, c_flag_studowner, entCheck},
        {IDC_CONTACT_IS_CLUB_SECRETARY, c_flag_clubsecretary, entCheck},
        {IDC_CONTACT_IS_SUPPLIER, c_flag_supplier, entCheck},
        {IDC_CONTACT_IS_MEDIA, c_flag_media, entCheck},
        {IDC_CONTACT_IS_PETSHOP, c_flag_petshop, entCheck},
        {IDC_CONTACT_IS_EMPLOYEE, c_flag_employee, entCheck},
        {IDC_CONTACT_IS_OTHER, c_flag_other, entCheck},
    };
    // These rows have no checks, so they simply follow the ones whose order matters.
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    for (const CEntBinding& row : rows)
        BindField(row);
}

// The base comes first, since the controls hidden and disabled below must exist by then.
BOOL CContactEntGeneralPage_Pv::OnInitDialog()
{
    const BOOL bResult = CContactEntPageBase::OnInitDialog();
    // Uses the value read in the constructor, not the setting itself, so the hidden controls match
    // the rows that were left out even if the setting has changed since.
    if (!m_bFormats) {
        // Without field formats the format boxes, their labels and buttons are not there.
        for (int id : {IDC_CONTACT_PHONE_FORMAT, IDC_CONTACT_PHONE_FORMAT_LABEL, IDC_CONTACT_FAX_FORMAT,
                       IDC_CONTACT_FAX_FORMAT_LABEL, IDC_CONTACT_MOBILE_FORMAT, IDC_CONTACT_MOBILE_FORMAT_LABEL,
                       IDC_CONTACT_ADDRESS_FORMAT, IDC_CONTACT_ADDRESS_FORMAT_LABEL, IDC_CONTACT_ADDRESS_FORMATS,
                       IDC_CONTACT_PHONE_FORMATS})
            if (CWnd* pCtrl = GetDlgItem(id))
                pCtrl->ShowWindow(SW_HIDE);
    }
    AddTips(this, {{IDC_CONTACT_TITLES, kTitlesTip},
                   {IDC_CONTACT_ADDRESS_FORMATS, "Click here to ~customise~ the address field formats."},
                   {IDC_CONTACT_PHONE_FORMATS, "Click here to ~customise~ the phone number formats."}});
    // With the names fixed, the title, forename and surname boxes can be read but not changed, and
    // the button for the titles list goes with them. The prefixes stay open.
    if (m_dwSheetFlags & cwf_names_fixed)
        for (int id : {IDC_CONTACT_TITLE, IDC_CONTACT_FORENAMES, IDC_CONTACT_SURNAME, IDC_CONTACT_TITLES})
            if (CWnd* pCtrl = GetDlgItem(id))
                pCtrl->EnableWindow(FALSE);
    m_initialised = 1;
    return bResult;
}

void CContactEntGeneralPage_Pv::DoDataExchange(CDataExchange* pDX)
{
    CContactEntPageBase::DoDataExchange(pDX);
}

// The list dialog gets no place to return a choice, so this edits the list only, and the box keeps
// its format. A cancelled or missing dialog changes nothing.
void CContactEntGeneralPage_Pv::OnAddressFormats()
{
    CPvDoc* pDoc = PvDocOf(*this);
    CRegDocConfigObjectMapMgr* pList = pDoc ? pDoc->GetPvList(pvlist_addressformats) : nullptr;
    CString chosen;
    m_addressFormatCombo.GetWindowText(chosen);
    if (!pList || !pList->HasListDialog() || !pList->ShowListDialog(pDoc, nullptr, chosen))
        return;
    RefillBox(m_addressFormatCombo, pvlist_addressformats, TRUE);
}

// Phone, fax and mobile draw on one list of formats, so all three boxes are filled again after an
// edit, each keeping its own text. The dialog opens on the format of the main phone number.
void CContactEntGeneralPage_Pv::OnPhoneFormats()
{
    CPvDoc* pDoc = PvDocOf(*this);
    CRegDocConfigObjectMapMgr* pList = pDoc ? pDoc->GetPvList(pvlist_phoneformats) : nullptr;
    CString chosen;
    m_phoneFormatCombo.GetWindowText(chosen);
    if (!pList || !pList->HasListDialog() || !pList->ShowListDialog(pDoc, nullptr, chosen))
        return;
    for (CMyComboBox* pBox : {&m_phoneFormatCombo, &m_faxFormatCombo, &m_mobileFormatCombo})
        RefillBox(*pBox, pvlist_phoneformats, TRUE);
}

// ---- The More page ---------------------------------------------------------------------------------

CContactEntMorePage_Pv::CContactEntMorePage_Pv(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_CONTACT_MORE_PAGE, UINT(0))
{
    // The caret goes to the end of the text, which is not selected, when an edit gets the focus.
    BindFields({
        {IDC_CONTACT_JUDGE_OF, c_strmulti_animalsjudged, entText, {.pEdit = &m_edits[0]}},
        {IDC_CONTACT_BREEDER_OF, c_strmulti_animalsbred, entText, {.pEdit = &m_edits[1]}},
        {IDC_CONTACT_SHOW_MANAGER_OF, c_strmulti_showsmanaged, entText, {.pEdit = &m_edits[2]}},
        {IDC_CONTACT_CLUB_SECRETARY_OF, c_strmulti_clubssecretaryof, entText, {.pEdit = &m_edits[3]}},
        {IDC_CONTACT_MEMBER_OF, c_strmulti_clubsmemberof, entText, {.pEdit = &m_edits[4]}},
    });
}

// ---- The simplified page ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CContactEntSimplifiedPage_Pv, CContactEntPageBase)
    ON_BN_CLICKED(IDC_CONTACT_TITLES, &CContactEntSimplifiedPage_Pv::OnContactTitles)
    ON_BN_CLICKED(IDC_CONTACT_MORE_FIELDS, &CContactEntSimplifiedPage_Pv::OnWantMoreFields)
END_MESSAGE_MAP()

CContactEntSimplifiedPage_Pv::CContactEntSimplifiedPage_Pv(CEnt* pEnt)
    : CContactEntPageBase(pEnt, IDD_CONTACT_SIMPLIFIED_PAGE)
{
    // Set before TitleRow() reads it, as on the general page.
    m_pTitleBox = &m_titleCombo;
    // This page has no format rows, so phone and address are stored without a format check. The
    // breeder question again hangs on the vet row, which comes after the breeder box. The last two
    // fields are also on the More page, which is not shown together with this one.
    BindFields({
        TitleRow(),
        {IDC_CONTACT_FORENAMES, c_str_forename, entText},
        {IDC_CONTACT_SURNAME, c_str_surname, entText},
        {IDC_CONTACT_PREFIXES, c_str_prefixes, entText},
        {IDC_CONTACT_PREFIX_NO, c_str_prefixnumber, entText},
        {IDC_CONTACT_PHONE, c_strtel_phone, entText},
        {IDC_CONTACT_EMAIL, c_stremail_email, entText},
        {IDC_CONTACT_COUNTRY, c_str_country, entCombo, CountryBox(&m_countryCombo)},
        {IDC_CONTACT_IS_BREEDER, c_flag_breeder, entCheck},
        {IDC_CONTACT_IS_JUDGE, c_flag_judge, entCheck},
        {IDC_CONTACT_ADDRESS, c_strmulti_addr, entText},
        {IDC_CONTACT_IS_VET, c_flag_vet, entCheck, {.then = [this](CDataExchange* pDX) { AskBreeder(pDX); }}},
        {IDC_CONTACT_JUDGE_OF, c_strmulti_animalsjudged, entText, {.pEdit = &m_judgeOfEdit}},
        {IDC_CONTACT_BREEDER_OF, c_strmulti_animalsbred, entText, {.pEdit = &m_breederOfEdit}},
    });
}

// The titles button is the only one given a tip, and fixed names are locked as on the general
// page.
BOOL CContactEntSimplifiedPage_Pv::OnInitDialog()
{
    const BOOL bResult = CContactEntPageBase::OnInitDialog();
    AddTips(this, {{IDC_CONTACT_TITLES, kTitlesTip}});
    if (m_dwSheetFlags & cwf_names_fixed)
        for (int id : {IDC_CONTACT_TITLE, IDC_CONTACT_FORENAMES, IDC_CONTACT_SURNAME, IDC_CONTACT_TITLES})
            if (CWnd* pCtrl = GetDlgItem(id))
                pCtrl->EnableWindow(FALSE);
    return bResult;
}

void CContactEntSimplifiedPage_Pv::DoDataExchange(CDataExchange* pDX)
{
    CContactEntPageBase::DoDataExchange(pDX);
}

// Only tells the user where the setting is; the open window stays as it is.
void CContactEntSimplifiedPage_Pv::OnWantMoreFields()
{
    InfoMsg(nullptr, "%s",
            "You are currently using the standard version of the Contact Details window - one that includes the most "
            "common fields.\n\nHowever, ~AppName~ supports many other fields in its Contact Records, such as "
            "alternative phone numbers, email addresses, notes, user defined fields and more.\n\nIf you want to use "
            "these additional fields, select 'Preferences' from the Configure menu, move to the 'User Interface' tab "
            "and check 'Use advanced contact records'.");
}

// ---- The sheet -----------------------------------------------------------------------------------------

CContactEntSheet::CContactEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_simplified(pEnt), m_general(pEnt), m_more(pEnt),
      m_notes(pEnt), m_userFields(pEnt), m_admin(pEnt)
{
    // All pages are members and are built in either case, but only those added here take part in
    // the window. The simplified page stands in for both General and More, giving four pages
    // instead of five. Adding them side by side would put the same fields on two pages, with the
    // later one to be stored overwriting the other.
    if (dwFlags & cwf_simplified_sheet)
        AddPage(&m_simplified);
    else {
        AddPage(&m_general);
        AddPage(&m_more);
    }
    AddPage(&m_notes);
    AddPage(&m_userFields);
    AddPage(&m_admin);
}

// A layout the caller asked for wins over the user's setting. With flags 0 and no stored setting
// the result is cwf_simplified_sheet; with the setting at 0 the flags come back unchanged, and the
// sheet then takes its full layout because the simplified flag is missing.
DWORD ChooseContactWindowLayout(DWORD dwFlags)
{
    if (dwFlags & (cwf_full_sheet | cwf_simplified_sheet | cwf_other_sheet))
        return dwFlags;
    return PrefOn("UseSimplifiedContactEntSheet", 1) ? dwFlags | cwf_simplified_sheet : dwFlags;
}

void RegisterContactEntDlgs()
{
    // Runs for each window asked for, so a changed layout setting takes effect the next time a
    // contact is opened. The runner takes ownership of the sheet. Commands that look for a factory
    // before opening a contact window find one only after this registration.
    RegisterEntDlgFactory(&GetContactEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
        const DWORD dwFlags = ChooseContactWindowLayout(request.dwFlags);
        return std::make_unique<CEntDlgRunnerOf<CContactEntSheet>>(std::make_unique<CContactEntSheet>(
            request.pEnt, request.bNew, dwFlags, request.strCaption, request.pParent));
    });
}
