// Map: the six genotype rows of the breed database's linked-field table · the breed-default
// transfer list · the page's commands · the page.
#include "records/animal/window/AnimalGeneticsPage.h"

#include "resources/animal/ids/AnimalGeneticsPage.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/window/WindowUtil.h"

#include "registers/Reg.h"

#include "ui/Cmd.h"
#include "ui/MyDialog.h"
#include "ui/errors/ErrorAndWarningsDlg.h"
#include "ui/questions/ListDlg.h"

#include "breeding/BreedDoc.h"
#include "breeding/BreedEnt.h"
#include "breeding/window/LookupPageSupport.h"
#include "genetics/AnimalGenotype.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/MatingPrediction.h"
#include "genetics/window/GeneticsDlg.h"
#include "genetics/window/GenotypeSelector.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalGenetics.h"
#include "records/animal/window/AnimalEntSheet.h"

namespace {

// Posted by the page to itself after a genotype edit.
constexpr UINT WM_REFRESH_PHENOTYPE = WM_USER + 0x249;

// Genetics counts as available exactly when the text giving the reason against it is empty, so the
// buttons and that text cannot disagree.
BOOL GeneticsAvailable()
{
    return GetGeneticsUnavailableText().IsEmpty();
}

// The genotype rows of the breed database's linked-field table: their field and edit.
template <class F> void ForEachGenotypeRow(F f)
{
    // The table ends at the row whose m_field is 0. Rows of other kinds are passed over, so f sees
    // the genotype rows in table order.
    for (const LinkedFieldDef* p = GetBreedLinkedFields(); p->m_field != 0; ++p)
        if (p->Matches(lff_genetics))
            f(static_cast<EField>(p->m_field), static_cast<int>(p->m_controlId));
}

// The transfer list between an animal and its breed entry: for each genotype kind its common,
// male and female value, then the sex-specific flag.
constexpr int kTransferItems = 19;
// Three values for each of six kinds take slots 0 to 17 and the flag takes slot 18. The assertion
// checks this constant only; the constructor also relies on GetBreedGenotypeGroupCount() being
// six.
static_assert(kTransferItems == 3 * 6 + 1, "six genotype kinds of three values and the flag");

// One breed entry's genotype defaults as an array of field and text pairs, the form in which they
// are both fetched and written back. Call Fetch before Item: until then bSexSpecific is FALSE and
// Item gives the common value whatever the sex.
struct CBreedDefaults {
    LinkedFieldItem items[kTransferItems];
    BOOL bSexSpecific = FALSE;

