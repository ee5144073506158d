// Map: country names · Breed page · the check against the breed data file · Health page · More
// page · Pictures page · Transfer page.
#include "records/animal/window/AnimalEntPages.h"

#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/LocaleSettings.h"
#include "foundation/MsgBox.h"
#include "foundation/ScopedCount.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"

#include "ui/questions/RadioQuestionDlg.h"

#include "breeding/BreedDoc.h"
#include "breeding/window/LookupConfigure.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalEntryRules.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/window/AnimalEntSheet.h"

namespace {

// Reads an integer preference as a switch: any value but 0 is on, and nDefault decides when the
// key has no value.
BOOL PrefOn(LPCTSTR key, int nDefault)
{
    return animalpref::GetInt(key, nDefault) != 0;
}

const char* const kBreedsEmpty = "There are currently no entries in the standard ~breed~ list.\n\nTo set up the "
                                 "~breed~ list, select '~Breeds~' from the Configure menu";

}  // namespace

// Puts the country of the user's locale first and the fixed list after it, leaving out the entry
// that equals it without regard to case. With "Canada" the result is Canada and the 19 others; a
// country outside the list gives 21 names, and an empty locale name gives the 20 in list order.
void GetCountryNames(CStringArray& names)
{
    static const char* const kCountries[] = {
        "Australia",    "Austria", "Belgium", "Canada",      "Denmark",        "Finland",       "France",
        "Germany",      "Ireland", "Italy",   "Netherlands", "New Zealand",    "Norway",        "Poland",
        "South Africa", "Spain",   "Sweden",  "Switzerland", "United Kingdom", "United States",
    };
    names.RemoveAll();
    const CString own = GetLocaleCountryName();
    if (!own.IsEmpty())
        names.Add(own);
    for (const char* country : kCountries)
        if (own.CompareNoCase(country) != 0)
            names.Add(country);
}

// ---- Breed page -------------------------------------------------------------------------------------

void CQuietBreedSelectButton::ApplySelectedEnt(CWnd* pPopup, int nEntry)
{
    // The page's exchange counter stays raised while the base writes the chosen entry, so code
    // that looks at the counter can tell these writes from the user's typing. Without a counter
    // the button behaves as its base class does.
    if (m_pCounter)
        ++*m_pCounter;
    CLookupDocSelectButton::ApplySelectedEnt(pPopup, nEntry);
    if (m_pCounter)
        --*m_pCounter;
}

BEGIN_MESSAGE_MAP(CAnimalEntBreedPage, CPvDocEntPage)
    ON_BN_CLICKED(IDC_ANIMAL_CONFIGURE_BREEDS, &CAnimalEntBreedPage::OnConfigureBreeds)
    ON_BN_CLICKED(IDC_ANIMAL_CUSTOMISE_BREEDS, &CAnimalEntBreedPage::OnCustomiseBreeds)
END_MESSAGE_MAP()

CAnimalEntBreedPage::CAnimalEntBreedPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_ANIMAL_BREED_PAGE, UINT(0))
{
    // The button shares the page's own counter, so a breed being applied and a data exchange raise
    // the same number. The button is a member of the page, so the pointer cannot outlive its
    // target.
    m_breedSelect.m_pCounter = &m_nExchanging;
    BindFields({
        {IDC_ANIMAL_TEMPERAMENT, a_str_temperament, entText, {.pEdit = &m_temperament}},
        {IDC_ANIMAL_FAULTS, a_strmulti_faults, entSelectedText, {.pEdit = &m_faults}},
        {IDC_ANIMAL_NONSTANDARD, a_flag_breed_isnonstd, entCheck},
    });
    // The breed fields are the page's own; a breed database shows them, with its lists.
    for (const LinkedFieldDef* p = GetBreedLinkedFields(); p->m_field != 0; ++p)
        if (p->Matches(lff_mainpage))
            DeclarePageField(static_cast<EField>(p->m_field));
    // The binding gets a function instead of the pointer, because configuring or checking the
    // breeds can replace the breed database while the page is open.
    if (GetBreedDatabase())
        BindLinkedFields(*this, GetBreedLinkedFields(), lff_mainpage, m_combos, [] { return GetBreedDatabase(); });
}

// The empty test comes first so that an animal whose sex is not entered counts as not male and
// keeps its gestation field.
BOOL CAnimalEntBreedPage::IsMale() const
{
    return !GetEnt()->IsFieldEmpty(a_flag_male) && GetEnt()->GetBOOLFieldVal(a_flag_male);
}

