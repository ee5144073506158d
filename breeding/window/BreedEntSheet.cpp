// The breed entry's sheet. Map: the Breed page; the genotype page's exchange, option buttons and
// labels; its three commands (gene configuration, select a genotype for the left or right
// column) with the genetics engine read through a breed entry's view of the records; the sheet.
#include "breeding/window/BreedEntSheet.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/window/WindowUtil.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "ui/Cmd.h"
#include "ui/controls/ControlDDX.h"

#include "breeding/BreedDoc.h"
#include "breeding/BreedEnt.h"
#include "breeding/window/LookupWindowServices.h"
#include "genetics/AllelePairList.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"
#include "genetics/window/GeneticsDlg.h"
#include "genetics/window/GenotypeSelector.h"

#include <map>

namespace {
// The breed entry as the genetics engine sees a record: entry 0, of the sex asked for.
class CBreedEntGeneticsRecords : public CGeneticsRecords {
public:
    // Keeps a reference to the entry, so the entry must outlive this view.
    CBreedEntGeneticsRecords(CEnt& ent, int sex) : m_ent(ent), m_sex(sex) {}
    // A breed has no pedigree here: no parents, and no children or siblings are collected below.
    // The engine can work only from the entry's own fields.
    int GetFather(int) const override { return ENTRY_NONE; }
    int GetMother(int) const override { return ENTRY_NONE; }
    int GetSex(int) const override { return m_sex; }
    // The entry number is not looked at, as there is only one record. The text is put together
    // from the genotype fields in the order GetGenotypeFields lists them.
    CString GetGenotypeText(int) const override
    {
        CString text;
        std::vector<EField> fields;
        GetGenotypeFields(fields);
        for (EField field : fields)
            AppendWithSpace(text, GetLookupFieldText(m_ent, field));
        return text;
    }
    BOOL GetFieldText(int entry, EField field, CString& text) const override
    {
        // An empty field is reported as missing, so a caller sees FALSE and its text untouched
        // rather than TRUE with an empty text.
        if (entry != 0 || !m_ent.HasField(field) || m_ent.IsFieldEmpty(field))
            return FALSE;
        text = GetLookupFieldText(m_ent, field);
        return TRUE;
    }
    void SetFieldTextOrNull(int entry, EField field, const CString& text) override
    {
        // Writes for another entry, or for a field this record lacks, are ignored without a
        // message.
        if (entry == 0 && m_ent.HasField(field))
            m_ent.SetTextOrNullStr(field, text);
    }
    CString GetEntName(int) const override { return GetLookupFieldText(m_ent, a_str_breeddb_full); }
    CString GetFieldLongLabel(EField field) const override
    {
        // An entry that belongs to no register has no labels, and the label is then empty.
        return m_ent.GetReg() ? m_ent.GetReg()->GetFieldLongLabel(field) : CString();
    }
    void CollectChildren(std::vector<int>&, int) const override {}
    void CollectSiblings(std::vector<int>&, int, int, int) const override {}

private:
    CEnt& m_ent;
    int m_sex;
};

// The texts a genotype gives each genotype field, caught instead of stored.
class CBreedEntFieldCapture : public CBreedEntGeneticsRecords {
public:
    using CBreedEntGeneticsRecords::CBreedEntGeneticsRecords;
    // Replaces the storing version, so the breed entry stays unchanged while the engine writes.
    // Fields the entry lacks are caught as well, and a second text for the same field replaces the
    // first.
    void SetFieldTextOrNull(int, EField field, const CString& text) override { texts[field] = text; }
    std::map<EField, CString> texts;
};

// The genotype page's commands.
class CBreedGeneticsPageConfigureGeneticsCmd : public CCmd<CBreedGeneticsPage> {
public:
    explicit CBreedGeneticsPageConfigureGeneticsCmd(CBreedGeneticsPage* pPage)
        : CCmd<CBreedGeneticsPage>(pPage, IDC_GENOTYPE_CONFIGURE)
    {}
    // Needs no more than the base command, so the configuration can be opened even while
    // GetGeneticsUnavailableText keeps the select commands disabled.
    BOOL IsEnabled() override { return CCmd::IsEnabled(); }
    void Execute() override
    {
        CGeneticsDlg dlg(GetBreedDatabase(), GetOwningDialogOrFrame(m_pOwner));
        dlg.DoModal();
    }
};

// Selects a genotype for one column: the left (male, or common) or the right (female).
class CBreedGeneticsPageSelectGenotypeCmd : public CCmd<CBreedGeneticsPage> {
public:
    CBreedGeneticsPageSelectGenotypeCmd(CBreedGeneticsPage* pPage, UINT nID, BOOL bRight)
        : CCmd<CBreedGeneticsPage>(pPage, nID), m_bRight(bRight)
    {}
    BOOL IsEnabled() override
    {
        if (!CCmd::IsEnabled() || !GetGeneticsUnavailableText().IsEmpty())
            return FALSE;
        // The right column can be used only with sex-specific genotypes; in common mode its edits
        // are disabled and blank.
        return !m_bRight || m_pOwner->IsSexSpecificSelected();
    }
    void Execute() override;

private:
    BOOL m_bRight;
};

class CBreedGeneticsPageSelectMaleGenotypeCmd : public CBreedGeneticsPageSelectGenotypeCmd {
public:
    explicit CBreedGeneticsPageSelectMaleGenotypeCmd(CBreedGeneticsPage* pPage)
        : CBreedGeneticsPageSelectGenotypeCmd(pPage, IDC_GENOTYPE_SELECT_LEFT, FALSE)
    {}
};

class CBreedGeneticsPageSelectFemaleGenotypeCmd : public CBreedGeneticsPageSelectGenotypeCmd {
public:
    explicit CBreedGeneticsPageSelectFemaleGenotypeCmd(CBreedGeneticsPage* pPage)
        : CBreedGeneticsPageSelectGenotypeCmd(pPage, IDC_GENOTYPE_SELECT_RIGHT, TRUE)
    {}
};

// Takes the column's text from the edits, finds the gene rules for the breed, parses the text into
// allele pairs, lets the user change them in the selector and spreads the result over the column's
// edits. The result goes to the edits only; the entry receives it at the page's next saving
// exchange. Every early return leaves the edits as they were.
void CBreedGeneticsPageSelectGenotypeCmd::Execute()
{
    CBreedGeneticsPage& page = *m_pOwner;
    // Does nothing in the middle of a data exchange. UpdateData(TRUE) then brings the entry up to
    // date with the page, because the search for the gene rules reads the entry and not the
    // controls.
    if (page.m_nExchangeGuard != 0 || !page.UpdateData(TRUE))
        return;
    const BOOL bSexSpecific = page.IsSexSpecificSelected();
    const CString title = ExpandTerms(m_bRight       ? "Select ~Female~ ~Genotype~"
                                      : bSexSpecific ? "Select ~Male~ ~Genotype~"
                                                     : "Select ~Genotype~");
    // The sex is 0 for female, 1 for male and 2 for a common genotype. The right button gives 0;
    // the left one gives 1 when sex-specific is selected and 2 when it is not.
    const int sex = m_bRight ? 0 : (bSexSpecific ? 1 : 2);

    // The column's genotype, its non-empty texts joined by single spaces.
    CString genotype;
    for (int g = 0; g < GetBreedGenotypeGroupCount(); ++g) {
        const BreedGenotypeGroup& group = GetBreedGenotypeGroup(g);
        CString text;
        // Each group is one row with a left and a right edit, and the command's column decides
        // which of the two is read.
        page.GetDlgItemText(static_cast<int>(m_bRight ? group.m_nRightEditId : group.m_nLeftEditId), text);
        text.Trim();
        AppendWithSpace(genotype, text);
    }

    CBreedEntGeneticsRecords records(*page.GetEnt(), sex);
    const CGenomeSet* pSet = GetCurrentGeneConfiguration();
    // Looks up the rules for entry 0, the only one the view answers for. No current configuration
    // and no matching section end in the same warning.
    const CGenome* pSection = pSet ? pSet->FindGenomeFor(records, 0) : nullptr;
    if (!pSection) {
        WarningMsgCaption(title,
                          "unable to determine gene rules. You may need to set up other fields e.g. ~Breed~ fields in "
                          "order for the correct genetic rules to be located.");
        return;
    }
    // The genes come from the section that ResolveGenesSection gives, which need not be pSection
    // itself, so the selector is handed both.
    const CGenome* pGenes = pSection->ResolveGenesSection();
    CAllelePairList pairs;
    // With an empty column there is nothing to parse, and the selector starts with no pairs.
    if (pGenes && !genotype.IsEmpty()) {
        const CString error = pairs.Parse(genotype, *pGenes, sex, 0);
        // Parse reports success with an empty text. On an error the command stops before the
        // selector opens, so the text the user typed stays in the edits to be corrected.
        if (!error.IsEmpty()) {
            WarningMsgCaption(title, "error in %s '%s' - %s", ExpandTerms("~genotype~"), genotype, error);
            return;
        }
    }
    CGenotypeSelectRequest request(GetOwningDialogOrFrame(&page));
    request.sex = sex;
    request.title = title;
    request.section = pSection;
    request.genesSection = pGenes;
    request.genotype = pairs;
    // Without a genes section the selector is not opened. After Run, request.genotype holds the
    // user's choice; a cancelled selector changes nothing.
    if (!pGenes || !CGenotypeSelector::Run(request))
        return;
    // Each row takes the pairs of its genes, as the animal's genotype fields do.
    CBreedEntFieldCapture capture(*page.GetEnt(), sex);
    // The engine splits the genotype into texts for each field. Writing them to the capture
    // instead of the entry lets the edits be filled first, so the choice is stored only with the
    // rest of the page.
    pGenes->GenotypeToFieldTexts(request.genotype, capture, 0, sex);
    for (int g = 0; g < GetBreedGenotypeGroupCount(); ++g) {
        const BreedGenotypeGroup& group = GetBreedGenotypeGroup(g);
        // The texts are looked up under the row's common field for either column; only the edit
        // that receives them depends on the column. A row the genotype gave no text is blanked, so
        // that genes removed in the selector don't stay behind.
        auto found = capture.texts.find(group.m_common);
        page.SetDlgItemText(static_cast<int>(m_bRight ? group.m_nRightEditId : group.m_nLeftEditId),
                            found == capture.texts.end() ? CString() : found->second);
    }
}
}  // namespace

