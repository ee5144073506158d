// Map: the base (gene rules of the current record, records and sex) · the covariance dialogs
// and their traits · gene frequencies · gene probabilities.
#include "genetics/window/GeneticAnalysisDlgs.h"

#include "platform/window/Controls.h"

#include "resources/genetics/ids/GeneticAnalysisDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/ScopedCount.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/window/WindowUtil.h"

#include "registers/Reg.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"
#include "ui/questions/ListDlg.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"

namespace {

// Upper length limit for both the trait expressions and the list of gene names.
constexpr int kMaxText = 32767;
constexpr UINT kParseAnyAlleleAndRanges = 3;

CComboBox* Combo(CWnd& dlg, int id)
{
    return static_cast<CComboBox*>(dlg.GetDlgItem(id));
}

void Enable(CWnd& dlg, int id, BOOL bEnable)
{
    // An id that the dialog's template lacks is passed over, so shared code can name controls
    // without testing for them.
    if (CWnd* p = dlg.GetDlgItem(id))
        p->EnableWindow(bEnable);
}

BOOL IsChecked(CWnd& dlg, int id)
{
    return dlg.IsDlgButtonChecked(id) == BST_CHECKED;
}

void FillCombo(CWnd& dlg, int id, const CStringArray& texts)
{
    CComboBox* pCombo = Combo(dlg, id);
    // Exchanges run on loading and on saving, so a combo that already has entries is left alone;
    // otherwise each pass would append the list again. The combo must not sort its entries,
    // because ExchangeListedName uses the selected position as an index into names.
    if (!pCombo || pCombo->GetCount() > 0)
        return;
    for (int i = 0; i < texts.GetSize(); ++i)
        pCombo->AddString(texts[i]);
}

// A name chosen from a list shown by its display texts: loading selects the name (the first
// entry when it is not there); saving gives the name of the selection, or empty.
void ExchangeListedName(CDataExchange* pDX, CWnd& dlg, int combo, const CStringArray& names, const CStringArray& texts,
                        CString& name)
{
    FillCombo(dlg, combo, texts);
    int index = 0;
    if (!pDX->m_bSaveAndValidate) {
        for (int i = 0; i < names.GetSize(); ++i)
            if (names[i] == name) {
                index = i;
                break;
            }
        // With no names there is no first entry to fall back on, and -1 means no selection.
        if (names.GetSize() == 0)
            index = -1;
    }
    DDX_CBIndex(pDX, combo, index);
    // The range test covers both a combo without selection, which gives -1, and a position beyond
    // the names.
    if (pDX->m_bSaveAndValidate)
        name = index >= 0 && index < names.GetSize() ? names[index] : CString();
}

CString NameWithDescription(const CString& name, const CString& description, LPCTSTR separator)
{
    // The separator brings its own spacing: name "A", description "coat" and separator " - " give
    // "A - coat", while an empty description gives just "A".
    return description.IsEmpty() ? name : name + separator + description;
}

}  // namespace

// ---- The base ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGeneticAnalysisToolBaseDlg, CMultipleEntryOpDlg)

CGeneticAnalysisToolBaseDlg::CGeneticAnalysisToolBaseDlg(UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex,
                                                         int nSelected, int nRequest, const CGeneticsRecords* pRecords,
                                                         std::function<int(int)> rulesEntry)
    : CMultipleEntryOpDlg(nIDTemplate, pParent, pIndex, nSelected, nRequest), m_pRecords(pRecords),
      m_rulesEntry(std::move(rulesEntry))
{}

BOOL CGeneticAnalysisToolBaseDlg::DetermineGenome()
{
    // A genome already found is kept, so derived dialogs can call this ahead of the base
    // OnInitDialog, which calls it again at no cost. A failed search is not remembered and runs
    // anew on the next call.
    if (genome)
        return TRUE;
    const int current = m_scope.GetSelected();
    // Set before anything can fail, because the warning in OnInitDialog quotes recordName.
    if (m_pReg && IsEntryNo(current))
        recordName = m_pReg->GetEntName(current);
    // The optional m_rulesEntry callback maps the current record to the one whose rules apply;
    // without it the current record is used directly. No valid current record gives ENTRY_NONE,
    // and the callback is not asked.
    const int entry = !IsEntryNo(current) ? ENTRY_NONE : m_rulesEntry ? m_rulesEntry(current) : current;
    const CGenomeSet* pSet = GetCurrentGeneConfiguration();
    if (!pSet || !m_pRecords || !IsEntryNo(entry))
        return FALSE;
    const CGenome* pSection = pSet->FindGenomeFor(*m_pRecords, entry);
    // What is kept is the section that holds the genes, which need not be the section found for
    // the record. Gene numbers and symbol codes in these dialogs refer to it.
    genome = pSection ? pSection->ResolveGenesSection() : nullptr;
    return genome != nullptr;
}