BOOL CAnimalEntBreedPage::OnInitDialog()
{
    CEnt* pEnt = GetEnt();
    // The default has to be in the record before the base call, whose first exchange loads the
    // controls from it. An animal without a gestation value thus starts with the preference, or
    // with 68 days if that is not set; for a male the exchange clears it again.
    if (pEnt->IsFieldEmpty(a_str_breeddb_gestation)) {
        CString days;
        days.Format("%d", animalpref::GetInt("DefaultDaysGestation", 68));
        pEnt->SetTextFieldVal(a_str_breeddb_gestation, days);
    }
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    if (CBreedDoc* pBreeds = GetBreedDatabase()) {
        // A chosen breed replaces the breed fields and fills only empty genotype fields.
        SetLinkedFieldsOnButton(*pBreeds, lff_mainpage, m_breedSelect, pEnt, TRUE, TRUE);
        SetLinkedFieldsOnButton(*pBreeds, lff_genetics, m_breedSelect, pEnt, FALSE, FALSE);
    }
    m_breedSelect.SetEmptyListMessage(kBreedsEmpty);
    AddButtonTips(
        this,
        {{IDC_ANIMAL_BREED_SELECT,
          "Click here to select the ~breed~ of the ~animal~ from the list of standard ~breeds~. By selecting a "
          "standard ~breed~ you can set up all of the ~breed~ fields in a single step."},
         {IDC_ANIMAL_CUSTOMISE_BREEDS,
          "Click here to ~customise~ the list of standard ~breeds~ that you see when you click the 'Choose From "
          "Standard ~Breeds~' button. E.g. you might want to restrict the list so it only contains ~breeds~ that you "
          "work with."},
         {IDC_ANIMAL_CONFIGURE_BREEDS,
          "Click here to ~customise~ the ~breed~ data file. The ~breed~ data file stores all the information about the "
          "standard ~breeds~, such as all the possible choices for the above fields."}});
    // Set to zero, not counted down, so the page leaves its set-up phase whatever value the
    // counter held until now.
    m_nExchanging = 0;
    return bResult;
}

BOOL CAnimalEntBreedPage::OnSetActive()
{
    if (!CPvDocEntPage::OnSetActive())
        return FALSE;
    const CScopedCount loading(m_nExchanging);
    // The sex is read again at each activation, since it may have changed while another page was
    // in front.
    const BOOL bMale = IsMale();
    if (bMale) {
        // Record and control are cleared together. If the control kept its old text, a later
        // exchange could store it again.
        GetEnt()->ClearFieldVal(a_str_breeddb_gestation);
        SetDlgItemText(IDC_BREED_GESTATION, "");
    }
    for (int id : {IDC_BREED_GESTATION, IDC_BREED_GESTATION_SPIN})
        if (CWnd* p = GetDlgItem(id))
            p->EnableWindow(!bMale);
    // The hint is held back only when the command line contains "install", in lower case and at
    // any position; with no application object or no command line it is shown.
    if (!AfxGetApp() || AfxGetApp()->m_lpCmdLine == nullptr || CString(AfxGetApp()->m_lpCmdLine).Find("install") < 0)
        InfoMsg("PromptAnimalBreedPage",
                "There are two approaches to setting the ~breed~ fields for ~aanimal~.\n\nOne is to click the 'Choose "
                "From Standard ~Breeds~' button, then select from a list of known ~breeds~. This list will normally "
                "include all ~breeds~ in the '~breed~ data file', which might be quite large. You can ~customise~ it "
                "by clicking the '~Customise~ Standard ~Breed~ List' button. To configure the actual ~breeds~ from "
                "which this list is drawn, click the 'Configure ~Breeds~' button.\n\nAlternatively you can simply "
                "select each field separately. Those fields that have arrows to their right have lists of common "
                "settings for those fields - click the arrows to select from these lists. To configure the lists, "
                "first click 'Configure ~Breeds~', then select 'Edit Field Lists'.\n\nFor further information about "
                "~breed~ fields and the ~breed~ data file see the help pages listed under Reference on the Help "
                "menu.");
    if (CBreedDoc* pBreeds = GetBreedDatabase()) {
        // The controls are loaded again from the record at each activation, after the male case
        // above has emptied the gestation field, so they show what the record now holds.
        LoadLinkedFieldsIntoControls(*pBreeds, lff_mainpage, *this, *GetEnt());
        m_breedSelect.SetLookupDoc(pBreeds);
    }
    return TRUE;
}

