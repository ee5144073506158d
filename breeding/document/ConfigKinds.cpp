/*
 * Translates the number of a kind of configuration data into its display name, command ids, list
 * in the document or member kinds, and a command id back into its kind. Numbers 0 to 28 index the
 * fixed table directly; higher ones are split into a record kind's block and an offset in it,
 * which selects the name suffix and the command id step. The tables are built once, on first use,
 * and the fixed one draws on the record kinds' group order. Public functions check the range
 * first, because the code behind them uses the block that was found without testing it for null.
 */
#include "breeding/document/ConfigKinds.h"

#include "platform/base/Assert.h"

#include "resources/breeding/ids/ConfigDataCommands.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/Terms.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocPrefs.h"
#include "records/RecordKinds.h"

#include <algorithm>
#include <vector>

namespace {
// Kinds 0 to 28: display name, what the prompts call it, the command ids, and the members of
// a group (empty for a leaf).
struct SFixedKind {
    // May hold terms between tildes, which GetConfigKindName expands and GetConfigCmdPrompt passes
    // on as they are.
    LPCTSTR name;
    LPCTSTR description;
    UINT importId;
    UINT resetId;
    // Members may be groups themselves: kind 1 lists 2, 3 and 4, each of which lists one kind per
    // record kind.
    std::vector<int> members;
};

// The record kinds' blocks, in the order of their values.
struct SBlock {
    // The number of the block's first kind; the block runs from base to base + 10.
    int base;
    int reg;
    // Points into the record kind's descriptor, which therefore has to outlive this table.
    const SRecordKindConfigData* pData;
};
const std::vector<SBlock>& Blocks()
{
    static const std::vector<SBlock> blocks = [] {
        std::vector<SBlock> all;
        for (const SRecordKind* pKind : GetRecordKinds())
            all.push_back(
                {pvmm_firstblock + PVDOC_BLOCK_SIZE * pKind->places.nConfigBlock, pKind->nRegNo, &pKind->config});
        // The check below compares entry i with 29 + 11 x i, so the bases must ascend: 29, 40, 51
        // and so on.
        std::sort(all.begin(), all.end(), [](const SBlock& a, const SBlock& b) { return a.base < b.base; });
        // The kinds' places leave no block empty and give none twice.
        for (size_t i = 0; i < all.size(); ++i)
            PV_ASSERT(all[i].base == pvmm_firstblock + PVDOC_BLOCK_SIZE * static_cast<int>(i));
        return all;
    }();
    return blocks;
}

// The bases in the record-kind order of the "All Record Types" groups (SRecordKindPlaces::
// nConfigGroup, which need not be the order of the values).
const std::vector<int>& GroupOrder()
{
    static const std::vector<int> bases = [] {
        const std::vector<const SRecordKind*> kinds = GetRecordKindsInPlaceOrder(&SRecordKindPlaces::nConfigGroup);
        std::vector<int> order;
        for (const SRecordKind* pKind : kinds)
            order.push_back(pvmm_firstblock + PVDOC_BLOCK_SIZE * pKind->places.nConfigBlock);
        return order;
    }();
    return bases;
}

struct SOffset {
    LPCTSTR suffix;
    LPCTSTR described;
    // Added to the record kind's first import or reset command id. The ids run in another order
    // than the offsets: report layouts have offset 2 but step 6, HTML form templates offset 6 but
    // step 4.
    int idStep;
};
// Indexed by EPvDocMapMgrOffset, so the rows must keep its order. The steps use each number from 0
// to 10 once, which keeps the eleven ids of a record kind distinct.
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

// With the bases 29 and 40 in the group order, offset 4 gives 33 and 44. HTML kinds of record
// kinds without HTML forms are still included; ExpandConfigKinds drops them.
std::vector<int> GroupOfOffset(int offset)
{
    std::vector<int> members;
    for (int base : GroupOrder())
        members.push_back(base + offset);
    return members;
}

// An entry's position is its kind's number, so a new or moved entry must agree with EPvDocMapMgr.
const std::vector<SFixedKind>& FixedKinds()
{
    static const std::vector<SFixedKind> kinds = [] {
        // Kinds 2 to 4 and 6 to 8 are left out because 1 and 5 expand to them. ExpandConfigKinds
        // does not look for duplicates, so naming them here too would give their lists twice.
        std::vector<int> all = {1, 5};
        for (int k = 9; k <= 28; ++k)
            all.push_back(k);
        return std::vector<SFixedKind>{
            {"All Configuration Data", "configuration data", ID_CONFIG_IMPORT_ALL, ID_CONFIG_RESET_ALL, all},
            {"All Form Templates",
             "form templates",
             ID_CONFIG_IMPORT_ALL_FORM_TEMPLATES,
             ID_CONFIG_RESET_ALL_FORM_TEMPLATES,
             {2, 3, 4}},
            {"All Document Form Templates", "document form templates", ID_CONFIG_IMPORT_ALL_DOC_FORM_TEMPLATES,
             ID_CONFIG_RESET_ALL_DOC_FORM_TEMPLATES, GroupOfOffset(pvoff_docformtemplates)},
            {"All Text Form Templates", "text form templates", ID_CONFIG_IMPORT_ALL_TEXT_FORM_TEMPLATES,
             ID_CONFIG_RESET_ALL_TEXT_FORM_TEMPLATES, GroupOfOffset(pvoff_textformtemplates)},
            {"All HTML Form Templates", "HTML form templates", ID_CONFIG_IMPORT_ALL_HTML_FORM_TEMPLATES,
             ID_CONFIG_RESET_ALL_HTML_FORM_TEMPLATES, GroupOfOffset(pvoff_htmlformtemplates)},
            {"All Forms", "forms", ID_CONFIG_IMPORT_ALL_FORMS, ID_CONFIG_RESET_ALL_FORMS, {6, 7, 8}},
            {"All Document Forms", "document forms", ID_CONFIG_IMPORT_ALL_DOC_FORMS, ID_CONFIG_RESET_ALL_DOC_FORMS,
             GroupOfOffset(pvoff_docforms)},
            {"All Text Forms", "text forms", ID_CONFIG_IMPORT_ALL_TEXT_FORMS, ID_CONFIG_RESET_ALL_TEXT_FORMS,
             GroupOfOffset(pvoff_textforms)},
            {"All HTML Forms", "HTML forms", ID_CONFIG_IMPORT_ALL_HTML_FORMS, ID_CONFIG_RESET_ALL_HTML_FORMS,
             GroupOfOffset(pvoff_htmlforms)},
            {"All Text File Export Layouts", "text file export layouts", ID_CONFIG_IMPORT_ALL_EXPORT_LAYOUTS,
             ID_CONFIG_RESET_ALL_EXPORT_LAYOUTS, GroupOfOffset(pvoff_exportlayouts)},
            {"All Text File Import Layouts", "text file import layouts", ID_CONFIG_IMPORT_ALL_IMPORT_LAYOUTS,
             ID_CONFIG_RESET_ALL_IMPORT_LAYOUTS, GroupOfOffset(pvoff_importlayouts)},
            {"All Report Layouts", "report layouts", ID_CONFIG_IMPORT_ALL_REPORT_LAYOUTS,
             ID_CONFIG_RESET_ALL_REPORT_LAYOUTS, GroupOfOffset(pvoff_reportlayouts)},
            {"Label Sheet Types",
             "label sheet types",
             ID_CONFIG_IMPORT_LABEL_SHEET_TYPES,
             ID_CONFIG_RESET_LABEL_SHEET_TYPES,
             {}},
            {"Printer/Paper Configurations",
             "printer/paper configurations",
             ID_CONFIG_IMPORT_PRINTER_CONFIGS,
             ID_CONFIG_RESET_PRINTER_CONFIGS,
             {}},
            {"Text Styles", "text styles", ID_CONFIG_IMPORT_TEXT_STYLES, ID_CONFIG_RESET_TEXT_STYLES, {}},
            {"~AnimalTitle~ ~HighlightStyles~",
             "~animaltitle~ ~highlightstyles~",
             ID_CONFIG_IMPORT_TITLE_HIGHLIGHTS,
             ID_CONFIG_RESET_TITLE_HIGHLIGHTS,
             {}},
            {"Expense Types", "expense types", ID_CONFIG_IMPORT_EXPENSE_TYPES, ID_CONFIG_RESET_EXPENSE_TYPES, {}},
            {"Income Types", "income types", ID_CONFIG_IMPORT_INCOME_TYPES, ID_CONFIG_RESET_INCOME_TYPES, {}},
            {"Vaccination Types", "vaccination types", ID_CONFIG_IMPORT_JAB_TYPES, ID_CONFIG_RESET_JAB_TYPES, {}},
            {"~VAT~ Codes", "~vat~ codes", ID_CONFIG_IMPORT_VAT_CODES, ID_CONFIG_RESET_VAT_CODES, {}},
            {"Registering Bodies", "registering bodies", ID_CONFIG_IMPORT_REG_BODIES, ID_CONFIG_RESET_REG_BODIES, {}},
            {"Contact ~ContactTitles~",
             "contact ~contacttitles~",
             ID_CONFIG_IMPORT_CONTACT_TITLES,
             ID_CONFIG_RESET_CONTACT_TITLES,
             {}},
            {"Show Class Placings",
             "show class placings",
             ID_CONFIG_IMPORT_SHOW_CLASS_PLACINGS,
             ID_CONFIG_RESET_SHOW_CLASS_PLACINGS,
             {}},
            {"Show Statuses", "show statuses", ID_CONFIG_IMPORT_SHOW_STATUSES, ID_CONFIG_RESET_SHOW_STATUSES, {}},
            {"Kinds of Show", "kinds of show", ID_CONFIG_IMPORT_SHOW_KINDS, ID_CONFIG_RESET_SHOW_KINDS, {}},
            {"Show Class Types",
             "show class types",
             ID_CONFIG_IMPORT_SHOW_CLASS_TYPES,
             ID_CONFIG_RESET_SHOW_CLASS_TYPES,
             {}},
            {"Phone Field Formats",
             "phone field formats",
             ID_CONFIG_IMPORT_PHONE_FORMATS,
             ID_CONFIG_RESET_PHONE_FORMATS,
             {}},
            {"Address Field Formats",
             "address field formats",
             ID_CONFIG_IMPORT_ADDRESS_FORMATS,
             ID_CONFIG_RESET_ADDRESS_FORMATS,
             {}},
            {"Text Pedigree Decoding Formats",
             "text pedigree decoding formats",
             ID_CONFIG_IMPORT_TEXTPED_FORMATS,
             ID_CONFIG_RESET_TEXTPED_FORMATS,
             {}},
        };
    }();
    return kinds;
}

// Null for the fixed kinds, for negative numbers and for numbers past the last block.
const SBlock* BlockOf(int nKind)
{
    for (const SBlock& b : Blocks())
        if (nKind >= b.base && nKind < b.base + PVDOC_BLOCK_SIZE)
            return &b;
    return nullptr;
}

// An HTML kind of a record kind without HTML forms: in no list.
BOOL IsDroppedHtmlKind(int nKind)
{
    const SBlock* pBlock = BlockOf(nKind);
    const int offset = nKind - (pBlock ? pBlock->base : 0);
    return pBlock && !pBlock->pData->bHtmlForms && (offset == pvoff_htmlformtemplates || offset == pvoff_htmlforms);
}

// In a block the offsets 3 and 7 are groups. The fixed leaves 12 to 28 lie in no block, so their
// offset is -1 and matches neither.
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
    // Call this only for a kind that IsGroupKind accepts; a fixed leaf such as 12 would give a
    // null block here.
    const SBlock* pBlock = BlockOf(nKind);
    const int offset = nKind - pBlock->base;
    // Relies on the document, text and HTML offsets following their group directly: 32 (29 + 3)
    // gives 33, 34 and 35, and 36 gives 37, 38 and 39.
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
    // The table follows the order of the kinds, so kind 19 takes entry 3, pvlist_vatcodes.
    return nKind >= pvmm_expensetypes && nKind <= pvmm_textpedformats ? kLists[nKind - pvmm_expensetypes] : -1;
}
}  // namespace

