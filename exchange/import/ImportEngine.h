// The import engine that every import feeds: it holds one import record at a time (the values
// a source handed over, each for the main record or for a record linked through a link
// field), matches it against the register by the "d-uniq" index, settles a clash with an
// existing record, resolves every link to an existing record or one to be made (as the kind of
// record the link names: a breeder link's contact a breeder), writes the new or merged record,
// and after a pass completes the links that pointed ahead in the source or name their target by
// an external key. No link it sets between two records of one register makes a record its own
// ancestor (AcceptOwnLink, ImportPedigreeWalk.h).
//
// Map: the import record; matching and clashes; links; writing; processing one record, step by
// step; the counts; deferred and external-key links (ImportLinks.cpp); the kinds links give the
// records they reach (ImportLinkKinds.cpp); completion from the lookups (ImportCompletion.cpp).
// The run of a whole import around it is ImportRun.h.
//
// The engine works inside the import's change batch and asks its questions through
// CImportQuestions; it shows nothing itself.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/RegMap.h"
#include "fields/EntryNo.h"
#include "fields/FieldArray.h"
#include "fields/FieldVal.h"

#include "exchange/import/ImportKeyIndex.h"
#include "exchange/import/ImportQuestions.h"
#include "exchange/layouts/TextLayouts.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

class CEnt;
class CEntMatchData;
class CReg;
class CRegDoc;
class CRegIndex;
class CImportTextItem;
class CImportPedigreeWalk;
class CSexNames;

// Where in the source a value stands, for the report: the line that gave it (0: the line of its
// record) and what the source calls it there ("BIRT|DATE"; empty: nothing more).
struct CImportValuePlace {
    int nLine = 0;
    CString strWhere;
};

class CImportEngine {
public:
    // Field counters: registers 0-8, field ids 1-480.
    static constexpr int nCountedRegs = 9;
    static constexpr int nCountedFields = 481;
    // Registers trim their resident records after this many records of a run.
    static constexpr int nTrimEvery = 100;

    CImportEngine(CRegDoc& doc, int nMainReg, const CImportSettings& settings, CImportQuestions& questions,
                  CImportLookups* pLookups = nullptr);
    ~CImportEngine();
    CImportEngine(const CImportEngine&) = delete;
    CImportEngine& operator=(const CImportEngine&) = delete;

    // ---- The import record -------------------------------------------------------------------
    void ResetRecord();
    // Takes the value; link field 0 for the main record. A value of a field already held for
    // the same link field replaces it.
    void AddImportValue(std::unique_ptr<CFieldVal> pValue, EField linkField);
    // Decodes one column's text into values of the record; FALSE only when the user chose to
    // cancel the whole import (bCancel set). A text that does not decode gives the field as not
    // given: in manual mode the user is asked first, and unless the user then looks at the record
    // the value is reported as left out (ReportValueLeftOut). A sex field reads what the sex
    // column reads (CSexNames::ReadText) where its own words name no sex.
    BOOL DecodeColumnValue(const CImportTextItem& column, const CString& text, BOOL& bCancel,
                           const CImportValuePlace& place = CImportValuePlace());
    // A value of the source that its field cannot hold and that the record goes without: named in
    // the report with its field and text (m_onValueLeftOut), which counts it.
    void ReportValueLeftOut(EField linkField, EField field, const CString& text,
                            const CImportValuePlace& place = CImportValuePlace());
    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    const CFieldVal& GetValue(int i) const { return *m_values[static_cast<size_t>(i)]; }
    EField GetValueLink(int i) const { return m_linkFields[static_cast<size_t>(i)]; }
    // Edit Field: the value of line i takes the text (decoded by its kind); FALSE when refused.
    BOOL EditValueText(int i, const CString& text);
    // Edit Field in the value's own editor: the edited value takes the place of line i's.
    void ReplaceValue(int i, std::unique_ptr<CFieldVal> pValue);
    // The lines of the step-through dialog: the import record's, and the matched record's.
    void GetImportLines(CStringArray& lines) const;
    void GetExistingLines(CStringArray& lines) const;

    // ---- Processing --------------------------------------------------------------------------
    // The completions of a shown record: registering body, breed and colour, titles.
    void CompleteRecord();
    // The record the shown import record would update, found without asking anything, so that
    // the step-through dialog can show it beside the import record before Add.
    void FindMatchForDisplay();
    // TRUE when the record is finished with (written, or ignored by the user's choice); FALSE
    // when it stays shown for the user.
    BOOL ProcessRecord();
    // After ProcessRecord returned TRUE: whether the user chose to ignore the record.
    BOOL WasIgnored() const { return m_bIgnored; }
    // After a completed pass: the deferred and external-key links. FALSE when a linked record
    // could not be made (the import is then rolled back).
    BOOL CompleteDeferredLinks();
    int GetPendingLinkCount() const { return static_cast<int>(m_deferred.size() + m_externalKeys.size()); }
    int GetMatchedEnt() const { return m_nMatchedEnt; }
    CReg& GetMainReg() const { return *m_pMainReg; }