void CAnimalEntBreedPage::DoDataExchange(CDataExchange* pDX)
{
    // Lowered at every exit, a refused exchange included.
    const CScopedCount exchanging(m_nExchanging);
    CPvDocEntPage::DoDataExchange(pDX);
    CBreedDoc* pBreeds = GetBreedDatabase();
    // The same limits, 0 to 1000, are checked below for typed text, which the spin button does not
    // restrict. The two ranges must be changed together.
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BREED_GESTATION_SPIN)))
        pSpin->SetRange32(0, 1000);
    // This must follow the base exchange, which may just have stored text from the gestation
    // control. While saving, only the record is cleared; while loading, the control is emptied
    // too.
    if (IsMale()) {
        GetEnt()->ClearFieldVal(a_str_breeddb_gestation);
        if (!pDX->m_bSaveAndValidate)
            SetDlgItemText(IDC_BREED_GESTATION, "");
    } else if (pDX->m_bSaveAndValidate) {
        // The number is read only to validate it, and n is then dropped. "68" passes, "1001" or
        // "abc" refuses the exchange, and blank text skips the check, so the period may be left
        // out.
        CString days;
        GetDlgItemText(IDC_BREED_GESTATION, days);
        days.Trim();
        if (!days.IsEmpty()) {
            int n = 0;
            DDX_Text(pDX, IDC_BREED_GESTATION, n);
            DDV_MinMaxInt(pDX, n, 0, 1000);
        }
    }
    CLookupDocSelectButton::SubclassLookupDocSelectButton(pDX, IDC_ANIMAL_BREED_SELECT, m_breedSelect, pBreeds,
                                                          nullptr);
    const BOOL bNonStandard =
        !GetEnt()->IsFieldEmpty(a_flag_breed_isnonstd) && GetEnt()->GetBOOLFieldVal(a_flag_breed_isnonstd);
    // The check against the breed file runs only while saving, and a breed marked as non-standard
    // is exempt because it is not expected to match an entry.
    if (!pDX->m_bSaveAndValidate || bNonStandard)
        return;
    // Both preferences default to 0, so the check asks nothing until the user turns on at least
    // one of them.
    const BOOL bOk = ReconcileWithBreedDataFile(*GetEnt(), PrefOn("UpdateBreedDatabaseListsDuringAnimalEntry", 0),
                                                PrefOn("UpdateBreedDatabaseDuringAnimalEntry", 0), GetParent());
    // The breed file may have been replaced by the check.
    if (CBreedDoc* pNow = GetBreedDatabase()) {
        m_breedSelect.SetLookupDoc(pNow);
        ResetDropDownCombos(*pNow, lff_mainpage, m_combos);
    }
    // Fail leaves the function by an exception, so it has to come last: the button and the combos
    // are already attached to the current breed file when the user returns to the page.
    if (!bOk)
        pDX->Fail();
}

void CAnimalEntBreedPage::OnConfigureBreeds()
{
    ConfigureBreedDataFile(GetEnt()->GetReg()->GetDoc(), GetParent());
    // The database is fetched again after the dialog, which may have replaced it; the button and
    // the drop-down lists would otherwise go on using the former one.
    if (CBreedDoc* pBreeds = GetBreedDatabase()) {
        m_breedSelect.SetLookupDoc(pBreeds);
        RefreshDropDownLists(*pBreeds, lff_mainpage, m_combos);
    }
}

void CAnimalEntBreedPage::OnCustomiseBreeds()
{
    // Only the selection button is attached again here; the drop-down lists of the fields are left
    // as they are.
    EditBreedDataFile(GetEnt()->GetReg()->GetDoc(), GetParent());
    m_breedSelect.SetLookupDoc(GetBreedDatabase());
}

// ---- The check against the breed data file ------------------------------------------------------------

namespace {

// An empty value is given as the bare word, without quotes, so it can be told from a field that
// really contains the text 'empty'.
CString QuotedOrEmpty(const CString& value)
{
    return value.IsEmpty() ? CString("empty") : "'" + value + "'";
}

}  // namespace