    // The order common, male, female is what Item counts on: kind g starts at slot 3 * g. For kind
    // 2 the common value is in slot 6, the male in 7 and the female in 8.
    CBreedDefaults()
    {
        int n = 0;
        for (int g = 0; g < GetBreedGenotypeGroupCount(); ++g) {
            const BreedGenotypeGroup& group = GetBreedGenotypeGroup(g);
            items[n++].Init(group.m_common, nullptr);
            items[n++].Init(group.m_male, nullptr);
            items[n++].Init(group.m_female, nullptr);
        }
        // After six kinds n is 18, the last slot. The flag travels with the values so that a save
        // writes it back too.
        items[n].Init(breeddb_flag_hassexspecificgenotypes, nullptr);
    }
    // FALSE when the breed data file has no entry of the full breed.
    BOOL Fetch(CString& fullBreed)
    {
        // A breed database that cannot be had gives FALSE just as a missing entry does, so callers
        // show the same message for both.
        CBreedDoc* pBreeds = GetBreedDatabase();
        if (!pBreeds || !pBreeds->FetchEntFields(a_str_breeddb_full, fullBreed, kTransferItems, items))
            return FALSE;
        // The flag is also needed as a BOOL, so the entry is looked up once more and asked for it
        // directly. If no entry is found, or its flag is not set, the common values are used.
        const int nEntry = pBreeds->FindEntByKeyText(a_str_breeddb_full, fullBreed);
        CEnt* pEntry = nEntry == ENTRY_NONE ? nullptr : pBreeds->GetLookupReg()->GetEnt(nEntry);
        bSexSpecific = pEntry && pEntry->GetBOOLOrDefault(breeddb_flag_hassexspecificgenotypes, FALSE) == TRUE;
        return TRUE;
    }
    // The item of a genotype kind for the sex (1 male, 0 female) or, without sex-specific
    // values, the common one.
    LinkedFieldItem& Item(int group, int sex) { return items[3 * group + (!bSexSpecific ? 0 : sex == 1 ? 1 : 2)]; }
};

// The cast is unchecked: the page must have been made for an animal record.
CAnimalEnt& AnimalOf(CAnimalEntGeneticsPage& page)
{
    return static_cast<CAnimalEnt&>(*page.GetEnt());
}

// Tells whether the record's sex is known; the selection command needs it because the selector and
// the genotype reading both take a sex.
BOOL HasSex(CAnimalEntGeneticsPage& page)
{
    return AnimalOf(page).GetSex() != sex_unknown;
}

// The page's parent is the record's property sheet. Messages and dialogs opened from the page are
// given the sheet as their parent, not the page.
CWnd* SheetOf(CAnimalEntGeneticsPage& page)
{
    return page.GetParent();
}

// ---- The page's commands ----------------------------------------------------------------------

class CAnimalEntGeneticsPageConfigureGeneticsCmd : public CCmd<CAnimalEntGeneticsPage> {
public:
    // Derives from CCmd directly and adds no check of the gene configuration: this command has to
    // stay usable while there is none, since it is the way to set one up.
    explicit CAnimalEntGeneticsPageConfigureGeneticsCmd(CAnimalEntGeneticsPage* pPage)
        : CCmd<CAnimalEntGeneticsPage>(pPage, IDC_ANIMAL_GENETICS_CONFIGURE)
    {}
    void Execute() override
    {
        CWnd* pSheet = SheetOf(*m_pOwner);
        {
            // The inner block destroys the dialog object before the closing flag is tested, so the
            // record window is ended only after the dialog on top of it has gone.
            CGeneticsDlg dlg(m_pOwner->GetEnt()->GetReg()->GetDoc(), pSheet);
            dlg.DoModal();
        }
        // The program is closing its dialogs: the record window goes too.
        if (ClosingAllDialogsFlag)
            if (auto* pPropSheet = dynamic_cast<CPropertySheet*>(pSheet))
                pPropSheet->EndDialog(IDCANCEL);
    }
};

// Base of the load, save and two verify commands, which make no sense without a usable gene
// configuration.
class CAnimalEntGeneticsPageGenotypeBaseCmd : public CCmd<CAnimalEntGeneticsPage> {
public:
    using CCmd<CAnimalEntGeneticsPage>::CCmd;
    // The general check comes first; the configuration is asked about only when that one passes.
    BOOL IsEnabled() override { return CCmd::IsEnabled() && GeneticsAvailable(); }
};

// Copies the breed entry's default genotypes over the animal's own. All checks come before the
// first write, so a command that ends in a warning leaves the record as it was.
class CAnimalEntGeneticsPageLoadFromBreedDefaultCmd : public CAnimalEntGeneticsPageGenotypeBaseCmd {
public:
    explicit CAnimalEntGeneticsPageLoadFromBreedDefaultCmd(CAnimalEntGeneticsPage* pPage)
        : CAnimalEntGeneticsPageGenotypeBaseCmd(pPage, IDC_ANIMAL_GENETICS_LOAD_BREED_DEFAULT)
    {}
    void Execute() override
    {
        CAnimalEntGeneticsPage& page = *m_pOwner;
        CAnimalEnt& animal = AnimalOf(page);
        // The breed is read from the record, not from a control of this page.
        CString fullBreed = animal.GetTextFieldVal(a_str_breeddb_full);
        if (fullBreed.IsEmpty()) {
            WarningMsg(nullptr, 0,
                       "You need to specify the ~fullbreed~ of this ~animal~ before you can load default ~breed~ "
                       "~genotypes~ from the ~breed~ data file.");
            return;
        }
        CBreedDefaults defaults;
        if (!defaults.Fetch(fullBreed)) {
            WarningMsg(nullptr, 0,
                       "Cannot locate an entry in the ~breed~ data file for ~fullbreed~ '%s'.\n\nIn order to set the "
                       "~genotypes~ to the defaults for a given ~breed~, there needs to be a record in the ~breed~ "
                       "data file that matches the ~fullbreed~ of this ~animal~. At present there is no such record "
                       "in the ~breed~ data file.\n\nTo configure the ~breed~ data file, select '~Breeds~' from the "
                       "Configure menu.",
                       fullBreed);
            return;
        }
        const int sex = animal.GetSex();
        // Item takes every sex other than 1 as female, so an unknown sex has to be stopped here or
        // the animal would get the female values.
        if (defaults.bSexSpecific && sex == sex_unknown) {
            WarningMsg(nullptr, 0,
                       "~Genotypes~ for ~fullbreed~ '%s' are specified separately for each sex in the ~breed~ "
                       "database. However this ~animal~ does not have its sex set, so ~AppName~ cannot deduce which "
                       "~genotypes~ to use.\n\nPlease set the sex of this ~animal~ first.",
                       fullBreed);
            return;
        }
        // Stays TRUE only if every kind's value is empty; one filled value is enough to suppress
        // the closing message.
        BOOL bAllEmpty = TRUE;
        for (int g = 0; g < GetBreedGenotypeGroupCount(); ++g) {
            // Whichever slot the value comes from, it goes into the animal's common field of that
            // kind. For a male and a sex-specific breed, kind 2 is read from slot 7. An empty
            // default clears the animal's field, so nothing of the old genotype is left mixed with
            // the new one.
            const CString& value = *defaults.Item(g, sex).m_pText;
            bAllEmpty = bAllEmpty && value.IsEmpty();
            animal.SetTextOrNullStr(GetBreedGenotypeGroup(g).m_common, value);
        }
        // The edits must be reloaded before the posted refresh is handled: OnRefreshPhenotype
        // first stores the edits into the record, and old text left in them would overwrite the
        // defaults just loaded.
        page.LoadGenotypeControls();
        page.PostPhenotypeRefresh();
        // Only a notice: by now the animal's genotype fields have already been cleared.
        if (bAllEmpty)
            InfoMsg("NoBreedDefaultGenotypes",
                    "No ~genotypes~ were located in the ~breed~ data file for ~fullbreed~ '%s'", fullBreed);
    }
};

// The reverse of loading: the animal's genotype becomes the default in the breed entry with its
// full breed. It changes an existing entry and does not add one.
class CAnimalEntGeneticsPageSaveAsBreedDefaultCmd : public CAnimalEntGeneticsPageGenotypeBaseCmd {
public:
    explicit CAnimalEntGeneticsPageSaveAsBreedDefaultCmd(CAnimalEntGeneticsPage* pPage)
        : CAnimalEntGeneticsPageGenotypeBaseCmd(pPage, IDC_ANIMAL_GENETICS_SAVE_BREED_DEFAULT)
    {}
    void Execute() override
    {
        CAnimalEntGeneticsPage& page = *m_pOwner;
        // The page's data is exchanged before the record is read, and a failed validation ends the
        // command with nothing saved.
        if (!page.UpdateData(TRUE))
            return;
        CAnimalEnt& animal = AnimalOf(page);
        CString fullBreed = animal.GetTextFieldVal(a_str_breeddb_full);
        if (fullBreed.IsEmpty()) {
            WarningMsg(nullptr, 0,
                       "You need to specify the ~fullbreed~ of this ~animal~ before you can save its ~genotypes~ as "
                       "the ~breed~ default.");
            return;
        }
        // Fetched for saving as well, because all 19 items are written back together and those not
        // changed here must hold the entry's present values.
        CBreedDefaults defaults;
        if (!defaults.Fetch(fullBreed)) {
            WarningMsg(nullptr, 0,
                       "Cannot locate an entry in the ~breed~ data file for ~fullbreed~ '%s'.\n\nIn order to save the "
                       "given ~genotypes~ as the defaults for the associated ~breed~, there needs to be a record in "
                       "the ~breed~ data file that matches the ~fullbreed~ of this ~animal~. At present there is no "
                       "such record in the ~breed~ data file.\n\nTo configure the ~breed~ data file, select "
                       "'~Breeds~' from the Configure menu.",
                       fullBreed);
            return;
        }
        // Saving an empty genotype would wipe the breed's defaults, so it needs an explicit yes,
        // with No as the default button. An animal with a genotype goes through without the
        // question.
        if (animal.GetGenotypeText().IsEmpty() &&
            !YesNoMsgDefaultNo(nullptr, 0,
                               "There is no ~genotype~ entered for this ~animal~.\n\nDo you mean to remove all default "
                               "~genotypes~ associated with this ~breed~ of ~animal~?"))
            return;
        const int sex = animal.GetSex();
        // With separate values for each sex there is no telling which set to replace, and Item
        // would pick the female one for an unknown sex.
        if (defaults.bSexSpecific && sex == sex_unknown) {
            WarningMsg(nullptr, 0,
                       "The sex has not been specified for this ~animal~, yet the default ~genotypes~ for this ~breed~ "
                       "of ~animal~ are given separately for each sex in the ~breed~ data file entry.\n\nTo make this "
                       "change to the ~breed~ data file, select '~Breeds~' from the Configure menu and directly "
                       "modify the relevant ~breed~ entry.");
            return;
        }
        // Only the values of the animal's own sex (or the common ones) change; the rest are
        // written back as fetched.
        for (int g = 0; g < GetBreedGenotypeGroupCount(); ++g)
            *defaults.Item(g, sex).m_pText = animal.GetTextFieldVal(GetBreedGenotypeGroup(g).m_common);
        // Writes the whole array, flag included. For a female of a sex-specific breed slots 2, 5,
        // 8, 11, 14 and 17 carry the animal's values and the others go back as they came.
        UpdateBreedDataFileEntry(fullBreed, kTransferItems, defaults.items);
    }
};

// Lets the user pick the genotype in the selector window. The present genotype is worked out from
// the record as the starting point, and the choice is turned back into field texts.
class CAnimalEntGeneticsPageSelectGenotypeCmd : public CCmd<CAnimalEntGeneticsPage> {
public:
    explicit CAnimalEntGeneticsPageSelectGenotypeCmd(CAnimalEntGeneticsPage* pPage)
        : CCmd<CAnimalEntGeneticsPage>(pPage, IDC_ANIMAL_GENETICS_SELECT)
    {}
    // Needs the animal's sex on top of the configuration. HasSex is asked last, after the general
    // check and the configuration check have passed.
    BOOL IsEnabled() override { return CCmd::IsEnabled() && GeneticsAvailable() && HasSex(*m_pOwner); }
    void Execute() override
    {
        CAnimalEntGeneticsPage& page = *m_pOwner;
        if (!page.UpdateData(TRUE))
            return;
        const CString caption = ExpandTerms("Select ~Genotype~");
        CAnimalEnt& animal = AnimalOf(page);
        // The request carries data both ways: DetermineGenotype fills in the genotype and the
        // sections, the selector changes the genotype, and the result is read from the same
        // object.
        CGenotypeSelectRequest request(GetOwningDialogOrFrame(&page));
        request.sex = animal.GetSex();
        request.title = caption;
        CString genotypeText, error;
        CStringArray warnings;
        // A failure is an error that ends the command. Doubts about the present genotype arrive in
        // warnings instead and leave the decision to the user.
        if (!animal.DetermineGenotype(request.sex, genotypeText, nullptr, request.genotype, &request.section,
                                      &request.genesSection, nullptr, error, &warnings, DG_ALLOWEMPTY | DG_LENIENT)) {
            WarningMsgCaption(caption, "%s", error);
            return;
        }
        // The message text already puts a dash before the first warning, so the separator supplies
        // one only for those that follow.
        if (warnings.GetSize() > 0 &&
            !YesNoMsgCaption(nullptr, caption,
                             "The following problems/inconsistencies were found in the current ~genotypes~ for this "
                             "~animal~:\n\n- %s\n\n\nDo you want to continue?",
                             JoinStrings(warnings, "\n - ")))
            return;
        // Cancelling the selector leaves the record untouched. The section is tested as well
        // because it is dereferenced below to write the fields.
        if (!CGenotypeSelector::Run(request) || !request.genesSection)
            return;
        CAnimalGeneticsRecords records(animal);
        // The chosen genotype goes into the record first and from there into the edits. With the
        // edits left as they were, the next refresh would store the old texts over the choice.
        request.genesSection->GenotypeToFieldTexts(request.genotype, records, animal.GetEntryNo(), request.sex);
        page.LoadGenotypeControls();
        page.PostPhenotypeRefresh();
    }
};

// Compares the breed fields with what the genotype implies and reports on both sides: the fields
// that disagree and those that agree.
class CAnimalEntGeneticsPageVerifyGenotypeCmd : public CAnimalEntGeneticsPageGenotypeBaseCmd {
public:
    explicit CAnimalEntGeneticsPageVerifyGenotypeCmd(CAnimalEntGeneticsPage* pPage)
        : CAnimalEntGeneticsPageGenotypeBaseCmd(pPage, IDC_ANIMAL_GENETICS_VERIFY_FIELDS)
    {}
    void Execute() override
    {
        CAnimalEntGeneticsPage& page = *m_pOwner;
        if (!page.UpdateData(TRUE))
            return;
        const CString caption = ExpandTerms("Verify ~Genotype~");
        CAnimalEnt& animal = AnimalOf(page);
        CStringArray problems, consistent;
        animal.VerifyGenotypeAgainstFields(problems, &consistent);
        // Joined by ", " as the record window's own check joins them.
        const CString names = JoinStrings(consistent, ", ");
        // No problems can mean two things. With consistent fields the genotype has been confirmed;
        // with none, nothing could be compared, and that is shown as a warning rather than as
        // success.
        if (problems.GetSize() == 0) {
            if (consistent.GetSize() == 0)
                WarningMsgCaption(caption, "Cannot determine any ~breed~ field values for the stated ~genotype~.");
            else
                InfoMsgCaption(caption, nullptr,
                               "%d field(s) checked and found to be consistent with the stated %s: %s",
                               static_cast<int>(consistent.GetSize()), ExpandTerms("~genotype~"), names);
            return;
        }
        // Problems do not hide the agreement found: the note under the list names the consistent
        // fields or says that there were none. Only the fixed sentence holds ~ terms to expand;
        // the field names are added as they are.
        const CString note =
            consistent.GetSize() == 0
                ? ExpandTerms("No field(s) were verified as being consistent with the stated ~genotype~.")
                : "The following field(s) did however appear to be consistent: " + names;
        ShowErrorsAndWarnings(animal.GetReg()->GetDoc(), caption, 1040, problems, EWF_PLAIN, note, SheetOf(page));
    }
};

// Checks the genotype against what the parents can pass on, and can go on to list the genotypes
// possible for their offspring.
class CAnimalEntGeneticsPageVerifyAgainstParentsCmd : public CAnimalEntGeneticsPageGenotypeBaseCmd {
public:
    explicit CAnimalEntGeneticsPageVerifyAgainstParentsCmd(CAnimalEntGeneticsPage* pPage)
        : CAnimalEntGeneticsPageGenotypeBaseCmd(pPage, IDC_ANIMAL_GENETICS_VERIFY_PARENTS)
    {}
    void Execute() override
    {
        CAnimalEntGeneticsPage& page = *m_pOwner;
        if (!page.UpdateData(TRUE))
            return;
        const CString caption = "Verify Against Parents";
        CAnimalEnt& animal = AnimalOf(page);
        CStringArray messages;
        CPotentialLitter litter;
        // One call fills both results: the messages decide whether there is anything to report,
        // and the litter decides whether there is a list to offer.
        animal.VerifyGenotypeAgainstParents(messages, &litter);
        if (messages.GetSize() == 0) {
            InfoMsgCaption(caption, nullptr, "~Genotype~ appears to be consistent with the ~genotypes~ of the parents");
            return;
        }
        CRegDoc* pDoc = animal.GetReg()->GetDoc();
        // Without possible genotypes there is nothing to view, so the messages are shown without
        // the question.
        if (litter.genotypes.empty()) {
            ShowErrorsAndWarnings(pDoc, caption, 1041, messages, EWF_PLAIN, nullptr, SheetOf(page));
            return;
        }
        // Any answer but yes ends the command here; the record has not been changed on either
        // path.
        if (!AskAboutErrorsAndWarnings(
                pDoc, caption, 1041, messages, EWF_ENTER_IS_YES | EWF_QUESTION,
                ExpandTerms("Would you like to view the possible ~genotypes~ the parents can give rise to?"),
                SheetOf(page)))
            return;
        CListDlg list(IDD_LIST, SheetOf(page));
        list.SetCaption(ExpandTerms("Possible ~Genotypes~"));
        // The lines are put into the dialog's string list before DoModal, which shows them.
        litter.GetGenotypeLines(list.m_strings);
        list.DoModal();
    }
};

}  // namespace

