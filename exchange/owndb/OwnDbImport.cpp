/*
 * Reads records from a second, already open database and hands them to the import engine as if
 * they came from a text source. The settings carry a mask of registers; GetImportPvPasses turns it
 * into an ordered list, and RunImportPv builds one pass with a read callback for each listed
 * register that both databases have. A callback delivers one record a call, returning 1, and
 * returns 0 when its register is exhausted. Its position lives in a state object shared by the
 * callback's copies. RunImportSources then runs the passes together.
 */
#include "exchange/owndb/OwnDbImport.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportFields.h"
#include "records/RecordKinds.h"

#include <memory>

CString CImportPvSettings::ToString() const
{
    CStringArray items;
    items.Add("b");
    items.Add(CImportSettings::ToString());
    items.Add(IntToStr(static_cast<int>(m_dwRecordKinds)));
    items.Add(Bool3ToStr(m_bTaggedOnly));
    return PackStringArray(items);
}

void CImportPvSettings::FromString(const CString& text)
{
    // Defaults are set before anything is checked, so each early return leaves a complete set of
    // defaults. They also supply the tagged-only flag that version "a" lacks.
    SetDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items))
        return;
    // The letter and the item count must agree: "b" with 3 items is refused, not read as "a".
    const bool a = items.GetSize() == 3 && items[0] == "a", b = items.GetSize() == 4 && items[0] == "b";
    int nKinds = 0, nTagged = 0;
    if ((!a && !b) || !StrToInt(items[2], nKinds) || nKinds < 0 || (b && !StrToBool3(items[3], nTagged)))
        return;
    CImportSettings::FromString(items[1]);
    m_dwRecordKinds = static_cast<DWORD>(nKinds);
    // The flag is read as a three-state value; only 1 turns tagged-only on, and the third state
    // counts as off.
    m_bTaggedOnly = b && nTagged == 1;
}

std::vector<int> GetImportPvPasses(DWORD dwRecordKinds)
{
    // Kinds that others link to first (SRecordKindPlaces::nImportPass).
    const std::vector<const SRecordKind*> kinds = GetRecordKindsInPlaceOrder(&SRecordKindPlaces::nImportPass);
    std::vector<int> passes;
    // A mask of 6 has bits 1 and 2 set and so gives registers 1 and 2, in import order rather than
    // bit order. The test against 32 comes first because shifting a 32-bit value by 32 or more is
    // undefined.
    for (const SRecordKind* pKind : kinds)
        if (pKind->nRegNo < 32 && (dwRecordKinds & (1u << pKind->nRegNo)))
            passes.push_back(pKind->nRegNo);
    return passes;
}

namespace {

// The fields a record of the register keeps (no combined import fields, no stamps).
CFieldArray CopiedFields(const CReg& reg)
{
    CFieldArray importable, out;
    GetImportableFields(importable, reg);
    const CEntConfig* c = reg.GetConfig();
    for (INT_PTR i = 0; i < importable.GetSize(); ++i)
        if (c && c->m_fields.Contains(importable[i]) && !c->m_importComposite.Contains(importable[i]))
            out.AddField(importable[i]);
    return out;
}

// What a linked record travels by: its unique key and its identifying fields.
CFieldArray LinkedFields(const CReg& reg)
{
    CFieldArray out;
    // The unique key goes first, and a field in both lists is added once, so the linked record
    // does not send the same value twice.
    for (const CFieldArray* list : {&GetUniqueKeyFields(reg), &GetIdentifyingFields(reg)})
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            if (reg.GetConfig()->m_fields.Contains((*list)[i]) && !out.Contains((*list)[i]))
                out.AddField((*list)[i]);
    return out;
}

}  // namespace