BOOL CGeneticAnalysisToolBaseDlg::OnInitDialog()
{
    // A count is used because initialisation nests: a derived OnInitDialog holds its own, so the
    // depth goes 1, 2, 1 around this call and the click handlers stay inactive until the outer
    // scope ends as well.
    const CScopedCount initialising(initDepth);
    if (!DetermineGenome()) {
        WarningMsg(nullptr, 0, "Cannot determine gene rules for '%s'", recordName);
        // DoModal then returns kNoGeneRules, which lets the caller tell this case from a cancel.
        // The parent class's OnInitDialog is not run, and derived classes must test genome after
        // calling this method.
        EndDialog(kNoGeneRules);
        return FALSE;
    }
    const BOOL bResult = CMultipleEntryOpDlg::OnInitDialog();
    EnableRadioGroup(this, IDC_GENETIC_ANALYSIS_SEX, sexChoiceEnabled);
    Enable(*this, IDC_GENETIC_ANALYSIS_SEX_LABEL, sexChoiceEnabled);
    return bResult;
}

void CGeneticAnalysisToolBaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CMultipleEntryOpDlg::DoDataExchange(pDX);
    // Derived dialogs call this exchange first, so on saving sexRestriction is already up to date
    // when ExchangeTrait parses an expression with it.
    DDX_Radio(pDX, IDC_GENETIC_ANALYSIS_SEX, sexRestriction);
    // When the option is not offered, as in CGeneProbabilitiesToolDlg, the check box is not
    // touched and includeAssumed keeps its value.
    if (offersAssumed)
        DDX_Check(pDX, IDC_GENETIC_ANALYSIS_ASSUMED, includeAssumed);
}

// ---- Covariance ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGeneticCovarianceBaseDlg, CGeneticAnalysisToolBaseDlg)

void CGeneticCovarianceBaseDlg::CollectPolygenes()
{
    // Names and texts are filled in step, so one index serves both. This has to run after
    // DetermineGenome and before the base OnInitDialog, whose data exchange fills the combos from
    // these lists.
    polygeneNames.RemoveAll();
    polygeneTexts.RemoveAll();
    if (!genome)
        return;
    for (int g = 1; g <= genome->GetGeneCount(); ++g) {
        const CGene* pGene = genome->GetGene(g);
        if (!pGene || !pGene->IsPolygenic())
            continue;
        polygeneNames.Add(genome->GetGeneName(g));
        polygeneTexts.Add(NameWithDescription(genome->GetGeneName(g), genome->GetGeneDescription(g), "- "));
    }
}

void CGeneticCovarianceBaseDlg::ExchangeTrait(CDataExchange* pDX, int polygeneRadio, int expressionRadio, int combo,
                                              int edit, CGeneticTrait& trait)
{
    // Without polygenes an expression is the only possible kind of trait, so the mode is forced to
    // 1 before DDX_Radio loads the buttons from it.
    if (!pDX->m_bSaveAndValidate && polygeneNames.GetSize() == 0) {
        Enable(*this, combo, FALSE);
        Enable(*this, polygeneRadio, FALSE);
        trait.traitMode = 1;
    }
    // The exchange works on a copy because the kind of trait is read only afterwards. On saving,
    // an expression trait then ends with an empty polygeneName, whatever the combo shows.
    CString name = trait.polygeneName;
    ExchangeListedName(pDX, *this, combo, polygeneNames, polygeneTexts, name);
    DDX_Radio(pDX, polygeneRadio, trait.traitMode);
    if (pDX->m_bSaveAndValidate)
        trait.polygeneName = trait.traitMode == 1 ? CString() : name;
    (void)expressionRadio;
    // The minimum length is 1 only when an expression is being saved. An empty box is therefore
    // accepted on loading and for a polygene trait, but refused in mode 1.
    DDV_TextLength(pDX, edit, trait.expressionText, pDX->m_bSaveAndValidate && trait.traitMode == 1 ? 1 : 0, kMaxText);
    if (!pDX->m_bSaveAndValidate)
        return;
    // The old tree is dropped before the mode is looked at, so a trait switched to a polygene does
    // not keep the tree of its earlier expression.
    trait.expressionTree.reset();
    if (trait.traitMode != 1)
        return;
    CGenotypeConditionContext context;
    context.section = genome;
    context.sex = sexRestriction;
    context.parseFlags = kParseAnyAlleleAndRanges;
    const CString error = ParseGenotypeCondition(trait.expressionText, context, trait.expressionTree);
    if (!error.IsEmpty()) {
        // The tree is reset again so that nothing a failed parse left behind is kept.
        trait.expressionTree.reset();
        WarningMsg(nullptr, 0, "invalid genetic expression '%s' - %s", trait.expressionText, error);
        // PrepareEditCtrl has to come before Fail, which puts the focus on the prepared control
        // and leaves by an exception. Nothing after Fail runs, including later exchanges in the
        // calling DoDataExchange.
        pDX->PrepareEditCtrl(edit);
        pDX->Fail();
    }
}

