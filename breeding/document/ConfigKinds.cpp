#include "breeding/document/ConfigKinds.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/Terms.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocPrefs.h"
#include "records/RegisterNumbers.h"

#include <vector>

namespace {
// Kinds 0 to 28: display name, what the prompts call it, the command ids, and the members of
// a group (empty for a leaf).
struct SFixedKind {
    LPCTSTR name;
    LPCTSTR description;
    UINT importId;
    UINT resetId;
    std::vector<int> members;
};

// The record kinds' blocks, in the order of their values.
struct SBlock {
    int base;
    int reg;
    LPCTSTR prefixA;  // offsets 0 and 1
    LPCTSTR prefixB;  // offsets 2 to 10
    LPCTSTR described;
    UINT importFirst;
    UINT resetFirst;
    BOOL bHtml;  // HTML forms and templates exist for the kind
};
const SBlock kBlocks[] = {
    {pvmm_accts, breg_accts, "Accounting Record", "Accounting Record", "accounting record", 35036, 35112, FALSE},
    {pvmm_appts, breg_appts, "Appointment/Task Record", "Appointment/Task", "appointment/task", 33027, 33078, FALSE},
    {pvmm_animals, breg_animals, "~Animal~ Record", "~Animal~", "~animal~", 33016, 33067, TRUE},
    {pvmm_contacts, breg_contacts, "Contact Record", "Contact", "contact", 33039, 33090, FALSE},
    {pvmm_matings, breg_matings, "Mating Record", "Mating", "mating", 35061, 35137, TRUE},
    {pvmm_vetrecs, breg_vetrecs, "Vet Record", "Vet Record", "vet record", 35101, 35177, FALSE},
    {pvmm_jabrecs, breg_vaccinations, "Vaccination Record", "Vaccination Record", "vaccination record", 35049, 35125,
     FALSE},
    {pvmm_trialmatings, breg_trialmatings, "Trial Mating Record", "Trial Mating", "trial mating", 35089, 35165, TRUE},
    {pvmm_showings, breg_showings, "Show Record", "Show Record", "show record", 35075, 35150, FALSE},
};
// The record-kind order of the "All Record Types" groups (vaccination records before vet
// records, unlike the values).
const int kGroupOrder[] = {pvmm_accts,   pvmm_appts,   pvmm_animals,      pvmm_contacts, pvmm_matings,
                           pvmm_jabrecs, pvmm_vetrecs, pvmm_trialmatings, pvmm_showings};

struct SOffset {
    LPCTSTR suffix;
    LPCTSTR described;
    int idStep;
};
const SOffset kOffsets[PVDOC_BLOCK_SIZE] = {
    {"Text File Export Layouts", "text file export layouts", 0},
    {"Text File Import Layouts", "text file import layouts", 1},
    {"Report Layouts", "report layouts", 6},
    {"Form Templates (All types)", "form templates", 2},
    {"Document Form Templates", "document form templates", 3},
    {"Text Form Templates", "text form templates", 5},
    {"HTML Form Templates", "HTML form templates", 4},
    {"Forms (All types)", "forms", 7},
    {"Document Forms", "document forms", 8},
    {"Text Forms", "text forms", 10},
    {"HTML Forms", "HTML forms", 9},
};

std::vector<int> GroupOfOffset(int offset)
{
    std::vector<int> members;
    for (int base : kGroupOrder)
        members.push_back(base + offset);
    return members;
}

const std::vector<SFixedKind>& FixedKinds()
{
    static const std::vector<SFixedKind> kinds = [] {
        std::vector<int> all = {1, 5};
        for (int k = 9; k <= 28; ++k)
            all.push_back(k);
        return std::vector<SFixedKind>{
            {"All Configuration Data", "configuration data", 33004, 33055, all},
            {"All Form Templates", "form templates", 33007, 33058, {2, 3, 4}},
            {"All Document Form Templates", "document form templates", 33008, 33059,
             GroupOfOffset(pvoff_docformtemplates)},
            {"All Text Form Templates", "text form templates", 33010, 33061, GroupOfOffset(pvoff_textformtemplates)},
            {"All HTML Form Templates", "HTML form templates", 33009, 33060, GroupOfOffset(pvoff_htmlformtemplates)},
            {"All Forms", "forms", 33011, 33062, {6, 7, 8}},
            {"All Document Forms", "document forms", 33012, 33063, GroupOfOffset(pvoff_docforms)},
            {"All Text Forms", "text forms", 33014, 33065, GroupOfOffset(pvoff_textforms)},
            {"All HTML Forms", "HTML forms", 33013, 33064, GroupOfOffset(pvoff_htmlforms)},
            {"All Text File Export Layouts", "text file export layouts", 33005, 33056,
             GroupOfOffset(pvoff_exportlayouts)},
            {"All Text File Import Layouts", "text file import layouts", 33006, 33057,
             GroupOfOffset(pvoff_importlayouts)},
            {"All Report Layouts", "report layouts", 33015, 33066, GroupOfOffset(pvoff_reportlayouts)},
            {"Label Sheet Types", "label sheet types", 33050, 33101, {}},
            {"Printer/Paper Configurations", "printer/paper configurations", 33052, 33103, {}},
            {"Text Styles", "text styles", 33053, 33104, {}},
            {"~AnimalTitle~ ~HighlightStyles~", "~animaltitle~ ~highlightstyles~", 35088, 35164, {}},
            {"Expense Types", "expense types", 35047, 35123, {}},
            {"Income Types", "income types", 35048, 35124, {}},
            {"Vaccination Types", "vaccination types", 35060, 35136, {}},
            {"~VAT~ Codes", "~vat~ codes", 35100, 35176, {}},
            {"Registering Bodies", "registering bodies", 35072, 35148, {}},
            {"Contact ~ContactTitles~", "contact ~contacttitles~", 33038, 33089, {}},
            {"Show Class Placings", "show class placings", 35073, 35149, {}},
            {"Show Statuses", "show statuses", 35087, 35162, {}},
            {"Kinds of Show", "kinds of show", 35086, 35161, {}},
            {"Show Class Types", "show class types", 35074, 35035, {}},
            {"Phone Field Formats", "phone field formats", 33051, 33102, {}},
            {"Address Field Formats", "address field formats", 33003, 33054, {}},
            {"Text Pedigree Decoding Formats", "text pedigree decoding formats", 35034, 35163, {}},
        };
    }();
    return kinds;
}

const SBlock* BlockOf(int nKind)
{
    for (const SBlock& b : kBlocks)
        if (nKind >= b.base && nKind < b.base + PVDOC_BLOCK_SIZE)
            return &b;
    return nullptr;
}

// An HTML kind of a record kind without HTML forms: in no list.
BOOL IsDroppedHtmlKind(int nKind)
{
    const SBlock* pBlock = BlockOf(nKind);
    const int offset = nKind - (pBlock ? pBlock->base : 0);
    return pBlock && !pBlock->bHtml && (offset == pvoff_htmlformtemplates || offset == pvoff_htmlforms);
}

BOOL IsGroupKind(int nKind)
{
    if (nKind >= 0 && nKind <= pvmm_allreportlayouts)
        return TRUE;
    const int offset = GetConfigKindOffset(nKind);
    return offset == pvoff_allformtemplates || offset == pvoff_allforms;
}

// The members of a group kind, in the order of the tables.
std::vector<int> MembersOf(int nKind)
{
    if (nKind >= 0 && nKind <= pvmm_allreportlayouts)
        return FixedKinds()[static_cast<size_t>(nKind)].members;
    const SBlock* pBlock = BlockOf(nKind);
    const int offset = nKind - pBlock->base;
    const int first = offset == pvoff_allformtemplates ? pvoff_docformtemplates : pvoff_docforms;
    return {pBlock->base + first, pBlock->base + first + 1, pBlock->base + first + 2};
}

// The breeding database's list of kinds 16 to 28 (EPvDocList), -1 for another kind.
int BreedingList(int nKind)
{
    static const int kLists[] = {
        pvlist_expensetypes,  pvlist_incometypes,       pvlist_jabtypes,       pvlist_vatcodes,  pvlist_regbodies,
        pvlist_contacttitles, pvlist_showclassplacings, pvlist_showstatuses,   pvlist_showkinds, pvlist_showclasstypes,
        pvlist_phoneformats,  pvlist_addressformats,    pvlist_textpedformats,
    };
    return nKind >= pvmm_expensetypes && nKind <= pvmm_textpedformats ? kLists[nKind - pvmm_expensetypes] : -1;
}
}  // namespace