    // ---- Counts ----------------------------------------------------------------------------
    int GetAdded(int nReg) const;
    int GetUpdated(int nReg) const;
    int GetLinked(int nReg) const;
    BOOL HasCounts() const;
    // "3 ~animals~ added, 1 contact updated": per register in order, updated, added, linked.
    CString FormatCounts() const;
    int GetFieldCounter(int nReg, EField field) const;
    // Records the import added or changed, per register; the records a main record matched
    // that it left as they were, as the import gives them; and those it left as they were though
    // the import gives them otherwise (merged with priority to the existing data).
    const CRegMap& GetAddedEnts(int nReg) const;
    const CRegMap& GetUpdatedEnts(int nReg) const;
    const CRegMap& GetKeptEnts(int nReg) const;
    const CRegMap& GetKeptOtherwiseEnts(int nReg) const;
    // The fields (and links) of the last record written into a matched record that the import
    // gives otherwise than the record has them and that were left as the record has them.
    const std::vector<EField>& GetFieldsGivenOtherwise() const { return m_givenOtherwise; }
    // Titles met in records that were written, for the title database once the import is kept.
    const std::vector<std::vector<CString>>& GetNewTitles() const { return m_newTitles; }

    // ---- State that lasts for the import ----------------------------------------------------
    BOOL m_bAutomaticMode = FALSE;
    BOOL m_bIgnoreAllDecodeErrors = FALSE;
    BOOL m_bRunning = FALSE;  // Add All or Add Range goes on
    int m_nRecordNumber = 0;  // of the record shown, from 1 in source order
    // Whether the value of a field of the record linked through the link field names it by
    // its text (an external key); the text import answers from its columns.
    std::function<BOOL(EField linkField, EField field)> m_isExternalKeyColumn;
    // Asked before a record of the main register is linked to another of that register (a sire,
    // a dam): FALSE leaves the link out. nRecordNumber is that of the source record that gave
    // the link. None: every link is set.
    std::function<BOOL(int nEntry, EField linkField, int nTarget, int nRecordNumber)> m_acceptLink;
    // Told of a link left out because it would make a record its own ancestor (the pedigree
    // would run in a loop): the message that names it, the number of the source record that gave
    // the link, and the link field. Such a link is never set, whatever m_acceptLink says.
    std::function<void(const CString& message, int nRecordNumber, EField linkField)> m_onLinkLeftOut;
    // Told of every main record written, with the number of its source record: a new one
    // (bNew), or one that matched an existing record and was written into it (changed or not).
    std::function<void(int nEntry, int nRecordNumber, BOOL bNew)> m_onRecordWritten;
    // Told of the fields (and links) that the import changed in a record of the main register
    // that was there before it, with the number of the source record: once its source record was
    // written into it, and again for links set after the pass.
    std::function<void(int nEntry, int nRecordNumber, const std::vector<EField>& fields)> m_onExistingChanged;
    // Told of a value left out because its field cannot hold it: the message that names it, the
    // number of the source record, and the line of the source that gave it (0: the record's).
    std::function<void(const CString& message, int nRecordNumber, int nLine)> m_onValueLeftOut;
    // Told of a record kept as the source gives it though a link names it as of a kind that would
    // have it otherwise (a sow named as a sire): the message, and the source record and link
    // field of that link.
    std::function<void(const CString& message, int nRecordNumber, EField linkField)> m_onKindKept;

private:
    friend class CImportLinkCompleter;

    struct CQueueItem {  // a deferred link
        int nReg = 0;
        int nEntry = ENTRY_NONE;
        int nRecordNumber = 0;  // of the source record that gave it
        EField linkField = FIELD_NONE;
        std::vector<std::unique_ptr<CFieldVal>> values;
    };
    struct CQueueItem2 {  // values of linked records named by an external key
        int nReg = 0;
        int nEntry = ENTRY_NONE;
        int nRecordNumber = 0;  // of the source record that gave it
        std::vector<EField> linkFields;
        std::vector<std::unique_ptr<CFieldVal>> values;
    };
    struct CLinkResolution {
        EField linkField = FIELD_NONE;
        CReg* pTarget = nullptr;
        CRegIndex* pIndex = nullptr;
        EImportResolve resolve = EImportResolve::NoData;
        int nEntry = ENTRY_NONE;
    };