void CGeneticCovarianceBaseDlg::UpdateTraitControls(int polygeneRadio, int combo, int edit)
{
    // Clicks during initialisation are ignored, as the buttons may not show the loaded trait yet.
    // OnInitDialog brings the controls up to date once the count is back at zero.
    if (initDepth > 0)
        return;
    const BOOL bPolygene = IsChecked(*this, polygeneRadio);
    Enable(*this, combo, bPolygene);
    Enable(*this, edit, !bPolygene);
}

void CGeneticCovarianceBaseDlg::ForceExpression(int polygeneRadio, int expressionRadio)
{
    // Does nothing while polygenes exist. Otherwise it sets the buttons themselves, because
    // UpdateTraitControls reads the buttons and not traitMode, and would enable the empty combo if
    // the polygene button were checked.
    if (polygeneNames.GetSize() > 0)
        return;
    CheckDlgButton(expressionRadio, BST_CHECKED);
    CheckDlgButton(polygeneRadio, BST_UNCHECKED);
    Enable(*this, polygeneRadio, FALSE);
}

IMPLEMENT_DYNAMIC(CGeneticCovarianceRelativesDlg, CGeneticCovarianceBaseDlg)

BEGIN_MESSAGE_MAP(CGeneticCovarianceRelativesDlg, CGeneticCovarianceBaseDlg)
    ON_BN_CLICKED(IDC_COVARIANCE_POLYGENE_RADIO, &CGeneticCovarianceRelativesDlg::OnTraitKindChanged)
    ON_BN_CLICKED(IDC_COVARIANCE_EXPRESSION_RADIO, &CGeneticCovarianceRelativesDlg::OnTraitKindChanged)
END_MESSAGE_MAP()

CGeneticCovarianceRelativesDlg::CGeneticCovarianceRelativesDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected,
                                                               int nRequest, const CGeneticsRecords* pRecords,
                                                               std::function<int(int)> rulesEntry)
    : CGeneticCovarianceBaseDlg(IDD_GENETIC_COVARIANCE_RELATIVES, pParent, pIndex, nSelected, nRequest, pRecords,
                                std::move(rulesEntry))
{}

BOOL CGeneticCovarianceRelativesDlg::OnInitDialog()
{
    BOOL bResult;
    {
        // The inner block ends the count before OnTraitKindChanged is called; inside it, that call
        // would return without doing anything.
        const CScopedCount initialising(initDepth);
        DetermineGenome();
        CollectPolygenes();
        bResult = CGeneticCovarianceBaseDlg::OnInitDialog();
        // The base has already warned and ended the dialog, so there are no trait controls to set
        // up.
        if (!genome)
            return bResult;
        ForceExpression(IDC_COVARIANCE_POLYGENE_RADIO, IDC_COVARIANCE_EXPRESSION_RADIO);
    }
    OnTraitKindChanged();
    return bResult;
}