BOOL RunImportPv(const CImportContext& context, CRegDoc& source, const CImportPvSettings& settings,
                 const ImportPvTagChoice& chooseTags)
{
    CRegDoc& doc = context.m_doc;
    CImportReport& report = context.m_report;
    std::vector<CImportSourcePass> passes;
    for (int nReg : GetImportPvPasses(settings.m_dwRecordKinds)) {
        if (nReg >= doc.GetRegCount() || nReg >= source.GetRegCount())
            continue;
        CReg& from = *source.GetReg(nReg);
        const CFieldArray fields = CopiedFields(from);
        // The position in the source register, the tags it is read by (0: every record) and the
        // number of the records handed over, from 1 in source order as the step-through dialog
        // and the report count them.
        struct CReadState {
            int next = 0;
            DWORD tags = 0;
            int nHanded = 0;
        };
        // The reader is copied when it is stored in the pass list. The shared pointer makes the
        // copies advance one position and one count.
        auto state = std::make_shared<CReadState>();
        CReg* pFrom = &from;
        auto read = [&report, pFrom, &source, &settings, &chooseTags, fields, state](CImportEngine& engine) {
            CReg& from = *pFrom;
            auto& [next, tags, nHanded] = *state;
            // A position of 0 means that nothing has been read yet, so the question comes up once
            // a pass. An empty choice must end the pass here, because further down a tag mask of 0
            // lets every record through.
            if (next == 0 && settings.m_bTaggedOnly) {
                if (!chooseTags || !chooseTags(from, tags) || tags == 0) {
                    next = ENTRY_NONE;
                    return 0;
                }
            }
            for (;;) {
                if (next >= ENTRY_NONE)
                    return 0;
                const int nEntry = from.m_allocMap.FindNextEnt(next);
                if (nEntry == ENTRY_NONE) {
                    next = ENTRY_NONE;
                    return 0;
                }
                // Advanced before the record is examined, so that the continues below move on
                // instead of finding the same entry again.
                next = nEntry + 1;
                if (tags && !(from.GetEntTagBits(nEntry) & tags))
                    continue;
                report.CountRead();
                // Every register is trimmed, not just this one, since following links loads
                // records elsewhere too. It happens before this record is fetched, so no record
                // pointer is held across it.
                if (report.GetRead() % 100 == 0)
                    for (int r = 0; r < source.GetRegCount(); ++r)
                        source.GetReg(r)->TrimResidentEnts(FALSE);
                std::unique_ptr<CEnt> pScratch;
                CEnt* pEnt = from.PeekEnt(nEntry, pScratch);
                if (!pEnt)
                    continue;
                // Counted only once the record could be fetched, so this number can lag behind the
                // report's read count, which includes unreadable records.
                engine.m_nRecordNumber = ++nHanded;
                for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
                    const EField field = fields[i];
                    if (pEnt->IsFieldEmpty(field))
                        continue;
                    if (IsLinkField(from, field)) {
                        // The linked record by the fields that identify it.
                        CReg* pTarget = GetLinkTarget(from, field);
                        // The stored link is an entry number of the source database and means
                        // nothing in the open one, so it is never passed on. A link to nothing or
                        // to an unallocated entry is left out, and the rest of the record still
                        // goes over.
                        const int nLinked = pEnt->GetRefOrDefault(field, ENTRY_NONE);
                        if (!pTarget || nLinked == ENTRY_NONE || !pTarget->IsEntAllocated(nLinked))
                            continue;
                        std::unique_ptr<CEnt> pLinkedScratch;
                        CEnt* pLinked = pTarget->PeekEnt(nLinked, pLinkedScratch);
                        const CFieldArray linked = pLinked ? LinkedFields(*pTarget) : CFieldArray();
                        // Each value is labelled with the link field it belongs to; the record's
                        // own values further down carry FIELD_NONE instead. Clones are handed
                        // over, so the source record keeps its values.
                        for (INT_PTR k = 0; k < linked.GetSize(); ++k)
                            if (!pLinked->IsFieldEmpty(linked[k]))
                                engine.AddImportValue(
                                    std::unique_ptr<CFieldVal>(pLinked->GetFieldVal(linked[k])->Clone()), field);
                        continue;
                    }
                    engine.AddImportValue(std::unique_ptr<CFieldVal>(pEnt->GetFieldVal(field)->Clone()), FIELD_NONE);
                }
                return 1;
            }
        };
        passes.push_back({nReg, read});
    }
    // Also reached when the mask names only registers that one of the two databases does not have.
    if (passes.empty()) {
        report.Error(context.GetPlace(), "No data was imported: no record type was chosen.");
        return FALSE;
    }
    return RunImportSources(context, passes, settings);
}
