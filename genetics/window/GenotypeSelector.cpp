// Map: the elements' controls (AddGenotypeSelectControls and the two value exchanges), the page
// state that every dialog and page shares (placing, collecting, the displays, item changes),
// the one-page dialog, the sheet with its pages, and Run.
#include "genetics/window/GenotypeSelector.h"

#include "platform/window/Menu.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "ui/rundlg/DynDataDlg.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/GenotypeSelect.h"
#include "genetics/GenotypeSelectPages.h"

#include <algorithm>
#include <memory>

namespace {
// The three displays: read-only, optional, their label lined up with the text.
constexpr DWORD kDisplayFlags = 0x104004;
// The first command id of a menu element's pop-up menu.
constexpr UINT kFirstMenuItemId = 39252;

// The words between tildes are replaced by ExpandTerms when a display is added, so these constants
// must not be shown directly.
const char* const kGenotypeLabel = "Specified ~genotype~:";
const char* const kGenotypeHelp = "This is the ~genotype~ that will be selected when you click OK";
const char* const kPhenotypeLabel = "Computed ~phenotype~:";
const char* const kPhenotypeHelp =
    "This is the ~phenotype~ that is deduced from the above ~genotype~ using the current gene configuration.";
const char* const kAssumedLabel = "Assumed ~genotype~:";
const char* const kAssumedHelp = "These are the assumed values for alleles that have not been explicitly specified";

// The window fills the displays itself, so they set no limit of length or lines (-1): a
// limit there would refuse OK on the window's own text.
constexpr int kNoLimit = -1;

// Returns the index of the new item. Elements pass their own control flags, while Complete passes
// 0 for the displays it adds itself; kDisplayFlags is added in both cases.
int AddDisplay(CDynDataDlgOrPageMixin& dialog, const char* label, const char* help, DWORD flags, BOOL multiLine)
{
    if (multiLine)
        return dialog.AddMultiTextItem(ExpandTerms(label), ExpandTerms(help), flags | kDisplayFlags, "", "", 60, 3,
                                       kNoLimit, kNoLimit);
    return dialog.AddTextItem(ExpandTerms(label), ExpandTerms(help), flags | kDisplayFlags, "", "", 60, 0, kNoLimit);
}

// The choice shown when the genotype matches none: the assumed one, else the first.
int FallbackChoice(const CGenotypeSelectValueElt& e)
{
    // Choice 0 is the last resort, so a value element needs at least one choice for the callers
    // that index choiceNames with this result.
    return e.assumedChoice >= 0 ? e.assumedChoice : 0;
}
}  // namespace