void CGeneticCovarianceRelativesDlg::DoDataExchange(CDataExchange* pDX)
{
    CGeneticCovarianceBaseDlg::DoDataExchange(pDX);
    // Six names stand for the values 0 to 5, so a new relation needs both the list and the upper
    // bound changed.
    DDX_ComboListValue(pDX, IDC_COVARIANCE_RELATION, 0, 5, relationKind,
                       ExpandTerms("~Children~,Full Siblings,All Siblings (Half and Full),~Father~-Side "
                                   "Siblings,~Mother~-Side Siblings,Half Siblings"));
    ExchangeTrait(pDX, IDC_COVARIANCE_POLYGENE_RADIO, IDC_COVARIANCE_EXPRESSION_RADIO, IDC_COVARIANCE_POLYGENE,
                  IDC_COVARIANCE_EXPRESSION, trait);
}

void CGeneticCovarianceRelativesDlg::OnTraitKindChanged()
{
    UpdateTraitControls(IDC_COVARIANCE_POLYGENE_RADIO, IDC_COVARIANCE_POLYGENE, IDC_COVARIANCE_EXPRESSION);
}

IMPLEMENT_DYNAMIC(CGeneticCovarianceTraitsDlg, CGeneticCovarianceBaseDlg)

BEGIN_MESSAGE_MAP(CGeneticCovarianceTraitsDlg, CGeneticCovarianceBaseDlg)
    ON_BN_CLICKED(IDC_COVARIANCE_TRAIT1_POLYGENE_RADIO, &CGeneticCovarianceTraitsDlg::OnTrait1KindChanged)
    ON_BN_CLICKED(IDC_COVARIANCE_TRAIT1_EXPRESSION_RADIO, &CGeneticCovarianceTraitsDlg::OnTrait1KindChanged)
    ON_BN_CLICKED(IDC_COVARIANCE_TRAIT2_POLYGENE_RADIO, &CGeneticCovarianceTraitsDlg::OnTrait2KindChanged)
    ON_BN_CLICKED(IDC_COVARIANCE_TRAIT2_EXPRESSION_RADIO, &CGeneticCovarianceTraitsDlg::OnTrait2KindChanged)
END_MESSAGE_MAP()

CGeneticCovarianceTraitsDlg::CGeneticCovarianceTraitsDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                                                         const CGeneticsRecords* pRecords,
                                                         std::function<int(int)> rulesEntry)
    : CGeneticCovarianceBaseDlg(IDD_GENETIC_COVARIANCE_TRAITS, pParent, pIndex, nSelected, nRequest, pRecords,
                                std::move(rulesEntry))
{}

BOOL CGeneticCovarianceTraitsDlg::OnInitDialog()
{
    BOOL bResult;
    {
        const CScopedCount initialising(initDepth);
        // The genome and the polygene list must exist before the base call loads the controls.
        // Both traits draw on the same list, so it is collected once.
        DetermineGenome();
        CollectPolygenes();
        bResult = CGeneticCovarianceBaseDlg::OnInitDialog();
        if (!genome)
            return bResult;
        ForceExpression(IDC_COVARIANCE_TRAIT1_POLYGENE_RADIO, IDC_COVARIANCE_TRAIT1_EXPRESSION_RADIO);
        ForceExpression(IDC_COVARIANCE_TRAIT2_POLYGENE_RADIO, IDC_COVARIANCE_TRAIT2_EXPRESSION_RADIO);
    }
    // Each trait has its own pair of controls to enable, so both handlers are run, outside the
    // block that holds the count.
    OnTrait1KindChanged();
    OnTrait2KindChanged();
    return bResult;
}

void CGeneticCovarianceTraitsDlg::DoDataExchange(CDataExchange* pDX)
{
    CGeneticCovarianceBaseDlg::DoDataExchange(pDX);
    // The traits are exchanged in turn, and an invalid first expression leaves by exception before
    // the second is read. The user thus sees one warning at a time, and trait2 keeps its earlier
    // values.
    ExchangeTrait(pDX, IDC_COVARIANCE_TRAIT1_POLYGENE_RADIO, IDC_COVARIANCE_TRAIT1_EXPRESSION_RADIO,
                  IDC_COVARIANCE_TRAIT1_POLYGENE, IDC_COVARIANCE_TRAIT1_EXPRESSION, trait1);
    ExchangeTrait(pDX, IDC_COVARIANCE_TRAIT2_POLYGENE_RADIO, IDC_COVARIANCE_TRAIT2_EXPRESSION_RADIO,
                  IDC_COVARIANCE_TRAIT2_POLYGENE, IDC_COVARIANCE_TRAIT2_EXPRESSION, trait2);
}