// Compares the animal with the breed file in two stages: first the whole entry of its breed, then
// the single values against the drop-down lists. FALSE means the save must be refused, either
// because the user cancelled or because a new entry lacks a usable short name. TRUE covers
// everything else, including a missing breed file, both checks turned off and the answer No.
BOOL ReconcileWithBreedDataFile(CEnt& animal, BOOL bCheckLists, BOOL bCheckEntry, CWnd* pParent)
{
    CBreedDoc* pBreeds = GetBreedDatabase();
    if (!pBreeds || (!bCheckLists && !bCheckEntry))
        return TRUE;
    CReg* pReg = animal.GetReg();
    // The compared fields: the breed fields but the genotypes, the breed names and, for a male,
    // the gestation period.
    CFieldArray excluded;
    // The two names are not compared because they travel separately: the full name is the key of
    // the search, and both are passed on their own when an entry is added. A male has no gestation
    // period, so comparing it would report a difference for every breed that has one.
    excluded.Append(pBreeds->GetFlaggedFields());
    excluded.Add(a_str_breeddb_full);
    excluded.Add(a_str_breeddb_short);
    if (!animal.IsFieldEmpty(a_flag_male) && animal.GetBOOLFieldVal(a_flag_male))
        excluded.Add(a_str_breeddb_gestation);
    // Both arrays are filled from the same definitions with the same exclusions, so row i is the
    // same field in each. The loops below depend on this pairing; breedItems later takes the
    // file's values and animalItems the animal's.
    LinkedFieldItem breedItems[CAnimalEntBreedPage::LINKED_ROWS];
    LinkedFieldItem animalItems[CAnimalEntBreedPage::LINKED_ROWS];
    const int n = pBreeds->AddMissingLinkedFields(breedItems, excluded);
    pBreeds->AddMissingLinkedFields(animalItems, excluded);
    for (int i = 0; i < n; ++i)
        animalItems[i].m_strText = animal.GetTextOrDefault(animalItems[i].m_field, "");

    BOOL bChangedSomething = FALSE;
    const CString type = animal.GetTextOrDefault(a_str_breeddb_full, "");
    // Without a full breed name there is no key to search with, so the entry check is passed over
    // and only the list check can still run.
    if (bCheckEntry && !type.IsEmpty()) {
        if (pBreeds->FetchEntFieldsByKey(a_str_breeddb_full, type, n, breedItems)) {
            CStringArray lines;
            // This comparison respects case, unlike the list check further down: "Black" against
            // "black" counts as a difference here but as a match there.
            for (int i = 0; i < n; ++i)
                if (breedItems[i].m_strText != animalItems[i].m_strText) {
                    CString line;
                    line.Format(ExpandTerms("- %s field: %s in ~breed~ data file; in this ~animal~ it is %s"),
                                pReg->GetFieldLongLabel(breedItems[i].m_field).GetString(),
                                QuotedOrEmpty(breedItems[i].m_strText).GetString(),
                                QuotedOrEmpty(animalItems[i].m_strText).GetString());
                    lines.Add(line);
                }
            if (lines.GetSize() > 0) {
                // At most three differences are listed, the last index being inclusive. With five
                // lines the range is 0 to 2 and "etc." follows; with one line it is 0 to 0; with
                // exactly three, all are shown and nothing is added.
                CString shown = JoinStrings(lines, "\n", 0, std::min<int>(2, int(lines.GetSize()) - 1));
                if (lines.GetSize() > 3)
                    shown += "\netc.";
                CRadioQuestionDlg question(IDD_ANIMAL_UPDATE_BREED_FILE, pParent);
                question.m_strMessage.Format(
                    ExpandTerms("The ~breed~ data file entry for '%s' differs from this ~animal~ in the following "
                                "field(s):\n%s"),
                    type.GetString(), shown.GetString());
                // The preselected answer 2 has no branch below: the animal and the file both stay
                // as they are, and the list check still takes place.
                question.m_nSelection = 2;
                if (question.DoModal() != IDOK)
                    return FALSE;
                if (question.m_nSelection == 0) {
                    // Answer 0 makes the animal follow the file. All n rows are copied, so a field
                    // that is empty in the file is emptied in the animal as well.
                    for (int i = 0; i < n; ++i)
                        animal.SetTextOrNullStr(breedItems[i].m_field, breedItems[i].m_strText);
                    bChangedSomething = TRUE;
                } else if (question.m_nSelection == 1) {
                    // Answer 1 goes the other way and writes the animal's values into the entry
                    // found under this full name.
                    UpdateBreedDataFileEntry(type, n, animalItems);
                    bChangedSomething = TRUE;
                }
            }
        } else {
            const int answer = YesNoCancelMsg(
                nullptr,
                "There is no record in the ~breed~ data file with ~fullbreed~ '%s'.\n\nWould you like to add one, "
                "based on the data given here for this ~animal~?\n\nNOTE: If you never want to be asked this "
                "question you can disable it: select 'Preferences' from the Configure menu, move to the 'Misc' tab "
                "and then uncheck 'Update ~breed~ data file entries during ~animal~ entry'.",
                type);
            if (answer == IDCANCEL)
                return FALSE;
            // The answer No leaves the breed unlisted and goes on to the list check; only Cancel
            // refuses the save.
            if (answer == IDYES) {
                const CString shortBreed = animal.GetTextOrDefault(a_str_breeddb_short, "");
                if (shortBreed.IsEmpty()) {
                    WarningMsg(nullptr, 0,
                               "You need to enter something in the ~shortbreed~ field before an entry can be added to "
                               "the ~breed~ data file");
                    return FALSE;
                }
                // The short name must be unique in the breed file, so it is looked up before
                // anything is written. On a clash the save is refused and the user can enter
                // another one.
                if (pBreeds->FindEntByKeyText(a_str_breeddb_short, shortBreed) != ENTRY_NONE) {
                    WarningMsg(nullptr, 0,
                               "There is an existing record in the ~breed~ data file which has the ~shortbreed~ field "
                               "set to '%s'.\n\nThe ~breed~ data file requires that the ~shortbreed~ field is unique - "
                               "no other ~breed~ entry may have the same value.",
                               shortBreed);
                    return FALSE;
                }
                AddBreedDataFileEntry(type, shortBreed, n, animalItems);
                bChangedSomething = TRUE;
            }
        }
    }
    // Once the first stage has changed the animal or the file, the list check is left out for this
    // save, so the user is not asked a second question.
    if (!bCheckLists || bChangedSomething)
        return TRUE;
    // Fetched again because dialogs may have been open since the pointer was taken.
    pBreeds = GetBreedDatabase();
    if (!pBreeds)
        return TRUE;
    // Filled from the front without gaps, so the first nMissing rows are the valid ones. At most n
    // rows are used, since each compared field adds one at most.
    LinkedFieldItem missing[CAnimalEntBreedPage::LINKED_ROWS];
    int nMissing = 0;
    CStringArray texts;
    for (int i = 0; i < n; ++i) {
        const EField field = animalItems[i].m_field;
        const CString& value = animalItems[i].m_strText;
        // Fields without a drop-down list have no standard values to be missing from, and an empty
        // value is never offered as a new one.
        if (value.IsEmpty() || pBreeds->GetDropDownFields().Find(field) < 0)
            continue;
        CStringArray values;
        pBreeds->GetDropDownValues(field, values, TRUE);
        BOOL bFound = FALSE;
        for (int k = 0; k < values.GetSize() && !bFound; ++k)
            bFound = values[k].CompareNoCase(value) == 0;
        if (bFound)
            continue;
        // Init sets the field and its definition only for this row; the text is stored separately,
        // as the animal spells it.
        missing[nMissing].Init(field, animalItems[i].m_pDef);
        missing[nMissing].m_strText = value;
        ++nMissing;
        CString text;
        text.Format("%s field = '%s'", pReg->GetFieldLongLabel(field).GetString(), value.GetString());
        texts.Add(text);
    }
    if (nMissing == 0)
        return TRUE;
    const int answer = YesNoCancelMsg(
        nullptr,
        "The following field value(s) are not in the standard list(s):\n\n%s\n\nDo you want to add these "
        "to the standard field list(s)?\n\nNOTE: If you never want to be asked this question you can "
        "disable it: select 'Preferences' from the Configure menu, move to the 'Misc' tab and then "
        "uncheck 'Update ~breed~ field lists during ~animal~ entry'.",
        JoinStrings(texts, ", "));
    // Cancel refuses the save. No accepts it and keeps the value in the animal without adding it
    // to the list, so the same question can come up at the next save.
    if (answer == IDCANCEL)
        return FALSE;
    if (answer == IDYES)
        AddBreedDataFileListValues(nMissing, missing);
    return TRUE;
}

