/*
 * Runs the dialog that tries out and maintains the gene configuration. Each button is a
 * short-lived command object built by MakeGeneticsDlgCmd, both to carry out a click and to decide
 * whether the button is enabled. Typing a genotype or changing the rule set leads to
 * UpdatePhenotype, which hands the text to m_test, shows the phenotype and refreshes the buttons;
 * a prediction then works from what m_test holds. Commands that change the configuration file post
 * IDC_GENETICS_RELOAD, which reloads it and refills the rule set list. m_nBusy keeps the change
 * handlers quiet while the dialog alters its own controls.
 */
#include "genetics/window/GeneticsDlg.h"

#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"

#include "resources/genetics/ids/GeneticsDialogs.h"
#include "resources/toolkit/ids/TextPrintDialog.h"

#include "foundation/FileKinds.h"
#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"
#include "foundation/window/WindowUtil.h"

#include "ui/BrowseFile.h"
#include "ui/Cmd.h"
#include "ui/GetTextDlg.h"

#include "genetics/GeneConfigFiles.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/window/GeneticsTemplateDlg.h"
#include "genetics/window/GenotypeSelector.h"
#include "genetics/window/PopulationDefaultsSheet.h"

#include <memory>

namespace {
BOOL ConfigurationLoaded()
{
    // The text gives the reason why genetics cannot be used, so an empty one means a configuration
    // is ready.
    return GetGeneticsUnavailableText().IsEmpty();
}

// The box and display of each test parent, by sex.
constexpr UINT kGenotypeBox[2] = {IDC_GENETICS_FEMALE_GENOTYPE, IDC_GENETICS_MALE_GENOTYPE};
constexpr UINT kPhenotypeDisplay[2] = {IDC_GENETICS_FEMALE_PHENOTYPE, IDC_GENETICS_MALE_PHENOTYPE};

using CGeneticsDlgCmd = CCmd<CGeneticsDlg>;

// Opens the genotype selector for one sex, starting from what its box already holds. An empty box
// skips the parse and leaves request.genotype as constructed. Text that does not parse stops the
// command with a warning, so the user's typing is not lost to a selection made from nothing.
class CGeneticsDlgSelectGenotypeCmd : public CGeneticsDlgCmd {
public:
    CGeneticsDlgSelectGenotypeCmd(CGeneticsDlg* pDlg, UINT nID, int sex) : CGeneticsDlgCmd(pDlg, nID), m_sex(sex) {}
    BOOL IsEnabled() override { return CCmdBase::IsEnabled() && ConfigurationLoaded(); }
    void Execute() override
    {
        CGeneticsDlg& dlg = *m_pOwner;
        CGenotypeSelectRequest request(&dlg);
        request.sex = m_sex;
        const CString text = GetTrimmedWindowText(dlg.GetDlgItem(static_cast<int>(kGenotypeBox[m_sex])));
        request.section = dlg.GetSelectedRuleSet();
        request.genesSection = request.section ? request.section->ResolveGenesSection() : nullptr;
        // IsEnabled asks only for a loaded configuration, not for a chosen rule set, so both
        // pointers are checked here before the genes section is dereferenced below.
        if (!request.section || !request.genesSection)
            return;
        if (!text.IsEmpty()) {
            // Read against the genes section, as the box reads its text for the phenotype: a rule
            // set's own section need hold no genes, and a text the box accepts is one Select takes.
            const CString error = request.genotype.Parse(text, *request.genesSection, m_sex, 0);
            if (!error.IsEmpty()) {
                WarningMsg(nullptr, 0, "Error in %s '%s' - %s", ExpandTerms("~genotype~"), text, error);
                return;
            }
        }
        InfoMsg("SelectGenotypeMsg",
                "The contents of the window that is about to be displayed are controlled by the current gene "
                "configuration. It is possible to extend or enhance this window by ~customising~ the gene "
                "configuration.\n\nFor further information please refer to the Mendelian Genetics chapter of the Help "
                "Reference.");
        // The box is rewritten only when the selector reports success; otherwise the typed text
        // stays as it was.
        if (CGenotypeSelector::Run(request))
            dlg.SetDlgItemText(static_cast<int>(kGenotypeBox[m_sex]),
                               request.genotype.ToText(*request.genesSection, m_sex == 2 ? 8 : 0));
    }

private:
    // 0 female, 1 male; it indexes kGenotypeBox directly, so no other value may be passed in.
    int m_sex;
};

// Edits the configuration file as plain text in a multiline box. It is offered only while the file
// in use is of the text kind; kind starts at 0 and is the only output asked for in IsEnabled.
class CGeneticsDlgEditCmd : public CGeneticsDlgCmd {
public:
    using CGeneticsDlgCmd::CGeneticsDlgCmd;
    BOOL IsEnabled() override
    {
        int kind = 0;
        GetGeneConfigurationFile(nullptr, nullptr, &kind);
        return CCmdBase::IsEnabled() && kind == FILEKIND_TEXT;
    }
    void Execute() override
    {
        CString path;
        GetGeneConfigurationFile(&path, nullptr, nullptr);
        CStringArray lines;
        CString error;
        if (!ReadGeneConfigurationForEdit(path, lines, error)) {
            WarningMsg(nullptr, 0, "%s", error);
            return;
        }
        // The edit control takes any length; the lines come back whole.
        CMultilineTextEditDlg dlg("Gene Configuration", m_pOwner);
        // The edit control needs CR LF between lines; the text is brought back to bare LF below
        // before it is split, so no CR ends up in the stored lines.
        dlg.m_strText = JoinStrings(lines, "\r\n");
        if (dlg.DoModal() != IDOK)
            return;
        CString edited = dlg.m_strText;
        ConvertCRLFToLF(edited);
        lines.RemoveAll();
        SplitString(edited, lines, '\n', SPLIT_KEEPEMPTY);
        // A final line break leaves one empty entry after the split, which would add a blank line
        // to the file. For example "a\nb\n" gives "a", "b" and "", and the last is dropped. Only
        // one is removed, so blank lines the user put at the end beyond that remain.
        if (lines.GetSize() && lines[lines.GetSize() - 1].IsEmpty())
            lines.RemoveAt(lines.GetSize() - 1);
        if (!WriteGeneConfigurationText(path, lines, error)) {
            WarningMsg(nullptr, 0, "%s", error);
            return;
        }
        // Posted, not called, so the reload runs from the message loop after this command has
        // finished. It comes back through OnCommandButton like a click on the reload button. A
        // failed write returns earlier and leaves the loaded configuration alone.
        m_pOwner->PostMessage(WM_COMMAND, IDC_GENETICS_RELOAD);
    }
};

// Copies a chosen text file into the data folder as the user's own configuration. There is no
// IsEnabled override testing for a loaded configuration, since importing is one way to obtain the
// first one.
class CGeneticsDlgImportCmd : public CGeneticsDlgCmd {
public:
    using CGeneticsDlgCmd::CGeneticsDlgCmd;
    void Execute() override
    {
        CBrowseFileDlg browse(TRUE, "Import Gene Configuration", FILEKIND_TEXT, nullptr, nullptr, 0x1800, m_pOwner);
        if (browse.DoModal() != IDOK)
            return;
        // The target name is fixed whatever the chosen file is called. The overwrite question
        // appears only if that file already exists, and its default answer is No.
        const CString target = AppendPath(GetDataFolder(), GENETICS_TEXT_FILE);
        if (FileExists(target) &&
            !YesNoMsgDefaultNo(nullptr, 0,
                               "The existing user defined gene configuration is about to be overwritten.\n\nAre you "
                               "sure you want to continue?"))
            return;
        // The old file stays until the new one is in place; the enciphered file goes only then.
        CString error;
        if (!ReplaceGeneConfigurationFile(browse.GetChosenPath(), FILEKIND_TEXT, TRUE, error)) {
            WarningMsg(nullptr, 0, "%s", error);
            return;
        }
        m_pOwner->PostMessage(WM_COMMAND, IDC_GENETICS_RELOAD);
    }
};

// Predicts the mating of the two test parents and puts the result in the dialog's text. Execute
// dereferences the configuration and the rule set without testing them, so it depends on the
// conditions in IsEnabled; keep the two in step.
class CGeneticsDlgMateCmd : public CGeneticsDlgCmd {
public:
    using CGeneticsDlgCmd::CGeneticsDlgCmd;
    BOOL IsEnabled() override
    {
        return CCmdBase::IsEnabled() && ConfigurationLoaded() && m_pOwner->GetSelectedRuleSet() &&
               m_pOwner->m_test.CanPredict();
    }
    void Execute() override
    {
        CWaitCursorScope wait;
        const CGenome* rules = m_pOwner->GetSelectedRuleSet();
        m_pOwner->SetText(m_pOwner->m_test.Predict(*GetCurrentGeneConfiguration(), *rules));
    }
};

// Lets the user change the background population defaults. If the sheet returns false nothing is
// recomputed; otherwise both phenotypes are worked out again from the texts still in the boxes.
class CGeneticsDlgPopulationDefaultsCmd : public CGeneticsDlgCmd {
public:
    using CGeneticsDlgCmd::CGeneticsDlgCmd;
    BOOL IsEnabled() override { return CCmdBase::IsEnabled() && ConfigurationLoaded(); }
    void Execute() override
    {
        if (!RunPopulationDefaultsSheet(GetOwningDialogOrFrame(m_pOwner)))
            return;
        // The phenotypes and predictions rest on the defaults just applied.
        m_pOwner->UpdatePhenotype(0);
        m_pOwner->UpdatePhenotype(1);
    }
};

// Reads the configuration again and brings the dialog into line with it. The order matters:
// FillRuleSets lists the sections of the current configuration and recomputes both phenotypes, so
// it must follow the reload. This is also where the edit, import and template commands end up.
class CGeneticsDlgReloadCmd : public CGeneticsDlgCmd {
public:
    using CGeneticsDlgCmd::CGeneticsDlgCmd;
    void Execute() override
    {
        ReloadGeneConfiguration(TRUE, TRUE);
        m_pOwner->FillRuleSets();
        // The shown prediction was computed under the previous rules, so it is cleared.
        m_pOwner->SetText(CString());
    }
};

// Shows the notes in a plain CTextPrintDlg, the base class of this dialog. Execute uses the
// current configuration without a null test and so relies on IsEnabled.
class CGeneticsDlgShowNotesCmd : public CGeneticsDlgCmd {
public:
    using CGeneticsDlgCmd::CGeneticsDlgCmd;
    BOOL IsEnabled() override { return CCmdBase::IsEnabled() && ConfigurationLoaded(); }
    void Execute() override
    {
        // The notes show as the configuration has them.
        CTextPrintDlg notes(m_pOwner->GetDocument(), 0, m_pOwner);
        notes.SetCaption("Gene Configuration Notes");
        notes.SetCaptionText("Gene Configuration Notes");
        notes.SetTextString("Gene Configuration Notes");
        // The notes use bare LF, which an edit control would not show as line breaks.
        notes.SetText(ConvertLFToCRLF(GetCurrentGeneConfiguration()->GetNotes()));
        notes.DoModal();
    }
};

// Installs a standard configuration through the chooser, and stays available when none is loaded
// yet. Only OK leads to a reload.
class CGeneticsDlgTemplateCmd : public CGeneticsDlgCmd {
public:
    using CGeneticsDlgCmd::CGeneticsDlgCmd;
    void Execute() override
    {
        CGeneticsTemplateDlg chooser(m_pOwner->GetDocument(), m_pOwner);
        // Must be set before DoModal. EnsureGeneConfiguration opens the same chooser without
        // setting it, because there the genetics dialog is not yet on screen.
        chooser.m_bFromGeneticsDialog = TRUE;
        if (chooser.DoModal() == IDOK)
            m_pOwner->PostMessage(WM_COMMAND, IDC_GENETICS_RELOAD);
    }
};
}  // namespace