// The three displays are dealt with first, then buttons and value elements; anything else, or an
// element not shown for this sex, gives -1. Only value elements add to coveredGenes, the genes
// whose alleles the page takes over from the incoming genotype.
int AddGenotypeSelectControls(const CGenotypeSelectBaseElt& element, const CGenome& section,
                              CDynDataDlgOrPageMixin& dialog, int sex, const CAllelePairList& genotype,
                              std::vector<int>& coveredGenes, const CString& inheritedGroup)
{
    // For an element that is not shown the cast is applied to a null pointer and yields null, so
    // control drops to the later checks, which return -1.
    if (const auto* display = dynamic_cast<const CGenotypeSelectControlBasedElt*>(
            element.IsShownFor(section, sex) ? &element : nullptr)) {
        if (dynamic_cast<const CGenotypeSelectGenotypeElt*>(display))
            return AddDisplay(dialog, kGenotypeLabel, kGenotypeHelp, display->controlFlags, FALSE);
        if (dynamic_cast<const CGenotypeSelectComputedPhenotypeElt*>(display))
            return AddDisplay(dialog, kPhenotypeLabel, kPhenotypeHelp, display->controlFlags, TRUE);
        if (dynamic_cast<const CGenotypeSelectAssumedAllelesElt*>(display))
            return AddDisplay(dialog, kAssumedLabel, kAssumedHelp, display->controlFlags, TRUE);
    }
    const auto* base = dynamic_cast<const CGenotypeSelectValueOrButtonBaseElt*>(&element);
    if (!base)
        return -1;
    // The constness is cast away because the element itself keeps working state for this run: its
    // sex and its list of covered genes.
    auto* value = const_cast<CGenotypeSelectValueElt*>(dynamic_cast<const CGenotypeSelectValueElt*>(base));
    if (value)
        value->sex = sex;
    if (!base->IsShownFor(section, sex))
        return -1;
    DWORD flags = base->controlFlags;
    if (base->IsGreyedFor(sex))
        flags |= GSF_GREYED;
    // An element's own group takes precedence over the one inherited from the page plan. Any
    // non-empty group also sets the group flag.
    const CString group = base->group.IsEmpty() ? inheritedGroup : base->group;
    if (!group.IsEmpty())
        flags |= GSF_GROUPSTART;
    const CString label = base->label, help = base->help;
    // What is not a value element here becomes a push button. It covers no genes; its effect comes
    // later through RunButton.
    if (!value)
        return dialog.AddPushButtonItem(label, help, flags, group);

    CGenotypeSelectValueElt& e = *value;
    // Must come before coveredGenes is read below for the width of the list and for the caller's
    // vector.
    e.RebuildCoveredGenes(section);
    // An empty genotype takes the element's default choice; otherwise the choice matching the
    // genotype is sought. A negative result means no choice fits, and each branch below then finds
    // its own substitute.
    const int initial = genotype.IsEmpty() ? e.defaultChoice : e.FindChoice(section, genotype);
    int item = -1;
    // A list that accepts other values can show a genotype that is none of its choices: the text
    // of the covered genes is used, and the fallback choice only if that text is empty. The width
    // grows with the genes: two genes give max(12, 10) = 12, three give 15.
    if (e.asList && e.otherValue) {
        CString shown;
        if (initial >= 0)
            shown = e.choiceNames[initial];
        else
            shown = e.GetCoveredGenotypeText(section, genotype);
        if (shown.IsEmpty())
            shown = e.choiceNames[FallbackChoice(e)];
        item = dialog.AddSelectItem(label, help, flags, group, e.choiceNames, nullptr, shown,
                                    std::max(12, 5 * static_cast<int>(e.coveredGenes.size())));
    } else if (e.asCheckBox) {
        // The state of the check box is the choice number itself, which GetSelectedGenotype relies
        // on when it reads the box back.
        const int state = initial >= 0 ? initial : FallbackChoice(e);
        item = dialog.AddBOOLItem(label, help, flags, group, state);
    } else {
        const int selected = initial >= 0 ? initial : FallbackChoice(e);
        const DWORD style = e.asRadioButtons ? static_cast<DWORD>(DYN_CHOICE_RADIO) : 0;
        item =
            dialog.AddSelectItem(label, help, flags | style, group, e.choiceNames, nullptr, e.choiceNames[selected], 0);
    }
    // Genes covered by several elements are appended more than once; Complete removes the
    // duplicates.
    for (int gene : e.coveredGenes)
        coveredGenes.push_back(gene);
    return item;
}

// The reverse of SetControlFromGenotype. The text is first compared with the choice names, and
// only a list that accepts other values has the remaining text read as a genotype. Everything else
// gives an empty list, which leaves the element's genes unspecified.
CAllelePairList GetSelectedGenotype(CGenotypeSelectValueElt& e, CDynDataDlgOrPageMixin& dialog, const CGenome& section,
                                    int item)
{
    if (e.asCheckBox) {
        // The state is limited to the existing choices: with two choices a state of 2 becomes 1.
        // std::clamp needs a lower bound not above the upper one, so the element must have at
        // least one choice.
        const int state = std::clamp(dialog.GetBOOLState(item), 0, e.GetChoiceCount() - 1);
        return e.GetChoiceGenotype(state);
    }
    const CString text = dialog.GetSelectState(item);
    const int choice = FindStringInArray(e.choiceNames, text, FALSE);
    if (choice >= 0)
        return e.GetChoiceGenotype(choice);
    if (e.asList && e.otherValue)
        return e.ReadTypedValue(section, text);
    return CAllelePairList();
}