void CGeneticCovarianceTraitsDlg::OnTrait1KindChanged()
{
    UpdateTraitControls(IDC_COVARIANCE_TRAIT1_POLYGENE_RADIO, IDC_COVARIANCE_TRAIT1_POLYGENE,
                        IDC_COVARIANCE_TRAIT1_EXPRESSION);
}

void CGeneticCovarianceTraitsDlg::OnTrait2KindChanged()
{
    UpdateTraitControls(IDC_COVARIANCE_TRAIT2_POLYGENE_RADIO, IDC_COVARIANCE_TRAIT2_POLYGENE,
                        IDC_COVARIANCE_TRAIT2_EXPRESSION);
}

// ---- Gene frequencies ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGeneFreqAnalysisToolDlg, CGeneticAnalysisToolBaseDlg)

BEGIN_MESSAGE_MAP(CGeneFreqAnalysisToolDlg, CGeneticAnalysisToolBaseDlg)
    ON_BN_CLICKED(IDC_GENE_FREQ_ALL, &CGeneFreqAnalysisToolDlg::OnGeneChoiceChanged)
    ON_BN_CLICKED(IDC_GENE_FREQ_SPECIFIC, &CGeneFreqAnalysisToolDlg::OnGeneChoiceChanged)
    ON_BN_CLICKED(IDC_GENE_FREQ_SELECT, &CGeneFreqAnalysisToolDlg::OnSelectGenes)
END_MESSAGE_MAP()

CGeneFreqAnalysisToolDlg::CGeneFreqAnalysisToolDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                                                   const CGeneticsRecords* pRecords, std::function<int(int)> rulesEntry)
    : CGeneticAnalysisToolBaseDlg(IDD_GENE_FREQ_ANALYSIS, pParent, pIndex, nSelected, nRequest, pRecords,
                                  std::move(rulesEntry))
{}

BOOL CGeneFreqAnalysisToolDlg::OnInitDialog()
{
    BOOL bResult;
    {
        const CScopedCount initialising(initDepth);
        DetermineGenome();
        bResult = CGeneticAnalysisToolBaseDlg::OnInitDialog();
    }
    // A null genome means the base has already ended the dialog.
    if (genome)
        OnGeneChoiceChanged();
    return bResult;
}

void CGeneFreqAnalysisToolDlg::DoDataExchange(CDataExchange* pDX)
{
    CGeneticAnalysisToolBaseDlg::DoDataExchange(pDX);
    // Seven names stand for the values 1 to 7, so this category starts at 1, unlike the radio
    // index below, which starts at 0.
    DDX_ComboListValue(pDX, IDC_GENE_FREQ_CATEGORY, 1, 7, category,
                       ExpandTerms("All genes,~Breed~ genes,~CoatColour~ genes,~CoatPattern~ genes,~EyeColour~ "
                                   "genes,~Other~ genes,~Disease~ genes"));
    DDX_Radio(pDX, IDC_GENE_FREQ_ALL, geneChoice);
    DDV_TextLength(pDX, IDC_GENE_FREQ_NAMES, geneNames, pDX->m_bSaveAndValidate && geneChoice == 1 ? 1 : 0, kMaxText);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Emptied on each save, so geneNumbers holds entries only when specific genes were chosen
    // (geneChoice 1) and is empty for the choice by category.
    geneNumbers.clear();
    if (geneChoice != 1)
        return;
    const CString error = ResolveGeneNames(geneNames, geneNumbers);
    if (!error.IsEmpty()) {
        WarningMsg(nullptr, 0, "%s", error);
        pDX->PrepareEditCtrl(IDC_GENE_FREQ_NAMES);
        pDX->Fail();
    }
}