int GetConfigKindReg(int nKind)
{
    const SBlock* pBlock = BlockOf(nKind);
    return pBlock ? pBlock->reg : -1;
}

int GetConfigKindOffset(int nKind)
{
    const SBlock* pBlock = BlockOf(nKind);
    return pBlock ? nKind - pBlock->base : -1;
}

BOOL IsConfigLeafKind(int nKind)
{
    return nKind >= 0 && nKind < PVDOC_MAPMGR_COUNT && !IsGroupKind(nKind) && !IsDroppedHtmlKind(nKind);
}

BOOL IsFormTemplateKind(int nKind)
{
    const int offset = GetConfigKindOffset(nKind);
    return IsConfigLeafKind(nKind) && offset >= pvoff_docformtemplates && offset <= pvoff_htmlformtemplates;
}

void ExpandConfigKinds(CPvDocMapMgrArray& kinds, int nKind, BOOL* pbFormTemplates)
{
    kinds.RemoveAll();
    if (pbFormTemplates)
        *pbFormTemplates = FALSE;
    if (nKind < 0 || nKind >= PVDOC_MAPMGR_COUNT)
        return;
    kinds.Add(static_cast<EPvDocMapMgr>(nKind));
    INT_PTR pos = 0;
    while (pos < kinds.GetSize()) {
        const int k = kinds[pos];
        if (IsDroppedHtmlKind(k))
            kinds.RemoveAt(pos);
        else if (IsGroupKind(k)) {
            kinds.RemoveAt(pos);
            for (int m : MembersOf(k))
                kinds.Add(static_cast<EPvDocMapMgr>(m));
        } else {
            if (pbFormTemplates && IsFormTemplateKind(k))
                *pbFormTemplates = TRUE;
            ++pos;
        }
    }
}