// Maps a button id to a new command object owned by the caller. The two select buttons share one
// class and differ only in the sex passed, 0 or 1. An id without a case gives null, which both
// callers test for.
std::unique_ptr<CCmdBase> MakeGeneticsDlgCmd(CGeneticsDlg* pDlg, UINT nID)
{
    switch (nID) {
    case IDC_GENETICS_SELECT_FEMALE:
        return std::make_unique<CGeneticsDlgSelectGenotypeCmd>(pDlg, nID, 0);
    case IDC_GENETICS_SELECT_MALE:
        return std::make_unique<CGeneticsDlgSelectGenotypeCmd>(pDlg, nID, 1);
    case IDC_GENETICS_EDIT:
        return std::make_unique<CGeneticsDlgEditCmd>(pDlg, nID);
    case IDC_GENETICS_IMPORT:
        return std::make_unique<CGeneticsDlgImportCmd>(pDlg, nID);
    case IDC_GENETICS_PREDICT:
        return std::make_unique<CGeneticsDlgMateCmd>(pDlg, nID);
    case IDC_GENETICS_POPULATION_DEFAULTS:
        return std::make_unique<CGeneticsDlgPopulationDefaultsCmd>(pDlg, nID);
    case IDC_GENETICS_RELOAD:
        return std::make_unique<CGeneticsDlgReloadCmd>(pDlg, nID);
    case IDC_GENETICS_SHOW_NOTES:
        return std::make_unique<CGeneticsDlgShowNotesCmd>(pDlg, nID);
    case IDC_GENETICS_TEMPLATE:
        return std::make_unique<CGeneticsDlgTemplateCmd>(pDlg, nID);
    default:
        return nullptr;
    }
}