CString CGeneFreqAnalysisToolDlg::ResolveGeneNames(const CString& text, std::vector<int>& numbers) const
{
    // Splits the text at blanks, commas and tabs outside parentheses, then looks up each name. "A,
    // B(x y)" gives "A" and "B(x y)": the blank after the comma meets an empty current and adds
    // nothing, and the one inside the parentheses stays in the name.
    numbers.clear();
    CStringArray names, unknown;
    CString current;
    int depth = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        // One step past the end counts as a blank, which at depth 0 ends the last name just as a
        // separator in the text would.
        const char c = i < text.GetLength() ? text[i] : ' ';
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        if ((c == ' ' || c == ',' || c == '\t') && depth == 0) {
            if (!current.IsEmpty())
                names.Add(current);
            current.Empty();
        } else
            current += c;
    }
    for (int i = 0; i < names.GetSize(); ++i) {
        const int g = genome ? genome->FindGeneIndex(names[i]) : -1;
        const CGene* pGene = g > 0 ? genome->GetGene(g) : nullptr;
        // Polygenic genes are reported as unknown too, because only discrete genes are analysed
        // here. The known names still go into numbers even when others fail, which OnSelectGenes
        // relies on.
        if (!pGene || pGene->IsPolygenic())
            unknown.Add(names[i]);
        else
            numbers.push_back(g);
    }
    if (unknown.GetSize() > 0)
        return "unknown discrete gene(s): " + JoinStrings(unknown, ", ");
    return CString();
}

void CGeneFreqAnalysisToolDlg::OnGeneChoiceChanged()
{
    if (initDepth > 0)
        return;
    const BOOL bAll = IsChecked(*this, IDC_GENE_FREQ_ALL);
    // Category and name list exclude each other, so exactly one side is enabled.
    Enable(*this, IDC_GENE_FREQ_CATEGORY, bAll);
    Enable(*this, IDC_GENE_FREQ_NAMES, !bAll);
    Enable(*this, IDC_GENE_FREQ_SELECT, !bAll);
}

void CGeneFreqAnalysisToolDlg::OnSelectGenes()
{
    if (initDepth > 0 || !genome)
        return;
    CString text;
    GetDlgItemText(IDC_GENE_FREQ_NAMES, text);
    text.Trim();
    std::vector<int> chosen;
    // An unknown name only causes a warning here. The list still opens, with the names that were
    // recognised selected in advance.
    const CString error = ResolveGeneNames(text, chosen);
    if (!error.IsEmpty())
        WarningMsg(nullptr, 0, "%s", error);

    CMultiSelStringDlg dlg(IDD_MULTI_SEL_STRING, this);
    dlg.SetCaption("Select Genes");
    dlg.m_strPrompt = "Please select the genes you require:";
    // Runs parallel to the strings shown, to turn a list position back into a gene number. With
    // gene 2 polygenic, genes 1 and 3 sit at positions 0 and 1, so position and number differ by
    // more than a fixed offset.
    std::vector<int> genes;
    for (int g = 1; g <= genome->GetGeneCount(); ++g) {
        const CGene* pGene = genome->GetGene(g);
        if (!pGene || pGene->IsPolygenic())
            continue;
        genes.push_back(g);
        const CString item = NameWithDescription(genome->GetGeneName(g), genome->GetGeneDescription(g), " - ");
        dlg.m_strings.Add(item);
        if (std::find(chosen.begin(), chosen.end(), g) != chosen.end())
            dlg.m_selectedStrings.Add(item);
    }
    if (genes.empty()) {
        WarningMsg(nullptr, 0, "There are no discrete genes available");
        return;
    }
    if (dlg.DoModal() != IDOK)
        return;
    // The chosen names replace the whole text, joined by blanks so that ResolveGeneNames can split
    // them again. Choosing none empties the box, which the length check refuses on saving while
    // specific genes are selected.
    CStringArray names;
    for (int i = 0; i < dlg.m_selectedIndexes.GetSize(); ++i) {
        const int index = dlg.m_selectedIndexes[i];
        if (index >= 0 && static_cast<size_t>(index) < genes.size())
            names.Add(genome->GetGeneName(genes[static_cast<size_t>(index)]));
    }
    SetDlgItemText(IDC_GENE_FREQ_NAMES, JoinStrings(names, " "));
}

// ---- Gene probabilities -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGeneProbabilitiesToolDlg, CGeneticAnalysisToolBaseDlg)

BEGIN_MESSAGE_MAP(CGeneProbabilitiesToolDlg, CGeneticAnalysisToolBaseDlg)
    ON_BN_CLICKED(IDC_GENE_PROB_ALLELE_RADIO, &CGeneProbabilitiesToolDlg::OnAnalysedKindChanged)
    ON_BN_CLICKED(IDC_GENE_PROB_POLYGENE_RADIO, &CGeneProbabilitiesToolDlg::OnAnalysedKindChanged)
END_MESSAGE_MAP()