// ---- The page ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CAnimalEntGeneticsPage, CPvDocEntPage)

BEGIN_MESSAGE_MAP(CAnimalEntGeneticsPage, CPvDocEntPage)
    ON_MESSAGE(WM_REFRESH_PHENOTYPE, &CAnimalEntGeneticsPage::OnRefreshPhenotype)
    ON_COMMAND(IDC_ANIMAL_GENETICS_CONFIGURE, &CAnimalEntGeneticsPage::OnConfigureGenetics)
    ON_COMMAND(IDC_ANIMAL_GENETICS_LOAD_BREED_DEFAULT, &CAnimalEntGeneticsPage::OnLoadFromBreedDefault)
    ON_COMMAND(IDC_ANIMAL_GENETICS_SAVE_BREED_DEFAULT, &CAnimalEntGeneticsPage::OnSaveAsBreedDefault)
    ON_COMMAND(IDC_ANIMAL_GENETICS_SELECT, &CAnimalEntGeneticsPage::OnSelectGenotype)
    ON_COMMAND(IDC_ANIMAL_GENETICS_VERIFY_PARENTS, &CAnimalEntGeneticsPage::OnVerifyAgainstParents)
    ON_COMMAND(IDC_ANIMAL_GENETICS_VERIFY_FIELDS, &CAnimalEntGeneticsPage::OnVerifyGenotype)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_ANIMAL_GENETICS_CONFIGURE, IDC_ANIMAL_GENETICS_VERIFY_FIELDS,
                               &CAnimalEntGeneticsPage::OnUpdateCommand)