// Tries the matching choice, then the genotype's text in a list that accepts other values, then
// the assumed choice. If none applies the control keeps what it shows; unlike the first placing,
// it does not fall back to choice 0.
void SetControlFromGenotype(const CGenotypeSelectValueElt& e, const CGenome& section, const CAllelePairList& genotype,
                            CDynDataDlgOrPageMixin& dialog, int item)
{
    int choice = e.FindChoice(section, genotype);
    if (e.asList && e.otherValue && choice < 0) {
        const CString text = e.GetCoveredGenotypeText(section, genotype);
        if (!text.IsEmpty()) {
            dialog.SetSelectState(item, text);
            return;
        }
    }
    if (choice < 0)
        choice = e.assumedChoice;
    if (choice < 0)
        return;
    if (e.asCheckBox)
        dialog.SetBOOLState(item, choice);
    else
        dialog.SetSelectState(item, e.choiceNames[choice]);
}

namespace {
// What the one-page dialog and every sheet page share.
class CGenotypeSelectPageState {
public:
    // The dialog or page passes itself twice, once as holder of the run-time items and once as
    // window. Only the references are stored here, so this may run while the owner is still being
    // constructed.
    CGenotypeSelectPageState(CDynDataDlgOrPageMixin& dyn, CWnd& wnd) : m_dyn(dyn), m_wnd(wnd) {}

    // Prepare must have run, since the section and genotype pointers are dereferenced here. An
    // element that adds no control is not recorded, which keeps itemIndexes and elements in step.
    void Place(const CGenotypeSelectBaseElt& element, const CString& group)
    {
        const int index = AddGenotypeSelectControls(element, *genesSection, m_dyn, sex, *genotype, coveredGenes, group);
        if (index < 0)
            return;
        itemIndexes.push_back(index);
        elements.push_back(&element);
        if (dynamic_cast<const CGenotypeSelectGenotypeElt*>(&element))
            genotypeItem = index;
        else if (dynamic_cast<const CGenotypeSelectComputedPhenotypeElt*>(&element))
            phenotypeItem = index;
        else if (dynamic_cast<const CGenotypeSelectAssumedAllelesElt*>(&element))
            assumedItem = index;
    }

    // To be called once, after the last Place. It sorts the covered genes, takes them out of the
    // start genotype and adds whichever displays the configuration did not place itself.
    void Complete()
    {
        // std::unique removes only neighbouring duplicates, and Refresh looks genes up by binary
        // search, so both depend on this sort: 5, 2, 5 becomes 2, 5.
        std::sort(coveredGenes.begin(), coveredGenes.end());
        coveredGenes.erase(std::unique(coveredGenes.begin(), coveredGenes.end()), coveredGenes.end());
        // What remains in startGenotype is the part that no control governs. The pages of a sheet
        // share one list, so each page takes out its own genes and the remainder lies outside all
        // of them.
        for (int gene : coveredGenes)
            startGenotype->RemoveGene(gene);
        if (genotypeItem < 0)
            genotypeItem = AddDisplay(m_dyn, kGenotypeLabel, kGenotypeHelp, 0, FALSE);
        if (assumedItem < 0)
            assumedItem = AddDisplay(m_dyn, kAssumedLabel, kAssumedHelp, 0, TRUE);
        if (phenotypeItem < 0)
            phenotypeItem = AddDisplay(m_dyn, kPhenotypeLabel, kPhenotypeHelp, 0, TRUE);
    }

    BOOL IsEnabled(int item) const { return !(m_dyn.GetItem(item).m_dwFlags & GSF_GREYED); }

    // Rebuilds this page's part of the genotype from its controls. Genes not covered here, such as
    // those of other pages, stay untouched.
    void Collect()
    {
        // All covered genes are removed before the first merge. Removing them element by element
        // would wipe out alleles that an earlier element had just merged for a shared gene.
        for (int gene : coveredGenes)
            genotype->RemoveGene(gene);
        for (size_t i = 0; i < elements.size(); ++i) {
            auto* value = dynamic_cast<CGenotypeSelectValueElt*>(const_cast<CGenotypeSelectBaseElt*>(elements[i]));
            // A greyed control contributes nothing, though its genes were removed above with the
            // others.
            if (value && IsEnabled(itemIndexes[i]))
                genotype->Merge(GetSelectedGenotype(*value, m_dyn, *genesSection, itemIndexes[i]));
        }
    }