    // Matching. The first record of the register's "d-uniq" index that the search matches
    // (ENTRY_NONE for none), found through the key index where it answers; with bWantMore,
    // whether a second one matches too. nPos is the first one's index position, -1 when the key
    // index answered (which it does only when no second one matches).
    int FindFirstMatch(CReg& reg, CRegIndex& index, const CEntMatchData& match, BOOL bWantMore, int& nPos, BOOL& bMore);
    CImportKeyIndex& KeyIndexOf(CReg& reg);
    // Every record the import adds, stores or deletes passes here, so that the key index
    // follows.
    void AddRecord(CReg& reg, CEnt* pEnt);
    // bKeysMayChange FALSE: only links changed, which no key index reads.
    void StoreRecord(CReg& reg, CEnt* pEnt, BOOL bKeysMayChange = TRUE);
    void DeleteRecord(CReg& reg, int nEntry);
    BOOL BuildMatch(CEntMatchData& match, const CReg& reg, EField linkField, CString* pKeyText) const;
    BOOL IsIdenticalOnMissingKeys(const CReg& reg, int nEntry, EField linkField) const;
    int FindMainMatch(BOOL& bStop);
    BOOL ResolveLink(CLinkResolution& link, EImportResolve action, int& nStop);
    // The steps of ProcessRecord, in their order. A step that returns FALSE ends the record,
    // which stays shown.
    struct CRecordWrite {  // the record being written, and what writing it made
        EImportResolve action = EImportResolve::Insert;
        CEnt* pEnt = nullptr;
        BOOL bNew = FALSE;
        int nEntry = ENTRY_NONE;
        size_t nDeferredBefore = 0;                  // links deferred before this record
        std::vector<std::pair<int, int>> created;    // link targets made for it: register, record
        std::vector<std::pair<EField, int>> linked;  // its links set to records there: field, record
        BOOL bChanged = FALSE;
        std::vector<EField> changed;  // the fields and links it changed
    };
    // Clears the automatic mode, so that the user sees the record; FALSE.
    BOOL StopRun();
    // The main record's match (m_nMatchedEnt) and what to do with it: asked, or by the mode.
    BOOL DecideAction(EImportResolve& action);
    // Where each link points, and for a new record whether its required fields are given.
    BOOL ResolveLinks(EImportResolve action, std::vector<CLinkResolution>& links);
    // The new record, or an editable copy of the matched one.
    BOOL BeginWrite(EImportResolve action, CRecordWrite& write);
    // The links set, deferred, or pointed at records made for them; FALSE (with the failure)
    // when a target cannot be made.
    BOOL WriteLinks(const std::vector<CLinkResolution>& links, CRecordWrite& write, CString& failure);
    // The target that an earlier link of this record made meanwhile; ENTRY_NONE for none.
    int FindMadeMeanwhile(const CLinkResolution& link, const CRecordWrite& write);
    void DeferLink(const CLinkResolution& link, const CRecordWrite& write);
    int MakeLinkTarget(const CLinkResolution& link, CRecordWrite& write, CString& failure);
    // The record's required and unique fields; the message of the first that fails.
    CString CheckWrittenRecord(CEnt& ent);
    // The values of linked records that are no keys, for after the pass.
    void QueueLinkedValues(int nEntry);
    void FinishWrite(CRecordWrite& write);
    // Shows the message and leaves the record as it was (its deferred links go, the records made
    // for its links stay); FALSE.
    BOOL AbandonWrite(CRecordWrite& write, const CString& message);
    // Writing.
    BOOL CheckRequiredImportFields(EField linkField, const CFieldArray& exempt);
    // A field or link that changes is added to *pChanged, when given.
    void WriteValue(CEnt& ent, int nReg, const CFieldVal& value, EImportResolve action, BOOL& bChanged,
                    std::vector<EField>* pChanged = nullptr);
    // Notes the links of a matched record that the import gives otherwise and that a merge with
    // priority to the existing data leaves as they are.
    void NoteLinksGivenOtherwise(const std::vector<CLinkResolution>& links, const CRecordWrite& write);
    void SetLink(CEnt& ent, int nReg, EField linkField, int nTarget, BOOL& bChanged,
                 std::vector<EField>* pChanged = nullptr);
    // Link kinds (ImportLinkKinds.cpp). A link of a kind (a breeder link, a sire link) set from
    // record nFrom of register nReg (its source record nRecordNumber) to a record of the link's
    // target: a target this pass added is given the kind after the pass (GiveLinkKinds), as a
    // target made for the link has it from the start, whichever of its links came first; what
    // the source gives the record itself (a sex, a role) is kept, and named in the report where
    // the kind would have it otherwise (a sow named as a sire).
    void NoteLinkKind(int nReg, EField linkField, int nTarget, int nFrom, int nRecordNumber);
    void GiveLinkKinds();
    // A deferred link of a kind names its target by its key text; a record of that text that the
    // pass adds later is given the kind before it is first stored (GiveDeferredKinds), so that
    // GiveLinkKinds need not store it again. GiveLinkKinds takes the kind back should the link not
    // come to it after all.
    void NoteDeferredKind(const CQueueItem& item);
    void GiveDeferredKinds(CEnt& ent);
    // The fields a kind gives a record besides those every new record of the register gets (a
    // sire's sex, a breeder's role), asked once a register and kind.
    const CFieldArray& KindFieldsOf(CReg& reg, DWORD dwKind);
    // Of the kinds (each bit one), those none of whose fields the record (pEnt, or record nEntry
    // as stored) has a value of; the fields of pCleared count as having none.
    DWORD KindsItLacks(CReg& reg, int nEntry, const CEnt* pEnt, DWORD dwKinds, const CFieldArray* pCleared = nullptr);
    // Whether the field's value in record nEntry came from a kind given at the first store, not
    // from the source: a value of the source takes its place (TakeEarlyKindField, as it is written).
    BOOL IsEarlyKindField(int nReg, int nEntry, EField field);
    void TakeEarlyKindField(int nReg, int nEntry, EField field);
    // The values a kind gives its fields, made once on a copy of a record of the register.
    const std::vector<std::unique_ptr<CFieldVal>>& KindValuesOf(CReg& reg, DWORD dwKind, int nSample);
    // A record kept as the source gives it though a link names it as of a kind that would have it
    // otherwise: named in the report.
    void ReportKindKept(CReg& reg, int nEntry, DWORD dwKind, EField field, const CFieldVal& value);
    // The fields a new record of the register fills by itself for the kind (CEnt::GetPresetFields),
    // asked once a register and kind.
    const CFieldArray& PresetFieldsOf(CReg& reg, DWORD dwKind);
    // Whether record nEntry of the main register may be linked through the link field to nTarget
    // of that register: never so that it becomes its own ancestor (the link is left out and
    // named through m_onLinkLeftOut), and otherwise as m_acceptLink says. Every link between two
    // records of the main register that the import sets passes here.
    // bMayCloseLoop FALSE: the link is known to lie on no cycle (CImportPedigreeWalk), no walk.
    BOOL AcceptOwnLink(int nEntry, EField linkField, int nTarget, int nRecordNumber, BOOL bMayCloseLoop = TRUE);
    CImportPedigreeWalk& Walk();
    void CountField(int nReg, EField field);
    void CountAdded(int nReg, int nEntry);
    void CountUpdated(int nReg, int nEntry);
    void CountLinked(int nReg);
    CString RegName(const CReg& reg, BOOL bPlural) const;
    // Deferred and external-key links (ImportLinks.cpp).
    // The target a deferred link wants (found, or made now; ENTRY_NONE for the record itself),
    // bValid FALSE when the record or the link's register is gone; FALSE when a target could not
    // be made.
    BOOL ResolveDeferredLink(CQueueItem& item, int& wanted, BOOL& bValid);
    void LinkByExternalKey(const CQueueItem2& item);
    void UpdateLinkedRecordFields(const CQueueItem2& item);
    int FindByFieldText(EField field, int nReg, const CFieldVal& value);
    BOOL IsExternalKey(EField linkField, EField field);
    // Completion (ImportCompletion.cpp).
    int FindImportValue(EField linkField, EField field) const;
    CString GetImportValueText(EField linkField, EField field) const;
    void SetImportValueText(EField linkField, EField field, const CString& text);
    void DeduceRegisteringBody(EField linkField);
    void CompleteBreedFields(EField linkField);
    void CompleteTitleFields(EField linkField, BOOL bMayAdd);
    // Combined fields (CombinedFields.cpp through DecodeColumnValue).
    BOOL DecodeCombined(const CFieldVal& prototype, const CReg& reg, const CString& text, const CString& params,
                        std::vector<std::unique_ptr<CFieldVal>>& out);
    // The sexes' names as the terms give them, read at the first sex the import reads.
    const CSexNames& SexNames();