END_MESSAGE_MAP()

CAnimalEntGeneticsPage::CAnimalEntGeneticsPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_ANIMAL_GENETICS_PAGE, UINT(0))
{
    // Declares the genotype fields as belonging to this page, taken from the same table that the
    // loading and storing of the edits go through.
    ForEachGenotypeRow([this](EField field, int) { DeclarePageField(field); });
    // The breed database is passed as a function, so it is fetched when the binding asks for it
    // and not held as a pointer by the page.
    BindLinkedFields(*this, GetBreedLinkedFields(), lff_genetics, m_combos, [] { return GetBreedDatabase(); });
}

// The base call comes first because it creates the controls that the tips are attached to.
BOOL CAnimalEntGeneticsPage::OnInitDialog()
{
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    AddButtonTips(
        this,
        {{IDC_ANIMAL_GENETICS_VERIFY_FIELDS,
          "Click here to verify that the stated ~genotype~ is consistent with the gene rules that apply to the given "
          "~breed~. This requires that the gene configuration is set up to associate ~genotypes~ with known "
          "~breeds~."},
         {IDC_ANIMAL_GENETICS_VERIFY_PARENTS,
          "Click here to verify that the stated ~genotype~ is consistent with those of the parents. E.g. if both "
          "parents are homozygous for a given gene, it is not possible for this ~animal~ to be heterozygous for the "
          "same gene."},
         {IDC_ANIMAL_GENETICS_CONFIGURE, "Click here to set up the gene configuration."},
         {IDC_ANIMAL_GENETICS_SELECT,
          "Click here to select the ~genotype~ of the ~animal~ in a 'friendly' way - i.e. as an alternative to simply "
          "keying in the ~genotype~ field(s). The window that is displayed here is entirely dependent upon the chosen "
          "gene configuration and will be disabled if the chosen gene configuration does not use this feature."},
         {IDC_ANIMAL_GENETICS_LOAD_BREED_DEFAULT,
          "Click here to set the ~genotype~ fields for this ~animal~ to the defaults for its ~breed~.\n\nThis is "
          "achieved by looking up the ~breed~ (as given on the ~Breed~ tab) in the ~breed~ data file, and copying the "
          "associated ~genotype~ from the ~breed~ data file entry into this window."},
         {IDC_ANIMAL_GENETICS_SAVE_BREED_DEFAULT,
          "Click here to save the ~genotype~ fields as entered for this ~animal~ as the defaults for its "
          "~breed~.\n\nThis is achieved by looking up the ~breed~ (as given on the ~Breed~ tab) in the ~breed~ data "
          "file, and setting the ~genotype~ fields in the located ~breed~ data file entry to those displayed on this "
          "window."}});
    return bResult;
}