// ---- The Breed page ------------------------------------------------------------------------------------

CBreedBreedPage::CBreedBreedPage(CEnt* pEnt, CLookupDoc* pDoc) : CEntPage(pEnt, IDD_BREED_PAGE, "Breed")
{
    // The callback keeps the document pointer, so the document must outlive the page.
    BindLinkedFields(*this, pDoc->GetLinkedFields(), lff_mainpage, m_combos, [pDoc] { return pDoc; });
}

BOOL CBreedBreedPage::OnInitDialog()
{
    const BOOL result = CEntPage::OnInitDialog();
    ExpandWindowTerms(*this);
    return result;
}

BOOL CBreedBreedPage::OnSetActive()
{
    const BOOL result = CEntPage::OnSetActive();
    // Only the first activation drives the window, not each return to this page. The flag is set
    // before the call, so another activation during it does not start it again.
    if (!m_bShown) {
        m_bShown = TRUE;
        if (CPropertySheet* pSheet = GetParentSheet())
            DriveLookupWindow(*pSheet);
    }
    return result;
}

void CBreedBreedPage::DoDataExchange(CDataExchange* pDX)
{
    CEntPage::DoDataExchange(pDX);
    DDX_SetSpinRange(pDX, IDC_BREED_GESTATION, 0, 1000);
    if (pDX->m_bSaveAndValidate) {
        // The number goes into a local variable only to be checked: 63 and 1000 pass, while 1001
        // makes the exchange fail and UpdateData return FALSE.
        int days = 0;
        DDX_Text(pDX, IDC_BREED_GESTATION, days);
        DDV_MinMaxInt(pDX, days, 0, 1000);
    }
}