int GetConfigKindCount()
{
    // Counts from the highest base: 117 gives (117 - 29) / 11 + 1 = 9 blocks, hence 128 kinds.
    // Without record kinds the result is 29.
    int nBlocks = 0;
    for (const SBlock& b : Blocks())
        nBlocks = std::max(nBlocks, (b.base - pvmm_firstblock) / PVDOC_BLOCK_SIZE + 1);
    return pvmm_firstblock + PVDOC_BLOCK_SIZE * nBlocks;
}

int GetConfigKindBlock(int nRegNo)
{
    for (const SBlock& b : Blocks())
        if (b.reg == nRegNo)
            return b.base;
    return -1;
}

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
    // The range test is needed: a number past the last block is neither a group nor a dropped HTML
    // kind and would pass the other tests.
    return nKind >= 0 && nKind < GetConfigKindCount() && !IsGroupKind(nKind) && !IsDroppedHtmlKind(nKind);
}

BOOL IsFormTemplateKind(int nKind)
{
    const int offset = GetConfigKindOffset(nKind);
    // The leaf test also excludes the HTML templates of a record kind without HTML forms, whose
    // offset lies in the range.
    return IsConfigLeafKind(nKind) && offset >= pvoff_docformtemplates && offset <= pvoff_htmlformtemplates;
}