// Filling the edits sends EN_CHANGE for each one, which OnCommand would answer with a refresh. The
// hold suppresses these, and one refresh is posted at the end when data went to the controls.
// Saving from the controls posts none.
void CAnimalEntGeneticsPage::DoDataExchange(CDataExchange* pDX)
{
    // The earlier count is kept so that an exchange running inside another hold does not lift it:
    // a count of 1 on entry is 1 again afterwards.
    const int previous = m_nNoRefresh;
    m_nNoRefresh = 1;
    CPvDocEntPage::DoDataExchange(pDX);
    m_nNoRefresh = previous;
    if (!pDX->m_bSaveAndValidate)
        PostPhenotypeRefresh();
}

// Runs each time the page comes to the front. The record may have changed on another tab
// meanwhile, so the edits are loaded from it before the phenotype is computed.
BOOL CAnimalEntGeneticsPage::OnSetActive()
{
    if (!CPvDocEntPage::OnSetActive())
        return FALSE;
    // Missing configuration does not keep the page from opening; the genotype fields can still be
    // filled in.
    if (!GeneticsAvailable())
        InfoMsg(nullptr, "You need to set up the gene configuration in order to fully use the features on this tab "
                         "(click the 'Gene Configuration' button).");
    LoadGenotypeControls();
    PostPhenotypeRefresh();
    return TRUE;
}