CString GetConfigKindName(int nKind)
{
    if (nKind < 0 || nKind >= PVDOC_MAPMGR_COUNT)
        return CString();
    if (nKind == pvmm_vatcodes)
        return GetTaxIsVAT() ? "VAT Codes" : "Tax Codes";
    if (nKind <= pvmm_textpedformats)
        return ExpandTerms(FixedKinds()[static_cast<size_t>(nKind)].name);
    const SBlock* pBlock = BlockOf(nKind);
    const int offset = nKind - pBlock->base;
    const LPCTSTR prefix = offset <= pvoff_importlayouts ? pBlock->prefixA : pBlock->prefixB;
    return ExpandTerms(CString(prefix) + " " + kOffsets[offset].suffix);
}

int GetRegListManagerIndex(int nOffset)
{
    // The register keeps its lists in the file's order, not in the order of the offsets.
    static const int kLists[PVDOC_BLOCK_SIZE] = {
        CReg::listExportLayouts,    CReg::listImportLayouts,     CReg::listReportLayouts,     -1,
        CReg::listDocFormTemplates, CReg::listTextFormTemplates, CReg::listHtmlFormTemplates, -1,
        CReg::listDocForms,         CReg::listTextForms,         CReg::listHtmlForms,
    };
    return nOffset >= 0 && nOffset < PVDOC_BLOCK_SIZE ? kLists[nOffset] : -1;
}