// ---- Health page ---------------------------------------------------------------------------------------

namespace {
const char* const kVetTip =
    "If the ~animal~ normally sees the same vet, click here to set the name of that vet. This is especially useful "
    "if you use the vet or vaccination records feature, because when you add such a record, the vet field can then "
    "be automatically filled in.";
const char* const kBoughtFromTip =
    "If this ~animal~ belongs to you, and you bought/obtained it from someone else, click here to select that "
    "person.\r\n\r\nNOTE: an alternative - and often better - way to record the purchase of ~aanimal~ is to use the "
    "'Record Purchase' option on the Tools menu. To do this, close the ~Animal~ Details window and then select "
    "'Record Purchase' on the Tools menu. Note that you can only do this for ~animals~ that are not currently owned "
    "by the ~licenced~ user(s).";
const char* const kSoldToTip =
    "If this ~animal~ originally belonged to you, and you have sold or otherwise transferred it to someone else, "
    "click here to select that person.\r\n\r\nNOTE: an alternative - and often better - way to record the sale of "
    "~aanimal~ that you own is to use the 'Record Sale' option on the Tools menu. To do this, close the ~Animal~ "
    "Details window and then select 'Record Sale' on the Tools menu. Note that you can only do this for ~animals~ "
    "that are currently owned by the ~licenced~ user(s).";

// A country box: the program's country names.
CEntBindingOptions CountryBox(CMyComboBox* pBox)
{
    // The box receives a function that builds the names, so the list is made when the binding asks
    // for it, not when the page is constructed.
    return {.pCombo = pBox, .items = [](CStringArray& names) { GetCountryNames(names); }};
}
}  // namespace