// Clicks and enable requests for the buttons come in through one id range. A new button therefore
// needs an id between IDC_GENETICS_SELECT_FEMALE and IDC_GENETICS_IMPORT as well as a case in
// MakeGeneticsDlgCmd.
IMPLEMENT_DYNAMIC(CGeneticsDlg, CTextPrintDlg)

BEGIN_MESSAGE_MAP(CGeneticsDlg, CTextPrintDlg)
    ON_LBN_SELCHANGE(IDC_GENETICS_RULE_SETS, &CGeneticsDlg::OnRuleSetChanged)
    ON_EN_CHANGE(IDC_GENETICS_FEMALE_GENOTYPE, &CGeneticsDlg::OnFemaleChanged)
    ON_EN_CHANGE(IDC_GENETICS_MALE_GENOTYPE, &CGeneticsDlg::OnMaleChanged)
    ON_COMMAND_RANGE(IDC_GENETICS_SELECT_FEMALE, IDC_GENETICS_IMPORT, &CGeneticsDlg::OnCommandButton)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_GENETICS_SELECT_FEMALE, IDC_GENETICS_IMPORT, &CGeneticsDlg::OnUpdateCommandButton)
END_MESSAGE_MAP()

CGeneticsDlg::CGeneticsDlg(CRegDoc* pDoc, CWnd* pParent) : CTextPrintDlg(pDoc, IDD_GENETICS, pParent)
{
    SetCaption("Configure Mendelian Genetics");
    SetCaptionText("Predicted mating results:");
    SetTextString("Predicted mating results:");
}