BOOL CAnimalEntGeneticsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // In WM_COMMAND the high word holds the notification code and the low word the control id.
    // While m_nNoRefresh is above 0 the change comes from the program and not from typing.
    if (HIWORD(wParam) == EN_CHANGE && m_nNoRefresh == 0) {
        const int nID = LOWORD(wParam);
        BOOL bGenotypeEdit = FALSE;
        ForEachGenotypeRow([&](EField, int nControl) { bGenotypeEdit = bGenotypeEdit || nControl == nID; });
        if (bGenotypeEdit)
            PostPhenotypeRefresh();
    }
    // The message goes on to the base class in every case; the refresh is only an addition to the
    // normal handling.
    return CPvDocEntPage::OnCommand(wParam, lParam);
}

void CAnimalEntGeneticsPage::LoadGenotypeControls()
{
    // A count and not a flag, so holds can nest. It works because SetWindowText sends EN_CHANGE
    // before it returns, while the count is still raised.
    ++m_nNoRefresh;
    CEnt& ent = *GetEnt();
    ForEachGenotypeRow([&](EField field, int nControl) {
        // A table row without a control on the page is passed over. An empty field is shown as an
        // empty edit without asking for its text.
        if (CWnd* pEdit = GetDlgItem(nControl))
            pEdit->SetWindowText(ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field));
    });
    --m_nNoRefresh;
}