CGeneProbabilitiesToolDlg::CGeneProbabilitiesToolDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                                                     const CGeneticsRecords* pRecords,
                                                     std::function<int(int)> rulesEntry)
    : CGeneticAnalysisToolBaseDlg(IDD_GENE_PROBABILITIES, pParent, pIndex, nSelected, nRequest, pRecords,
                                  std::move(rulesEntry))
{
    // Set in the constructor so that it holds before the first data exchange.
    offersAssumed = FALSE;
}

BOOL CGeneProbabilitiesToolDlg::OnInitDialog()
{
    BOOL bResult;
    {
        const CScopedCount initialising(initDepth);
        DetermineGenome();
        // Both pairs of lists are built before the base call, whose data exchange fills the combos
        // from them. A polygenic gene gives one entry under its own name, a discrete gene one
        // entry for each of its symbols.
        if (genome)
            for (int g = 1; g <= genome->GetGeneCount(); ++g) {
                const CGene* pGene = genome->GetGene(g);
                if (!pGene)
                    continue;
                if (pGene->IsPolygenic()) {
                    polygeneNames.Add(genome->GetGeneName(g));
                    polygeneTexts.Add(NameWithDescription(genome->GetGeneName(g), genome->GetGeneDescription(g), "- "));
                    continue;
                }
                for (int code : pGene->symbols) {
                    const CString symbol = genome->GetSymbolText(code, FALSE);
                    alleleNames.Add(symbol);
                    alleleTexts.Add(NameWithDescription(symbol, genome->GetSymbolDescription(code), "- "));
                }
            }
        bResult = CGeneticAnalysisToolBaseDlg::OnInitDialog();
    }
    if (genome)
        OnAnalysedKindChanged();
    return bResult;
}

void CGeneProbabilitiesToolDlg::DoDataExchange(CDataExchange* pDX)
{
    CGeneticAnalysisToolBaseDlg::DoDataExchange(pDX);
    DDX_SetSpinRange(pDX, IDC_GENE_PROB_GENERATIONS_SPIN, 1, 16);
    DDX_Text(pDX, IDC_GENE_PROB_GENERATIONS, generations);
    // Follows its DDX_Text directly, because a failed check returns the focus to the control
    // exchanged last. The bounds repeat those of the spin control, as a typed number bypasses the
    // spin.
    DDV_MinMaxInt(pDX, generations, 1, 16);
    DDX_ComboListValue(pDX, IDC_GENE_PROB_MODE, 1, 3, mode, "Allele Present,Allele Homozygous,Allele Heterozygous");
    DDX_Radio(pDX, IDC_GENE_PROB_ALLELE_RADIO, analysedKind);
    DDX_Radio(pDX, IDC_GENE_PROB_DESCENDING, order);
    if (!pDX->m_bSaveAndValidate) {
        // On loading, a combo without entries is disabled; OnAnalysedKindChanged later narrows
        // this down to the chosen kind.
        Enable(*this, IDC_GENE_PROB_POLYGENE, polygeneNames.GetSize() > 0);
        Enable(*this, IDC_GENE_PROB_ALLELE, alleleNames.GetSize() > 0);
    }
    ExchangeListedName(pDX, *this, IDC_GENE_PROB_POLYGENE, polygeneNames, polygeneTexts, polygeneName);
    ExchangeListedName(pDX, *this, IDC_GENE_PROB_ALLELE, alleleNames, alleleTexts, alleleName);
    if (pDX->m_bSaveAndValidate) {
        // Both names were read from their combos, so the one not analysed is emptied. After
        // saving, at most one of them is set: the polygene for kind 1, otherwise the allele.
        if (analysedKind == 1)
            alleleName.Empty();
        else
            polygeneName.Empty();
    }
}

void CGeneProbabilitiesToolDlg::OnAnalysedKindChanged()
{
    if (initDepth > 0)
        return;
    const BOOL bPolygene = IsChecked(*this, IDC_GENE_PROB_POLYGENE_RADIO);
    // A combo needs both the matching kind and at least one entry. The mode describes how an
    // allele is present, so it is disabled for polygenes.
    Enable(*this, IDC_GENE_PROB_POLYGENE, bPolygene && polygeneNames.GetSize() > 0);
    Enable(*this, IDC_GENE_PROB_MODE, !bPolygene);
    Enable(*this, IDC_GENE_PROB_ALLELE, !bPolygene && alleleNames.GetSize() > 0);
}