// ---- The Genotype page ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBreedGeneticsPage, CEntPage)
    ON_BN_CLICKED(IDC_GENOTYPE_COMMON, &CBreedGeneticsPage::OnGenotypeModeClicked)
    ON_BN_CLICKED(IDC_GENOTYPE_SEXSPECIFIC, &CBreedGeneticsPage::OnGenotypeModeClicked)
    ON_COMMAND(IDC_GENOTYPE_CONFIGURE, &CBreedGeneticsPage::OnConfigureGenetics)
    ON_COMMAND(IDC_GENOTYPE_SELECT_LEFT, &CBreedGeneticsPage::OnSelectMaleGenotype)
    ON_COMMAND(IDC_GENOTYPE_SELECT_RIGHT, &CBreedGeneticsPage::OnSelectFemaleGenotype)
    ON_UPDATE_COMMAND_UI(IDC_GENOTYPE_CONFIGURE, &CBreedGeneticsPage::OnUpdateConfigureGenetics)
    ON_UPDATE_COMMAND_UI(IDC_GENOTYPE_SELECT_LEFT, &CBreedGeneticsPage::OnUpdateSelectMaleGenotype)
    ON_UPDATE_COMMAND_UI(IDC_GENOTYPE_SELECT_RIGHT, &CBreedGeneticsPage::OnUpdateSelectFemaleGenotype)