CConfigObjectMapMgr* GetConfigMapMgr(const CPvDoc& doc, int nKind)
{
    if (nKind < 0 || nKind >= PVDOC_MAPMGR_COUNT || IsGroupKind(nKind))
        return nullptr;
    // The database's own four come first among its lists, in the order of the kinds.
    static_assert(pvmm_titlehighlights - pvmm_labelsheettypes == CRegDoc::configTitleHighlights);
    if (nKind >= pvmm_labelsheettypes && nKind <= pvmm_titlehighlights)
        return doc.GetConfigObjectMapMgr(CRegDoc::configLabelSheets + nKind - pvmm_labelsheettypes);
    if (BreedingList(nKind) >= 0)
        return doc.GetPvList(BreedingList(nKind));
    const int reg = GetConfigKindReg(nKind);
    const int index = GetRegListManagerIndex(GetConfigKindOffset(nKind));
    if (reg < 0 || reg >= doc.GetRegCount() || index < 0 || index >= doc.GetReg(reg)->GetListManagerCount())
        return nullptr;
    return doc.GetReg(reg)->GetListManager(index);
}

UINT GetConfigImportCmdId(int nKind)
{
    if (nKind < 0 || nKind >= PVDOC_MAPMGR_COUNT)
        return 0;
    if (nKind <= pvmm_textpedformats)
        return FixedKinds()[static_cast<size_t>(nKind)].importId;
    const SBlock* pBlock = BlockOf(nKind);
    return pBlock->importFirst + kOffsets[nKind - pBlock->base].idStep;
}

UINT GetConfigResetCmdId(int nKind)
{
    if (nKind < 0 || nKind >= PVDOC_MAPMGR_COUNT)
        return 0;
    if (nKind <= pvmm_textpedformats)
        return FixedKinds()[static_cast<size_t>(nKind)].resetId;
    const SBlock* pBlock = BlockOf(nKind);
    return pBlock->resetFirst + kOffsets[nKind - pBlock->base].idStep;
}

int GetConfigKindOfCmd(UINT nId, BOOL* pbReset)
{
    for (int k = 0; k < PVDOC_MAPMGR_COUNT; ++k) {
        if (GetConfigImportCmdId(k) == nId) {
            if (pbReset)
                *pbReset = FALSE;
            return k;
        }
        if (GetConfigResetCmdId(k) == nId) {
            if (pbReset)
                *pbReset = TRUE;
            return k;
        }
    }
    return -1;
}

CString GetConfigCmdPrompt(UINT nId)
{
    BOOL bReset = FALSE;
    const int kind = GetConfigKindOfCmd(nId, &bReset);
    if (kind < 0)
        return CString();
    CString description;
    if (kind <= pvmm_textpedformats)
        description = FixedKinds()[static_cast<size_t>(kind)].description;
    else {
        const SBlock* pBlock = BlockOf(kind);
        description = CString(pBlock->described) + " " + kOffsets[kind - pBlock->base].described;
    }
    // The menu keeps the term of the VAT entry; the prompt says the same.
    CString title = kind == pvmm_vatcodes ? CString("~VAT~ Codes") : CString();
    if (title.IsEmpty()) {
        if (kind <= pvmm_textpedformats)
            title = FixedKinds()[static_cast<size_t>(kind)].name;
        else {
            const SBlock* pBlock = BlockOf(kind);
            const int offset = kind - pBlock->base;
            title = CString(offset <= pvoff_importlayouts ? pBlock->prefixA : pBlock->prefixB) + " " +
                    kOffsets[offset].suffix;
        }
    }
    CString text;
    if (bReset)
        text.Format("Restores all %s to their standard settings\nReset %s...", description.GetString(),
                    title.GetString());
    else {
        if (kind == pvmm_all)
            title = "Configuration Data";
        text.Format("Import %s from another ~AppName~ database file\nImport %s...", description.GetString(),
                    title.GetString());
    }
    return text;
}