    CRegDoc& m_doc;
    CReg* m_pMainReg = nullptr;
    int m_nMainReg = 0;
    CImportSettings m_settings;
    CImportQuestions& m_questions;
    CImportLookups* m_pLookups = nullptr;
    CImportLookups m_noLookups;

    std::vector<std::unique_ptr<CFieldVal>> m_values;
    std::vector<EField> m_linkFields;
    int m_nMatchedEnt = ENTRY_NONE;
    EImportAnswer m_ambiguityAnswer = EImportAnswer::Cancel;  // Cancel: none stored
    EImportResolve m_clashChoice = EImportResolve::Examine;
    BOOL m_bClashSameForAll = FALSE;
    std::map<CString, int> m_linkMemory;
    std::map<int, std::unique_ptr<CImportKeyIndex>> m_keyIndexes;  // by register number
    std::map<std::pair<int, DWORD>, CFieldArray> m_presets;        // by register and kind of new record
    std::unique_ptr<CImportPedigreeWalk> m_pWalk;                  // of the main register, once asked
    std::unique_ptr<CSexNames> m_pSexNames;                        // SexNames
    std::vector<CRegMap> m_createdLinkTargets;
    // The first link that gave a record a kind: the record that holds it, its field, and the
    // number of its source record.
    struct CKindLink {
        int nFrom = ENTRY_NONE;
        EField linkField = FIELD_NONE;
        int nRecordNumber = 0;
        DWORD kind = 0;  // the link's kind
    };
    // What the links set to a record this pass added make of it.
    struct CKindNote {
        DWORD kinds = 0;  // the kinds of those links (0: none)
        DWORD early = 0;  // the kinds it had from its first store, for links deferred to it
        CKindLink first;  // the first of those links
    };
    // By register, then record.
    std::vector<std::vector<CKindNote>> m_linkKinds;
    CKindNote& NoteOf(int nReg, int nEntry);
    // The first link of each further kind a record took after its first (a sire also named as a
    // dam), by register, record and kind: noted in the order they came, put in order of their
    // keys (the first of equal keys first) when the report asks.
    using CLaterKindLink = std::pair<std::tuple<int, int, DWORD>, CKindLink>;
    std::vector<CLaterKindLink> m_laterKindLinks;
    BOOL m_bLaterKindLinksSorted = TRUE;
    // The kinds of the deferred links by the folded hash of the key text they name their target
    // by (CImportKeyIndex::FoldedHash, never 0): an open-addressed table, as every record the
    // pass adds asks it.
    class CKindsByHash {
    public:
        void Add(uint64_t hash, DWORD dwKinds);
        DWORD Find(uint64_t hash) const;  // 0: none
        BOOL IsEmpty() const { return m_nUsed == 0; }
        void Clear();