void NoteWhereGenotypesAreEntered()
{
    // A missing setting reads as 1, the simplified records, so a user who never touched the
    // preference gets the note. Only a stored 0 suppresses it here.
    if (!GetCurrentGeneConfiguration() ||
        CProfile::Get().GetProfileInt("Preferences", "UseSimplifiedAnimalEntSheet", 1) == 0)
        return;
    InfoMsg("GenotypeTabOfAdvancedRecords",
            "The ~genotypes~ of ~aanimal~ are entered on the '~Genotype~' tab of its record window, which the "
            "advanced ~animal~ records show after the 'Health' tab.\n\nTo use them, select 'Preferences' from the "
            "Configure menu, switch to the 'User Interface' tab and turn on the 'Use advanced ~animal~ records'. To "
            "open one record in them, choose 'Advanced Data Entry: Update Record...' (Ctrl+Shift+Enter) from 'More "
            "Data Entry Options' on the Record menu.");
}

INT_PTR CGeneticsDlg::DoModal()
{
    // The configuration is reloaded at every opening, so changes made to the file in the meantime
    // are picked up. EnsureGeneConfiguration must run first: it may install a file, and it sets
    // report to FALSE when it has already told the user that none exists, so that the reload does
    // not complain again.
    BOOL report = TRUE;
    if (!EnsureGeneConfiguration(report))
        return 0;
    ReloadGeneConfiguration(TRUE, report);
    return CTextPrintDlg::DoModal();
}