END_MESSAGE_MAP()

CBreedGeneticsPage::CBreedGeneticsPage(CEnt* pEnt) : CEntPage(pEnt, IDD_BREED_GENOTYPE_PAGE, "Genotype") {}

BOOL CBreedGeneticsPage::IsSexSpecificSelected() const
{
    // Reads the button and not the entry, so it follows the user's click before anything is
    // stored. Before the page has a window the answer is FALSE.
    return GetSafeHwnd() && IsDlgButtonChecked(IDC_GENOTYPE_SEXSPECIFIC) == BST_CHECKED;
}

void CBreedGeneticsPage::DoDataExchange(CDataExchange* pDX)
{
    // While the count is above 0, OnGenotypeModeClicked and the select commands do nothing, so
    // they can't act on a page that is only partly exchanged.
    ++m_nExchangeGuard;
    CEntPage::DoDataExchange(pDX);
    if (!m_sexSpecificButton.GetSafeHwnd())
        DDX_Control(pDX, IDC_GENOTYPE_SEXSPECIFIC, m_sexSpecificButton);
    CEnt* pEnt = GetEnt();
    // When saving, the flag is stored before the texts, because the choice of fields below reads
    // it back from the entry.
    if (pDX->m_bSaveAndValidate)
        pEnt->SetBOOLFieldVal(breeddb_flag_hassexspecificgenotypes, IsSexSpecificSelected());
    else {
        // A flag that was never set reads as the default 2, which is not 1, so such an entry opens
        // in common mode.
        const BOOL bSexSpecific = pEnt->GetBOOLOrDefault(breeddb_flag_hassexspecificgenotypes, 2) == 1;
        CheckRadioButton(IDC_GENOTYPE_COMMON, IDC_GENOTYPE_SEXSPECIFIC,
                         bSexSpecific ? IDC_GENOTYPE_SEXSPECIFIC : IDC_GENOTYPE_COMMON);
    }
    const BOOL bSexSpecific = pEnt->GetBOOLOrDefault(breeddb_flag_hassexspecificgenotypes, 2) == 1;
    for (int g = 0; g < GetBreedGenotypeGroupCount(); ++g) {
        const BreedGenotypeGroup& group = GetBreedGenotypeGroup(g);
        // The left edits serve two fields: male in sex-specific mode, common otherwise. Saving
        // after a switch to sex-specific writes left to male and right to female and leaves the
        // common field alone; saving in common mode does not touch the male and female fields.
        if (bSexSpecific) {
            DDX_EntText(pDX, int(group.m_nLeftEditId), group.m_male);
            DDX_EntText(pDX, int(group.m_nRightEditId), group.m_female);
        } else
            DDX_EntText(pDX, int(group.m_nLeftEditId), group.m_common);
    }
    --m_nExchangeGuard;
}

BOOL CBreedGeneticsPage::OnInitDialog()
{
    // The base class runs the first exchange, which sets the option buttons. The labels and the
    // command states below depend on those buttons, so they come after it.
    const BOOL result = CEntPage::OnInitDialog();
    ExpandWindowTerms(*this);
    UpdateGenotypeLabels();
    m_nExchangeGuard = 0;
    // Runs the update handlers once, so the select buttons are enabled or disabled correctly when
    // the page first appears.
    UpdateDialogControls(this, FALSE);
    return result;
}