    private:
        struct CSlot {
            uint64_t hash = 0;  // 0: empty
            DWORD kinds = 0;
        };
        size_t SlotOf(uint64_t hash) const;
        std::vector<CSlot> m_slots;  // a power of two, at most half full
        size_t m_nUsed = 0;
    };
    CKindsByHash m_deferredKinds;
    std::map<std::pair<int, DWORD>, CFieldArray> m_kindFields;                              // KindFieldsOf
    std::map<std::pair<int, DWORD>, std::vector<std::unique_ptr<CFieldVal>>> m_kindValues;  // KindValuesOf

    // A link field's target register and kind of new record, asked once a register and field.
    struct CLinkKindOf {
        int nReg;
        EField linkField;
        int nTargetReg;  // -1: no target
        DWORD kind;
    };
    std::vector<CLinkKindOf> m_linkKindOf;
    std::vector<std::unique_ptr<CQueueItem>> m_deferred;
    std::vector<std::unique_ptr<CQueueItem2>> m_externalKeys;
    CStringArray m_registeringBodies;
    BOOL m_bRegisteringBodiesLoaded = FALSE;
    std::vector<EField> m_breedKeyFields;  // asked once per engine
    BOOL m_bBreedKeyFieldsLoaded = FALSE;
    // Text caches of the external keys: (field, register) -> texts sorted with their records.
    struct CTextCache {
        std::vector<std::pair<CString, int>> entries;
    };
    std::map<std::pair<int, int>, CTextCache> m_textCaches;
    std::map<int, BOOL> m_externalKeyAnswers;
    // Titles completed for the record shown, kept once it is written.
    std::vector<CString> m_pendingTitle;
    std::vector<std::vector<CString>> m_newTitles;

    std::vector<int> m_added, m_updated, m_linked;
    std::vector<CRegMap> m_addedEnts, m_updatedEnts, m_keptEnts, m_keptOtherwiseEnts;
    std::vector<EField> m_givenOtherwise;  // of the record being written
    BOOL m_bIgnored = FALSE;
    std::vector<int> m_fieldCounters;  // nCountedRegs x nCountedFields
};