BOOL CGeneticsDlg::EnsureGeneConfiguration(BOOL& report)
{
    report = TRUE;
    CString path;
    GetGeneConfigurationFile(&path, nullptr, nullptr);
    if (FileExists(path))
        return TRUE;
    // The dialog has no window of its own at this point, so the chooser gets the intended parent.
    CGeneticsTemplateDlg chooser(GetDocument(), m_pParentWnd);
    const INT_PTR result = chooser.DoModal();
    // Load errors are held back here because DoModal reloads once more with report. This runs
    // before the cancel test, so it happens whatever the chooser returned.
    ReloadGeneConfiguration(TRUE, FALSE);
    if (result == IDCANCEL)
        return FALSE;
    // The path is asked for again, as the chooser may have put a file in place since the first
    // test.
    GetGeneConfigurationFile(&path, nullptr, nullptr);
    const BOOL exists = FileExists(path);
    // Answering No keeps the new configuration but does not open the dialog.
    if (result == IDOK && exists && !YesNoMsgDefaultNo(nullptr, 0, "Do you want to test the new gene configuration?"))
        return FALSE;
    // Without a file the dialog still opens after this message, with an empty rule set list, so
    // that import and the template chooser can be reached.
    if (!exists) {
        InfoMsg(nullptr,
                "The gene configuration is not currently set up. You need to do this before you can use features such "
                "as genotype prediction.\n\nTo set up a gene configuration, either:\na. Create a genetics.txt file in "
                "the ~AppName~ data folder. Please refer to the Help Reference for details.\nb. Select a standard gene "
                "configuration, if available.");
        report = FALSE;
    }
    return TRUE;
}

// Looks the rule set up by its name in the list on every call. Callers should do the same and not
// keep the pointer, since a reload can replace the configuration behind it.
const CGenome* CGeneticsDlg::GetSelectedRuleSet()
{
    const CGenomeSet* set = GetCurrentGeneConfiguration();
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_GENETICS_RULE_SETS));
    if (!set || !pList)
        return nullptr;
    const int selected = pList->GetCurSel();
    if (selected < 0)
        return nullptr;
    CString name;
    pList->GetText(selected, name);
    return set->FindGenomeByName(name);
}

// Rebuilds the list from the current configuration and keeps the user's choice by name, as
// positions may shift after a reload. If "B" was selected and still exists it is selected again;
// if it is gone, the first entry is taken. Genes sections are left out. With no configuration the
// list stays empty and the phenotypes are updated with a null rule set.
void CGeneticsDlg::FillRuleSets()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_GENETICS_RULE_SETS));
    CString remembered;
    if (pList->GetCurSel() >= 0)
        pList->GetText(pList->GetCurSel(), remembered);
    // Holds off the change handlers while the list is emptied and filled. It is a count, not a
    // flag, so that nested use works; each increment needs its decrement.
    ++m_nBusy;
    pList->ResetContent();
    if (const CGenomeSet* set = GetCurrentGeneConfiguration()) {
        for (int i = 0; i < set->GetGenomeCount(); ++i)
            if (!set->GetGenome(i)->IsGenesSection())
                pList->AddString(set->GetGenome(i)->GetName());
        const int found = remembered.IsEmpty() ? -1 : pList->FindStringExact(-1, remembered);
        if (found >= 0)
            pList->SetCurSel(found);
        else if (pList->GetCount() > 0)
            pList->SetCurSel(0);
    }
    --m_nBusy;
    // When a caller is itself still busy, the phenotypes are left for that caller to update.
    if (m_nBusy == 0) {
        UpdatePhenotype(0);
        UpdatePhenotype(1);
    }
}

// Recomputes one test parent, 0 female or 1 male, from the text in its box and the selected rule
// set. m_test keeps the outcome for the later prediction, so this must run after anything that
// changes the text, the rule set or the configuration.
void CGeneticsDlg::UpdatePhenotype(int sex)
{
    const CString typed = GetTrimmedWindowText(GetDlgItem(static_cast<int>(kGenotypeBox[sex])));
    // Read at each update, so a changed preference applies from the next one on.
    const BOOL displayAssumed = CProfile::Get().GetProfileInt("Preferences", "DisplayAssumedGenotypes", 0) != 0;
    SetDlgItemText(static_cast<int>(kPhenotypeDisplay[sex]),
                   m_test.Update(sex, typed, GetSelectedRuleSet(), displayAssumed));
    // The outcome may change whether m_test can predict, and with it the state of the predict
    // button.
    UpdateControlStates();
}

BOOL CGeneticsDlg::OnInitDialog()
{
    // Change notifications raised while the base class sets up the controls are ignored. The count
    // is back to 0 before FillRuleSets, which would otherwise skip the first phenotype update.
    ++m_nBusy;
    CTextPrintDlg::OnInitDialog();
    ExpandWindowTerms(this);
    --m_nBusy;
    FillRuleSets();
    return TRUE;
}