// Brings the captions and the right column in line with the option buttons. It has to run after
// each change of mode, or the right edits would keep the wrong state.
void CBreedGeneticsPage::UpdateGenotypeLabels()
{
    const BOOL bSexSpecific = IsSexSpecificSelected();
    SetDlgItemText(IDC_GENOTYPE_LEFT_GROUP, ExpandTerms(bSexSpecific ? "~Male~ ~Genotypes~:" : "Common ~Genotypes~:"));
    SetDlgItemText(IDC_GENOTYPE_RIGHT_GROUP, bSexSpecific ? ExpandTerms("~Female~ ~Genotypes~:") : CString());
    if (CWnd* pGroup = GetDlgItem(IDC_GENOTYPE_RIGHT_GROUP))
        pGroup->EnableWindow(bSexSpecific);
    for (int g = 0; g < GetBreedGenotypeGroupCount(); ++g) {
        CWnd* pRight = GetDlgItem(static_cast<int>(GetBreedGenotypeGroup(g).m_nRightEditId));
        if (!pRight)
            continue;
        pRight->EnableWindow(bSexSpecific);
        // The right column's text is dropped on going to common mode. Going back does not bring it
        // back: OnGenotypeModeClicked fills the column from the left one.
        if (!bSexSpecific)
            pRight->SetWindowText("");
    }
}

void CBreedGeneticsPage::OnGenotypeModeClicked()
{
    if (m_nExchangeGuard != 0)
        return;
    // On going to sex-specific, both sexes start from the common genotype: with "Bb" on the left,
    // the right edit also gets "Bb" and the left, now male, keeps it. Nothing is stored in the
    // entry yet.
    if (IsSexSpecificSelected()) {
        for (int g = 0; g < GetBreedGenotypeGroupCount(); ++g) {
            const BreedGenotypeGroup& group = GetBreedGenotypeGroup(g);
            CString text;
            GetDlgItemText(static_cast<int>(group.m_nLeftEditId), text);
            text.Trim();
            SetDlgItemText(static_cast<int>(group.m_nRightEditId), text);
        }
    }
    UpdateGenotypeLabels();
    // The right select command depends on the mode, so its button is refreshed at once.
    UpdateDialogControls(this, FALSE);
}

void CBreedGeneticsPage::OnConfigureGenetics()
{
    // The command object lives for this call only. The click and the update handler use the same
    // class, so one IsEnabled decides both whether the button is enabled and whether a click has
    // an effect.
    CBreedGeneticsPageConfigureGeneticsCmd(this).ExecuteIfEnabled();
}

void CBreedGeneticsPage::OnSelectMaleGenotype()
{
    CBreedGeneticsPageSelectMaleGenotypeCmd(this).ExecuteIfEnabled();
}

void CBreedGeneticsPage::OnSelectFemaleGenotype()
{
    CBreedGeneticsPageSelectFemaleGenotypeCmd(this).ExecuteIfEnabled();
}

void CBreedGeneticsPage::OnUpdateConfigureGenetics(CCmdUI* pCmdUI)
{
    CBreedGeneticsPageConfigureGeneticsCmd(this).UpdateCmdUI(pCmdUI);
}

void CBreedGeneticsPage::OnUpdateSelectMaleGenotype(CCmdUI* pCmdUI)
{
    CBreedGeneticsPageSelectMaleGenotypeCmd(this).UpdateCmdUI(pCmdUI);
}

void CBreedGeneticsPage::OnUpdateSelectFemaleGenotype(CCmdUI* pCmdUI)
{
    CBreedGeneticsPageSelectFemaleGenotypeCmd(this).UpdateCmdUI(pCmdUI);
}

// ---- The sheet ---------------------------------------------------------------------------------------------

CBreedEntSheet::CBreedEntSheet(CEnt* pEnt, BOOL bNew, CLookupDoc* pDoc, LPCTSTR pszCaption, CWnd* pParent)
    : CEntSheet(pEnt, bNew, 0, pszCaption, pParent), m_breedPage(pEnt, pDoc), m_geneticsPage(pEnt)
{
    // The record is kept or dropped as a whole by the window that opened the sheet.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // The Breed page is added first, so it is the first tab. Both pages are members of the sheet,
    // which keeps them alive for as long as it refers to them.
    AddPage(&m_breedPage);
    AddPage(&m_geneticsPage);
}