    // Writes the three displays from the current genotype, so Collect has to run first for them to
    // match the controls.
    void Refresh()
    {
        const UINT t = sex == 2 ? TextShowAbsent : 0;
        CAllelePairList shown(*genotype);
        // The genotype may hold genes of other pages, and the display is limited to those covered
        // here. The loop runs backwards because RemoveAt moves the later entries down.
        for (int i = shown.GetCount() - 1; i >= 0; --i)
            if (!std::binary_search(coveredGenes.begin(), coveredGenes.end(), shown[i].gene))
                shown.RemoveAt(i);
        CString text = shown.ToText(*genesSection, t);
        // The ungoverned rest of the starting genotype follows in brackets: a selection "X" with a
        // rest "Y" is shown as "X (Y)".
        const CString rest = startGenotype->ToText(*genesSection, t);
        if (!rest.IsEmpty())
            text += " (" + rest + ")";
        m_dyn.SetTextState(genotypeItem, text);
        // The phenotype is computed from the whole genotype completed with assumed alleles, not
        // from the part shown for this page. The added pairs are collected in assumed and then
        // reduced to this page's genes for their own display.
        CAllelePairList full(*genotype), assumed;
        section->AddAssumedAlleles(full, sex, &assumed);
        m_dyn.SetTextState(phenotypeItem, section->GetPhenotypeText(full, 1, nullptr));
        for (int i = assumed.GetCount() - 1; i >= 0; --i)
            if (!std::binary_search(coveredGenes.begin(), coveredGenes.end(), assumed[i].gene))
                assumed.RemoveAt(i);
        m_dyn.SetTextState(assumedItem, assumed.ToText(*genesSection, t));
    }

    // Runs after any change of a control. Items that no element placed, such as the displays added
    // by Complete, and greyed items are ignored.
    void OnItemChanged(int item)
    {
        auto placed = std::find(itemIndexes.begin(), itemIndexes.end(), item);
        if (placed == itemIndexes.end() || !IsEnabled(item))
            return;
        const CGenotypeSelectBaseElt* element = elements[size_t(placed - itemIndexes.begin())];
        // A button changes the genotype directly, so the controls must be set from it before
        // Collect reads them back; otherwise Collect would overwrite the button's result with the
        // old control values.
        if (RunButton(*element, item)) {
            for (size_t i = 0; i < elements.size(); ++i)
                if (const auto* value = dynamic_cast<const CGenotypeSelectValueElt*>(elements[i]))
                    if (IsEnabled(itemIndexes[i]))
                        SetControlFromGenotype(*value, *genesSection, *genotype, m_dyn, itemIndexes[i]);
        }
        Collect();
        Refresh();
    }