CString CGeneticsDlg::GetToolTipText(UINT nID)
{
    // Indexed by a comparison: the male control's id gives 1 and so "~maleanimal~", the female one
    // gives 0.
    const char* sexWord[2] = {"~femaleanimal~", "~maleanimal~"};
    CString text;
    switch (nID) {
    case IDC_GENETICS_FEMALE_GENOTYPE:
    case IDC_GENETICS_MALE_GENOTYPE:
        text.Format("Enter a ~genotype~ for a %s here. As you enter the ~genotype~, ~AppName~ uses the current gene "
                    "configuration to compute the implied phenotype which is displayed below.",
                    sexWord[nID == IDC_GENETICS_MALE_GENOTYPE]);
        break;
    case IDC_GENETICS_SELECT_FEMALE:
    case IDC_GENETICS_SELECT_MALE:
        text.Format("Click here to select the ~genotype~ of the %s in a 'friendly' way - i.e. as an alternative to "
                    "simply keying in the ~genotype~. The window that is displayed here is entirely dependent upon the "
                    "gene configuration.\n\nNOTE: This button will be ~greyed~ out if the gene configuration has not "
                    "been set up to allow use of this feature.",
                    sexWord[nID == IDC_GENETICS_SELECT_MALE]);
        break;
    case IDC_GENETICS_RELOAD:
        text = "Click here to reload the gene configuration file from the ~AppName~ data folder. This is useful if you "
               "have edited a custom configuration outside of ~AppName~ e.g. with a text editor.";
        break;
    case IDC_GENETICS_EDIT:
        text = "Click here to edit the custom gene configuration file 'Genetics.Txt' (within the ~AppName~ data "
               "folder).";
        break;
    case IDC_GENETICS_IMPORT:
        text = "Click here to import a custom gene configuration file 'Genetics.Txt' (into the ~AppName~ data folder).";
        break;
    case IDC_GENETICS_PREDICT:
        text = "When you have entered valid male and female ~genotypes~ in the boxes, click here to generate a "
               "prediction of the likely ~genotypes~ and phenotypes. This prediction is computed by applying the "
               "current genetic rules to the given ~genotypes~.";
        break;
    case IDC_GENETICS_SHOW_NOTES:
        text = "Display notes for the current gene configuration.";
        break;
    case IDC_GENETICS_POPULATION_DEFAULTS:
        text = "Click here to ~customise~ the assumed allele distributions in the background population, and default "
               "values for polygenic traits.";
        break;
    case IDC_GENETICS_TEMPLATE:
        text = "Click here to select one of the standard gene configurations supplied with ~AppName~.";
        break;
    default:
        return CTextPrintDlg::GetToolTipText(nID);
    }
    // Terms are expanded once at the end, after Format has inserted the sex word, which is itself
    // a marked term.
    return ExpandTerms(text);
}

void CGeneticsDlg::UpdateControlStates()
{
    // UpdateDialogControls sends each control an update request, which reaches
    // OnUpdateCommandButton for the buttons. FALSE leaves controls without a handler enabled. The
    // handle test covers calls made while there is no window.
    if (GetSafeHwnd())
        UpdateDialogControls(this, FALSE);
}

void CGeneticsDlg::OnRuleSetChanged()
{
    // Refilling keeps the new selection by name and updates both phenotypes, as both depend on the
    // rule set.
    if (m_nBusy == 0)
        FillRuleSets();
}

void CGeneticsDlg::OnFemaleChanged()
{
    if (m_nBusy == 0)
        UpdatePhenotype(0);
}

void CGeneticsDlg::OnMaleChanged()
{
    if (m_nBusy == 0)
        UpdatePhenotype(1);
}

void CGeneticsDlg::OnCommandButton(UINT nID)
{
    // The command lives only for this click, so anything to be remembered between clicks belongs
    // in the dialog. ExecuteIfEnabled applies the same condition that greys the button, which also
    // covers the posted reload.
    if (auto cmd = MakeGeneticsDlgCmd(this, nID))
        cmd->ExecuteIfEnabled();
}

void CGeneticsDlg::OnUpdateCommandButton(CCmdUI* pCmdUI)
{
    if (auto cmd = MakeGeneticsDlgCmd(this, pCmdUI->m_nID))
        cmd->UpdateCmdUI(pCmdUI);
}