CAnimalEntHealthPage::CAnimalEntHealthPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_ANIMAL_HEALTH_PAGE, UINT(0))
{
    // The options pass addresses of the page's own controls, so these must remain members that
    // live as long as the bindings.
    BindFields({
        {IDC_ANIMAL_VACCINATIONS, a_str_vacc_summary, entText},
        {IDC_ANIMAL_BLOOD_TYPE, a_str_bloodtype, entText},
        {IDC_ANIMAL_CAUSE_OF_DEATH, a_str_causeofdeath, entText},
        {IDC_ANIMAL_HEALTH_NOTES, a_strmulti_healthnotes, entSelectedText, {.pEdit = &m_notes}},
        {IDC_ANIMAL_USUAL_VET, a_refcontact_usualvet, entRef, ContactLink(&m_vet, "d-c-vets", kVetTip)},
        {IDC_ANIMAL_WEIGHT, a_str_weight, entText},
        {IDC_ANIMAL_DIED, a_date_death, entDate, {.pCalendar = &m_calendar}},
    });
}

// ---- More page -----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnimalEntMorePage, CPvDocEntPage)
    ON_EN_CHANGE(IDC_ANIMAL_REGNO, &CAnimalEntMorePage::OnRegNoChange)
    ON_EN_CHANGE(IDC_ANIMAL_REGNO2, &CAnimalEntMorePage::OnRegNoAltChange)
    ON_BN_CLICKED(IDC_ANIMAL_REG_BODIES, &CAnimalEntMorePage::OnRegisteringBodies)
END_MESSAGE_MAP()

namespace {
// Index 0 is the first registration and 1 the second. The same index selects the number control,
// the body field and the box in m_bodies, so the order must agree in all three.
const int kRegNoIds[2] = {IDC_ANIMAL_REGNO, IDC_ANIMAL_REGNO2};
const EField kBodyFields[2] = {a_str_regbody, a_str_regbody2};
}  // namespace