    int sex = 0;
    // Used for the assumed alleles and the phenotype, while genesSection serves for placing
    // controls, reading choices and writing genotypes as text.
    const CGenome* section = nullptr;
    const CGenome* genesSection = nullptr;
    // Both lists belong to the dialog or sheet and must outlive this state; the pages of a sheet
    // point to the same two lists.
    CAllelePairList* genotype = nullptr;
    CAllelePairList* startGenotype = nullptr;
    // Parallel to elements: entry i is the item index of the control that elements[i] placed.
    std::vector<int> itemIndexes;
    std::vector<const CGenotypeSelectBaseElt*> elements;
    // -1 means not placed yet; after Complete all three are valid item indexes.
    int genotypeItem = -1, phenotypeItem = -1, assumedItem = -1;
    std::vector<int> coveredGenes;

private:
    // A button runs its actions, a menu button first asks which item; TRUE when the genotype
    // may have changed.
    BOOL RunButton(const CGenotypeSelectBaseElt& element, int item)
    {
        // The actions receive this copy from before the click beside the live genotype that they
        // are given to change.
        const CAllelePairList snapshot(*genotype);
        if (const auto* button = dynamic_cast<const CGenotypeSelectButtonElt*>(&element)) {
            button->actionList.Run(*genesSection, snapshot, *genotype);
            return TRUE;
        }
        const auto* menuElt = dynamic_cast<const CGenotypeSelectMenuElt*>(&element);
        if (!menuElt)
            return FALSE;
        CMenu menu;
        if (!menu.CreatePopupMenu())
            return FALSE;
        for (size_t i = 0; i < menuElt->items.size(); ++i)
            menu.AppendMenu(MF_STRING, kFirstMenuItemId + i, menuElt->GetMenuItemText(static_cast<int>(i)));
        CRect rect;
        m_dyn.GetItem(item).GetRect(rect);
        // TrackPopupMenu works in screen coordinates, so the button's top right corner is
        // converted. With right alignment the menu's right edge meets the button's right edge.
        CPoint corner(rect.right, rect.top);
        m_wnd.ClientToScreen(&corner);
        const UINT chosen =
            static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTALIGN, corner.x, corner.y, &m_wnd));
        // TPM_RETURNCMD makes the call return the chosen id instead of sending a command, and 0
        // when the menu is dismissed, which falls below the first id. Id 39253 is the second item,
        // index 1.
        if (chosen < kFirstMenuItemId || chosen >= kFirstMenuItemId + menuElt->items.size())
            return FALSE;
        menuElt->items[chosen - kFirstMenuItemId].Run(*genesSection, snapshot, *genotype);
        return TRUE;
    }

    CDynDataDlgOrPageMixin& m_dyn;
    CWnd& m_wnd;
};

class CGenotypeSelectDlg : public CDynDataDlg {
public:
    explicit CGenotypeSelectDlg(CWnd* pParent) : CDynDataDlg(pParent), state(*this, *this) {}
    // The base class call comes first because Collect reads the controls. Collecting at once puts
    // the initially shown choices into the genotype, so OK without any change still returns them.
    BOOL OnInitDialog() override
    {
        const BOOL result = CDynDataDlg::OnInitDialog();
        state.Collect();
        state.Refresh();
        return result;
    }
    void OnItemChanged(int nIndex) override { state.OnItemChanged(nIndex); }

    CAllelePairList genotype;
    CAllelePairList startGenotype;
    CGenotypeSelectPageState state;
};

class CGenotypeSelectPage : public CDynDataPage {
public:
    CGenotypeSelectPage(UINT nIDTemplate, UINT nIDCaption) : CDynDataPage(nIDTemplate, nIDCaption), state(*this, *this)
    {}
    // The genotype is shared with the other pages, so the displays are brought up to date on each
    // activation. A page that is never activated never collects, and its genes then stay as they
    // came in the request.
    BOOL OnSetActive() override
    {
        const BOOL result = CDynDataPage::OnSetActive();
        state.Collect();
        state.Refresh();
        return result;
    }
    void OnItemChanged(int nIndex) override { state.OnItemChanged(nIndex); }

    CGenotypeSelectPageState state;
};

class CGenotypeSelectSheet : public CDynDataSheet {
public:
    CGenotypeSelectSheet(LPCTSTR caption, CWnd* pParent) : CDynDataSheet(nullptr, caption, pParent) {}
    // Makes the sheet produce pages that carry the shared state; Run relies on this type when it
    // casts the result of AddPage.
    CDynDataPage* CreatePage(UINT nIDTemplate, UINT nIDCaption) override
    {
        return new CGenotypeSelectPage(nIDTemplate, nIDCaption);
    }

    CAllelePairList genotype;
    CAllelePairList startGenotype;
};

// Binds a page state to the request's sections and to the lists of its owner. It must precede
// Place, which uses all of these pointers.
void Prepare(CGenotypeSelectPageState& state, const CGenotypeSelectRequest& request, CAllelePairList& genotype,
             CAllelePairList& startGenotype)
{
    state.sex = request.sex;
    state.section = request.section;
    state.genesSection = request.genesSection;
    state.genotype = &genotype;
    state.startGenotype = &startGenotype;
}
}  // namespace