// Called by the phenotype refresh, so typed genotypes reach the record soon after each change and
// not only when the page is left. A row without a control leaves its field alone.
void CAnimalEntGeneticsPage::StoreGenotypeControls()
{
    CEnt& ent = *GetEnt();
    ForEachGenotypeRow([&](EField field, int nControl) {
        if (CWnd* pEdit = GetDlgItem(nControl)) {
            CString text;
            pEdit->GetWindowText(text);
            ent.SetTextOrNullStr(field, text);
        }
    });
}

// Posting lets the current handler finish first: the refresh sees the edits after the change that
// caused it. Before the window exists, as in an early call, nothing is posted.
void CAnimalEntGeneticsPage::PostPhenotypeRefresh()
{
    if (GetSafeHwnd())
        PostMessage(WM_REFRESH_PHENOTYPE);
}

LRESULT CAnimalEntGeneticsPage::OnRefreshPhenotype(WPARAM, LPARAM)
{
    if (!GetSafeHwnd())
        return 0;
    // The phenotype is computed from the record, so what is in the edits has to be stored there
    // first. For this reason code that writes genotype fields must reload the edits before the
    // refresh arrives.
    StoreGenotypeControls();
    CString phenotype, assumed;
    AnimalOf(*this).GetPhenotypeText(phenotype, 2, FALSE, &assumed);
    // The assumed genotype gets its own paragraph, set off by a blank line, and is left out
    // entirely when nothing was assumed.
    CString text = "Computed phenotype:\r\n" + phenotype;
    if (!assumed.IsEmpty())
        text += "\r\n\r\nAssumed genotype:\r\n" + assumed;
    SetDlgItemText(IDC_ANIMAL_PHENOTYPE, text);
    return 0;
}