CAnimalEntMorePage::CAnimalEntMorePage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_ANIMAL_MORE_PAGE, UINT(0))
{
    // The controls of the first registration use element 0 of each member array and those of the
    // second use element 1; SelectBody relies on this for m_bodies.
    BindFields({
        {IDC_ANIMAL_REGNO, a_str_regno, entText},
        {IDC_ANIMAL_REGBODY, a_str_regbody, entCombo, RegisteringBodyBox(*this, &m_bodies[0])},
        {IDC_ANIMAL_REGDATE, a_date_registered, entDate, {.pCalendar = &m_calendars[0]}},
        {IDC_ANIMAL_REGCOUNTRY, a_str_regcountry, entCombo, CountryBox(&m_countries[0])},
        {IDC_ANIMAL_REGNO2, a_str_regno2, entText},
        {IDC_ANIMAL_REGBODY2, a_str_regbody2, entCombo, RegisteringBodyBox(*this, &m_bodies[1])},
        {IDC_ANIMAL_REGDATE2, a_date_registered2, entDate, {.pCalendar = &m_calendars[1]}},
        {IDC_ANIMAL_REGCOUNTRY2, a_str_regcountry2, entCombo, CountryBox(&m_countries[1])},
        {IDC_ANIMAL_ALT_NAME, a_str_name2, entText},
        {IDC_ANIMAL_POINTS, a_str_points, entText},
        {IDC_ANIMAL_LEGS, a_str_legs, entText},
        {IDC_ANIMAL_GCNUMBER, a_str_gcnumber, entText},
        {IDC_ANIMAL_TATTOO, a_str_tattoo, entText},
        {IDC_ANIMAL_BRANDMARK, a_str_brandmark, entText},
        {IDC_ANIMAL_WINS, a_strmulti_wins, entSelectedText, {.pEdit = &m_wins}},
        {IDC_ANIMAL_IN_REG_DOCS, a_flag_includeinregistrationdocs, entCheck},
        {IDC_ANIMAL_FOR_BREEDING, a_flag_forbreeding, entCheck},
        {IDC_ANIMAL_ACTIVE, a_flag_isactive, entCheck},
        {IDC_ANIMAL_INBREEDING_LOCK, a_flag_inbreedinglock, entCheck},
    });
}

BOOL CAnimalEntMorePage::OnInitDialog()
{
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    AddButtonTips(this, {{IDC_ANIMAL_REG_BODIES,
                          "Click here to ~customise~ the list of possible registration bodies/~organisations~."}});
    // From here on a change in a number field may select the registering body, because SelectBody
    // acts only while the counter is zero.
    m_nExchanging = 0;
    return bResult;
}

// Loading the number fields sends the same change notifications as typing does. The raised counter
// makes SelectBody ignore them; otherwise opening a record could replace its stored registering
// body with one guessed from the number.
void CAnimalEntMorePage::DoDataExchange(CDataExchange* pDX)
{
    // Lowered at every exit, a refused exchange included.
    const CScopedCount exchanging(m_nExchanging);
    CPvDocEntPage::DoDataExchange(pDX);
}

// Works on any window that has a number field, not just this page. It does nothing when the
// preference, on by default, is switched off or when the box has no window yet.
void SelectRegisteringBodyFromRegNo(CWnd& dlg, CRegDoc* pDoc, int nRegNoIDC, CMyComboBox& bodies)
{
    if (!PrefOn("AutoDetectRegistry", 1) || !bodies.GetSafeHwnd())
        return;
    CString regNo;
    dlg.GetDlgItemText(nRegNoIDC, regNo);
    CStringArray names;
    GetConfigObjectNames(pDoc, FindRegisteringBodyList(pDoc), names);
    const int found = FindRegisteringBodyInRegNo(regNo, names);
    // With no match the present choice stays, so a body picked by hand is not cleared while the
    // number is being typed. SelectString searches from the top for an item that begins with the
    // name.
    if (found >= 0)
        bodies.SelectString(-1, names[found]);
}

void CAnimalEntMorePage::SelectBody(int nGroup)
{
    // Runs for every keystroke in the number field, but only for changes made outside an exchange.
    if (m_nExchanging == 0)
        SelectRegisteringBodyFromRegNo(*this, GetEnt()->GetReg()->GetDoc(), kRegNoIds[nGroup], m_bodies[nGroup]);
}

void CAnimalEntMorePage::OnRegNoChange()
{
    SelectBody(0);
}

void CAnimalEntMorePage::OnRegNoAltChange()
{
    SelectBody(1);
}

void CAnimalEntMorePage::OnRegisteringBodies()
{
    CRegDoc* pDoc = GetEnt()->GetReg()->GetDoc();
    CStringArray bodies;
    CString chosen;
    // If the list is not confirmed, neither box is touched.
    if (!EditConfigObjectList(pDoc, FindRegisteringBodyList(pDoc), m_bodies[0], "", "registering bodies", bodies,
                              chosen))
        return;
    // Both boxes draw on the same list of bodies, so both are refilled although the editor was
    // opened with the first one.
    for (int g = 0; g < 2; ++g)
        RefillComboItems(kBodyFields[g], &m_bodies[g], bodies, FALSE);
}