CGenotypeSelectRequest::CGenotypeSelectRequest(CWnd* pParent) : title(ExpandTerms("Select ~Genotype~")), parent(pParent)
{}

// The window is chosen by the number of pages: none gives an explanation, one a plain dialog, more
// a sheet. The request's genotype is written only after OK, so each FALSE return leaves it as it
// was.
BOOL CGenotypeSelector::Run(CGenotypeSelectRequest& request)
{
    if (!request.section || !request.genesSection)
        return FALSE;
    const CGenome& section = *request.section;
    const int pageCount = CountGenotypeSelectPages(section, request.sex);
    if (pageCount == 0) {
        CString message =
            "The current gene configuration does not allow for the ~genotype~ of ~aanimal~ to be chosen "
            "using the 'Select ~Genotype~' button. Instead, you must manually enter the ~genotype~ in the "
            "box(es) supplied.";
        int kind = 0;
        GetGeneConfigurationFile(nullptr, nullptr, &kind);
        if (kind != 14)
            message += "\n\nTo ~customise~ the gene configuration so that you can use the 'Select ~Genotype~' button, "
                       "please refer to the Mendelian Genetics chapter in the Help Reference.";
        InfoMsg(nullptr, "%s", message);
        return FALSE;
    }
    if (pageCount == 1) {
        CGenotypeSelectDlg dlg(request.parent);
        dlg.SetCaption(request.title);
        // The window works on two copies: genotype is rebuilt with each change, while
        // startGenotype is reduced by Complete to what the controls do not govern.
        dlg.genotype = request.genotype;
        dlg.startGenotype = request.genotype;
        Prepare(dlg.state, request, dlg.genotype, dlg.startGenotype);
        CGenotypeSelectPagePlan plan;
        PlanGenotypeSelectDialog(section, request.sex, plan);
        // plan.elements holds element numbers within the section, and plan.groups gives the group
        // for the same index.
        for (size_t i = 0; i < plan.elements.size(); ++i)
            dlg.state.Place(*section.GetSelectionElement(plan.elements[i]), plan.groups[i]);
        dlg.state.Complete();
        if (dlg.DoModal() != IDOK)
            return FALSE;
        request.genotype = dlg.genotype;
        return TRUE;
    }
    std::vector<CGenotypeSelectPagePlan> plans;
    PlanGenotypeSelectSheet(section, request.sex, plans);
    // The sheet has ten page templates; a configuration that needs more is refused, and the
    // genotype can still be typed.
    if (plans.size() > static_cast<size_t>(GENOTYPE_SELECT_MAX_PAGES)) {
        WarningMsg(nullptr, 0,
                   "The genotype selection window of the gene configuration needs %d pages, but it can have at most "
                   "%d. Please type the ~genotype~ instead, or ~customise~ the gene configuration to use fewer "
                   "pages.",
                   static_cast<int>(plans.size()), GENOTYPE_SELECT_MAX_PAGES);
        return FALSE;
    }
    CGenotypeSelectSheet sheet(request.title, request.parent);
    // One pair of lists serves the whole sheet, so choices made on one page count in the phenotype
    // shown on the others.
    sheet.genotype = request.genotype;
    sheet.startGenotype = request.genotype;
    for (const CGenotypeSelectPagePlan& plan : plans) {
        auto* page = static_cast<CGenotypeSelectPage*>(sheet.AddPage());
        if (!page)
            return FALSE;
        page->m_strTabCaption = plan.title;
        Prepare(page->state, request, sheet.genotype, sheet.startGenotype);
        // All controls are placed on every page before the sheet is shown, so a page not yet
        // visited has already taken its genes out of the start genotype.
        for (size_t i = 0; i < plan.elements.size(); ++i)
            page->state.Place(*section.GetSelectionElement(plan.elements[i]), plan.groups[i]);
        page->state.Complete();
    }
    if (sheet.DoModal() != IDOK)
        return FALSE;
    request.genotype = sheet.genotype;
    return TRUE;
}