void ExpandConfigKinds(CPvDocMapMgrArray& kinds, int nKind, BOOL* pbFormTemplates)
{
    // Both outputs are set before the range test, so an invalid kind leaves an empty array and
    // FALSE.
    kinds.RemoveAll();
    if (pbFormTemplates)
        *pbFormTemplates = FALSE;
    if (nKind < 0 || nKind >= GetConfigKindCount())
        return;
    kinds.Add(static_cast<EPvDocMapMgr>(nKind));
    // The array is its own work list: entries before pos are finished leaves, those from pos on
    // are still to be examined. Kind 0 first becomes 1, 5, 9 to 28; as members go to the end, the
    // fixed leaves 12 to 28 come out ahead of the record kinds' lists.
    INT_PTR pos = 0;
    while (pos < kinds.GetSize()) {
        // Copied, because the entry is removed before its members are looked up.
        const int k = kinds[pos];
        // After a removal the next entry has moved to pos, so pos must not advance or that entry
        // would be skipped. A dropped HTML kind passed in directly leaves the array empty.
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
    if (nKind < 0 || nKind >= GetConfigKindCount())
        return CString();
    // Has to precede the table lookup: the name follows the tax setting here, not the table's
    // term.
    if (nKind == pvmm_vatcodes)
        return GetTaxIsVAT() ? "VAT Codes" : "Tax Codes";
    if (nKind <= pvmm_textpedformats)
        return ExpandTerms(FixedKinds()[static_cast<size_t>(nKind)].name);
    // Not null here: the number is in range and above 28, and the blocks follow each other without
    // gaps.
    const SBlock* pBlock = BlockOf(nKind);
    const int offset = nKind - pBlock->base;
    // The text file layouts, offsets 0 and 1, take the descriptor's layouts name; report layouts,
    // templates and forms take its lists name.
    const LPCTSTR prefix = offset <= pvoff_importlayouts ? pBlock->pData->pszLayoutsName : pBlock->pData->pszListsName;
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
    // The -1 that GetConfigKindOffset returns outside the blocks also gives -1 here.
    return nOffset >= 0 && nOffset < PVDOC_BLOCK_SIZE ? kLists[nOffset] : -1;
}

CConfigObjectMapMgr* GetConfigMapMgr(const CPvDoc& doc, int nKind)
{
    if (nKind < 0 || nKind >= GetConfigKindCount() || IsGroupKind(nKind))
        return nullptr;
    // The database's own four come first among its lists, in the order of the kinds.
    static_assert(pvmm_titlehighlights - pvmm_labelsheettypes == CRegDoc::configTitleHighlights);
    // Kind 13 becomes configLabelSheets + 1. The assertion above stops the build if the fourth
    // kind gets out of step with the database's enumeration.
    if (nKind >= pvmm_labelsheettypes && nKind <= pvmm_titlehighlights)
        return doc.GetConfigObjectMapMgr(CRegDoc::configLabelSheets + nKind - pvmm_labelsheettypes);
    if (BreedingList(nKind) >= 0)
        return doc.GetPvList(BreedingList(nKind));
    const int reg = GetConfigKindReg(nKind);
    const int index = GetRegListManagerIndex(GetConfigKindOffset(nKind));
    // A leaf kind can give null too, when the document lacks the register or the register has too
    // few lists. The order matters: GetReg is called only once the register number is known to be
    // in range.
    if (reg < 0 || reg >= doc.GetRegCount() || index < 0 || index >= doc.GetReg(reg)->GetListManagerCount())
        return nullptr;
    return doc.GetReg(reg)->GetListManager(index);
}

UINT GetConfigImportCmdId(int nKind)
{
    if (nKind < 0 || nKind >= GetConfigKindCount())
        return 0;
    if (nKind <= pvmm_textpedformats)
        return FixedKinds()[static_cast<size_t>(nKind)].importId;
    const SBlock* pBlock = BlockOf(nKind);
    // HTML form templates, offset 6, get the first import command plus 4.
    return pBlock->pData->nImportFirstCmd + kOffsets[nKind - pBlock->base].idStep;
}

UINT GetConfigResetCmdId(int nKind)
{
    if (nKind < 0 || nKind >= GetConfigKindCount())
        return 0;
    if (nKind <= pvmm_textpedformats)
        return FixedKinds()[static_cast<size_t>(nKind)].resetId;
    const SBlock* pBlock = BlockOf(nKind);
    // The same steps serve both submenus, so a record kind's reset ids must be laid out in the
    // same order as its import ids.
    return pBlock->pData->nResetFirstCmd + kOffsets[nKind - pBlock->base].idStep;
}

int GetConfigKindOfCmd(UINT nId, BOOL* pbReset)
{
    // Computes both ids of each kind instead of keeping a reverse table. The ids must be unique:
    // if two kinds shared one, the lower kind would win.
    for (int k = 0; k < GetConfigKindCount(); ++k) {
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
    // *pbReset keeps the caller's value here, so it has a meaning only when a kind was found.
    return -1;
}

CString GetConfigCmdPrompt(UINT nId)
{
    BOOL bReset = FALSE;
    const int kind = GetConfigKindOfCmd(nId, &bReset);
    if (kind < 0)
        return CString();
    // The description goes into the prompt's sentence and the title into the tooltip after the
    // line feed.
    CString description;
    if (kind <= pvmm_textpedformats)
        description = FixedKinds()[static_cast<size_t>(kind)].description;
    else {
        const SBlock* pBlock = BlockOf(kind);
        description = CString(pBlock->pData->pszDescribed) + " " + kOffsets[kind - pBlock->base].described;
    }
    // The menu keeps the term of the VAT entry; the prompt says the same.
    CString title = kind == pvmm_vatcodes ? CString("~VAT~ Codes") : CString();
    if (title.IsEmpty()) {
        if (kind <= pvmm_textpedformats)
            title = FixedKinds()[static_cast<size_t>(kind)].name;
        else {
            const SBlock* pBlock = BlockOf(kind);
            const int offset = kind - pBlock->base;
            title =
                CString(offset <= pvoff_importlayouts ? pBlock->pData->pszLayoutsName : pBlock->pData->pszListsName) +
                " " + kOffsets[offset].suffix;
        }
    }
    CString text;
    if (bReset)
        text.Format("Restores all %s to their standard settings\nReset %s...", description.GetString(),
                    title.GetString());
    else {
        // Only the import drops the "All" of the table's name: its tooltip reads "Import
        // Configuration Data...", the other "Reset All Configuration Data...".
        if (kind == pvmm_all)
            title = "Configuration Data";
        text.Format("Import %s from another ~AppName~ database file\nImport %s...", description.GetString(),
                    title.GetString());
    }
    return text;
}