// ---- Pictures page ---------------------------------------------------------------------------------------

namespace {
// The three arrays run in parallel: element i of each belongs to the same picture, as do
// m_browse[i], m_edits[i] and m_pictures[i].
const int kPictureIds[4] = {IDC_ANIMAL_PICTURE1, IDC_ANIMAL_PICTURE2, IDC_ANIMAL_PICTURE3, IDC_ANIMAL_PICTURE4};
const int kFrameIds[4] = {IDC_ANIMAL_PICTURE1_FRAME, IDC_ANIMAL_PICTURE2_FRAME, IDC_ANIMAL_PICTURE3_FRAME,
                          IDC_ANIMAL_PICTURE4_FRAME};
const EField kPictureFields[4] = {a_strpath_picture1, a_strpath_picture2, a_strpath_picture3, a_strpath_picture4};
}  // namespace

CAnimalEntPicturesPage::CAnimalEntPicturesPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_ANIMAL_PICTURES_PAGE, UINT(0))
{
    // The binding takes the address of m_pictures[i], not its value, because the picture itself is
    // only created in OnInitDialog.
    for (int i = 0; i < 4; ++i)
        BindField({kPictureIds[i], kPictureFields[i], entPictureFile,
                   PictureFile(&m_browse[i], &m_edits[i], &m_pictures[i])});
}

BOOL CAnimalEntPicturesPage::OnInitDialog()
{
    // The pictures have to exist before the base call, whose first exchange loads the picture
    // fields through the addresses bound in the constructor.
    for (int i = 0; i < 4; ++i)
        m_pictures[i] = CreatePictureOverFrame(this, kFrameIds[i]);
    return CPvDocEntPage::OnInitDialog();
}

// ---- Transfer page --------------------------------------------------------------------------------------

CAnimalEntTransferPage::CAnimalEntTransferPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_ANIMAL_TRANSFER_PAGE, UINT(0))
{
    // In the member arrays, element 0 belongs to the animal coming in (import, purchase) and
    // element 1 to its leaving (export, sale).
    BindFields({
        {IDC_ANIMAL_IMPORT_FROM, a_str_countryimportedfrom, entCombo, CountryBox(&m_countries[0])},
        {IDC_ANIMAL_EXPORT_TO, a_str_countryexportedto, entCombo, CountryBox(&m_countries[1])},
        {IDC_ANIMAL_PURCHASE_PRICE, a_currency_purchaseprice, entCurrency, {.pCalculator = &m_calculators[0]}},
        {IDC_ANIMAL_SALE_PRICE, a_currency_saleprice, entCurrency, {.pCalculator = &m_calculators[1]}},
        {IDC_ANIMAL_BOUGHT_ON, a_date_purchased, entDate, {.pCalendar = &m_calendars[0]}},
        {IDC_ANIMAL_SOLD_ON, a_date_sold, entDate, {.pCalendar = &m_calendars[1]}},
        {IDC_ANIMAL_BOUGHT_FROM, a_refcontact_purchasedfrom, entRef,
         ContactLink(&m_boughtFrom, nullptr, kBoughtFromTip)},
        {IDC_ANIMAL_SOLD_TO, a_refcontact_soldto, entRef, ContactLink(&m_soldTo, nullptr, kSoldToTip)},
    });
}

BOOL CAnimalEntTransferPage::OnInitDialog()
{
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    // The note is set at run time because its terms have to be expanded first, which fixed text in
    // the dialog resource would not allow.
    SetDlgItemText(
        IDC_ANIMAL_TRANSFER_NOTE,
        ExpandTerms("NOTE: If you wish to record the sale or purchase of ~aanimal~, whilst you can directly edit the "
                    "fields given here, it is generally better to use the 'Record Purchase' and 'Record Sale' options "
                    "on the Tools menu.\n\ne.g. If you sell ~aanimal~/~child~, you are recommended to use 'Record "
                    "Sale' because this will combine the tasks of:\n- setting the 'transfer out' fields;\n- "
                    "optionally adding an accounting record if you entered a price;\n- optionally printing an invoice "
                    "if you added an accounting record;\n- optionally printing a receipt if you have been paid as "
                    "well"));
    return bResult;
}