// This handler and those below build a command for the one call and run it through
// ExecuteIfEnabled, so the conditions that grey a button also guard its execution.
void CAnimalEntGeneticsPage::OnConfigureGenetics()
{
    CAnimalEntGeneticsPageConfigureGeneticsCmd(this).ExecuteIfEnabled();
}

void CAnimalEntGeneticsPage::OnLoadFromBreedDefault()
{
    CAnimalEntGeneticsPageLoadFromBreedDefaultCmd(this).ExecuteIfEnabled();
}

void CAnimalEntGeneticsPage::OnSaveAsBreedDefault()
{
    CAnimalEntGeneticsPageSaveAsBreedDefaultCmd(this).ExecuteIfEnabled();
}

void CAnimalEntGeneticsPage::OnSelectGenotype()
{
    CAnimalEntGeneticsPageSelectGenotypeCmd(this).ExecuteIfEnabled();
}

void CAnimalEntGeneticsPage::OnVerifyAgainstParents()
{
    CAnimalEntGeneticsPageVerifyAgainstParentsCmd(this).ExecuteIfEnabled();
}

void CAnimalEntGeneticsPage::OnVerifyGenotype()
{
    CAnimalEntGeneticsPageVerifyGenotypeCmd(this).ExecuteIfEnabled();
}

// Serves the whole id range from the configure button to the field check, as the message map sets
// it. Each case builds the same command class as the matching handler, so a button's state and its
// action follow one IsEnabled. A new button needs a case here, a handler and an id within the
// range.
void CAnimalEntGeneticsPage::OnUpdateCommand(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID) {
    case IDC_ANIMAL_GENETICS_CONFIGURE:
        CAnimalEntGeneticsPageConfigureGeneticsCmd(this).UpdateCmdUI(pCmdUI);
        break;
    case IDC_ANIMAL_GENETICS_LOAD_BREED_DEFAULT:
        CAnimalEntGeneticsPageLoadFromBreedDefaultCmd(this).UpdateCmdUI(pCmdUI);
        break;
    case IDC_ANIMAL_GENETICS_SAVE_BREED_DEFAULT:
        CAnimalEntGeneticsPageSaveAsBreedDefaultCmd(this).UpdateCmdUI(pCmdUI);
        break;
    case IDC_ANIMAL_GENETICS_SELECT:
        CAnimalEntGeneticsPageSelectGenotypeCmd(this).UpdateCmdUI(pCmdUI);
        break;
    case IDC_ANIMAL_GENETICS_VERIFY_PARENTS:
        CAnimalEntGeneticsPageVerifyAgainstParentsCmd(this).UpdateCmdUI(pCmdUI);
        break;
    case IDC_ANIMAL_GENETICS_VERIFY_FIELDS:
        CAnimalEntGeneticsPageVerifyGenotypeCmd(this).UpdateCmdUI(pCmdUI);
        break;
    // An id inside the range that has no command here is left as it is.
    default:
        break;
    }
}
