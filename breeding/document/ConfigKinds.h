// The kinds of configuration data of a breeding database: every list of configurable objects
// (the database's four, the breeding database's thirteen, and per record kind its text-file
// export and import layouts, report layouts, form templates and forms) has a number, and
// groups of lists have numbers too; 29 and eleven per record kind (128 with the nine kinds).
// The import and reset submenus offer one entry per kind, each with its own command id. A
// record kind's block, its names and its command ids come from its descriptor
// (SRecordKind::config, records/RecordKind.h).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <vector>

class CConfigObjectMapMgr;
class CPvDoc;

// Values from 0 to GetConfigKindCount() - 1. The identifiers name the fixed values; a record
// kind's block is a base (GetConfigKindBlock) plus an offset (EPvDocMapMgrOffset).
enum EPvDocMapMgr : int {
    pvmm_all = 0,
    pvmm_allformtemplates = 1,
    pvmm_alldocformtemplates = 2,
    pvmm_alltextformtemplates = 3,
    pvmm_allhtmlformtemplates = 4,
    pvmm_allforms = 5,
    pvmm_alldocforms = 6,
    pvmm_alltextforms = 7,
    pvmm_allhtmlforms = 8,
    pvmm_allexportlayouts = 9,
    pvmm_allimportlayouts = 10,
    pvmm_allreportlayouts = 11,
    pvmm_labelsheettypes = 12,
    pvmm_printerconfigs = 13,
    pvmm_textstyles = 14,
    pvmm_titlehighlights = 15,
    pvmm_expensetypes = 16,
    pvmm_incometypes = 17,
    pvmm_jabtypes = 18,
    pvmm_vatcodes = 19,
    pvmm_regbodies = 20,
    pvmm_contacttitles = 21,
    pvmm_showclassplacings = 22,
    pvmm_showstatuses = 23,
    pvmm_showkinds = 24,
    pvmm_showclasstypes = 25,
    pvmm_phoneformats = 26,
    pvmm_addressformats = 27,
    pvmm_textpedformats = 28,
    // The first record kind's block of eleven: block n of SRecordKindPlaces::nConfigBlock has
    // the base 29 + 11 x n.
    pvmm_firstblock = 29
};

// The offset of a kind in its record kind's block.
enum EPvDocMapMgrOffset : int {
    pvoff_exportlayouts = 0,
    pvoff_importlayouts = 1,
    pvoff_reportlayouts = 2,
    pvoff_allformtemplates = 3,
    pvoff_docformtemplates = 4,
    pvoff_textformtemplates = 5,
    pvoff_htmlformtemplates = 6,
    pvoff_allforms = 7,
    pvoff_docforms = 8,
    pvoff_textforms = 9,
    pvoff_htmlforms = 10,
    PVDOC_BLOCK_SIZE = 11
};

class CPvDocMapMgrArray : public CArray<EPvDocMapMgr, EPvDocMapMgr> {};

// The number of kinds: the fixed ones and a block per record kind.
int GetConfigKindCount();
// The base of the block of the record kind in the register; -1 for a register without a kind.
int GetConfigKindBlock(int nRegNo);

// The register whose list the block kind names, -1 for a kind outside the blocks; and the
// kind's offset in its block (-1 likewise).
int GetConfigKindReg(int nKind);
int GetConfigKindOffset(int nKind);
// A kind that names exactly one list (not a group, not an HTML kind of a record kind that has
// no HTML forms).
BOOL IsConfigLeafKind(int nKind);
// A leaf kind of form templates: the reset asks whether customised templates go too.
BOOL IsFormTemplateKind(int nKind);
// Empties the array, puts the kind in and replaces each group by its members (appended at the
// end) until only leaf kinds are left; pbFormTemplates, when given, tells whether any of them
// is a form-template kind. "All Configuration Data" gives 86 leaf kinds.
void ExpandConfigKinds(CPvDocMapMgrArray& kinds, int nKind, BOOL* pbFormTemplates = nullptr);
// The display name, terms expanded ("" for a value that is no kind).
CString GetConfigKindName(int nKind);
// The list of a leaf kind in the document; null for a group kind.
CConfigObjectMapMgr* GetConfigMapMgr(const CPvDoc& doc, int nKind);
// The register's list (CReg::EListManager) of a block offset; -1 for the group offsets.
int GetRegListManagerIndex(int nOffset);

// The command ids of the kind's entries in the import and reset submenus.
UINT GetConfigImportCmdId(int nKind);
UINT GetConfigResetCmdId(int nKind);
// The kind of an import or reset command id, -1 for any other id.
int GetConfigKindOfCmd(UINT nId, BOOL* pbReset = nullptr);
// The status-bar prompt and tooltip of the command (prompt, line feed, tooltip), with terms.
CString GetConfigCmdPrompt(UINT nId);
