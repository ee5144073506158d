// A small breeding database made as a user makes one: the program's sample database grown with
// records of every kind, a value in every field (set, set and empty, or not set, by turns), the
// links between them and the kinds' own indexes, records changed after they were made with their
// history kept, saved and opened again between the changes; and what a test compares of it:
// every value of every record, read as a user's program reads it.
#pragma once

#include "platform/base/MessageBox.h"

#include "database/EntConfig.h"
#include "database/RegDocBatch.h"
#include "fields/FieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Records of each register, the sample records among them: the animals fill two clusters and
// start a third, so that a damaged cluster has records of its own register on both sides; the
// contacts fill one and start a second; the other kinds one cluster.
inline int EveryKindRecordCount(int nRegNo)
{
    return nRegNo == breg_animals ? 70 : nRegNo == breg_contacts ? 36 : 6;
}

// Fills every field of record i of the register (made by NewEnt, so that the fields with
// defaults are set and empty): most with a value of the record's own, every third text set and
// empty, every fifth field not set. Links go to records that exist already.
inline void FillEveryKindRecord(CPvDoc& doc, CReg& reg, CEnt& ent, int i)
{
    const CEntConfig& config = *reg.GetConfig();
    const CFieldArray& fields = config.m_fields;
    for (INT_PTR k = 0; k < fields.GetSize(); ++k) {
        const EField field = fields[k];
        const int turn = static_cast<int>(k) + i;
        const bool bUnique = config.m_unique.Contains(field) || config.m_required.Contains(field);
        if (turn % 5 == 4 && !bUnique) {
            ent.ClearFieldVal(field);
            continue;
        }
        if (config.m_textFields.Contains(field)) {
            CString text;
            if (turn % 3 == 2 && !bUnique)
                text.Empty();
            else
                text.Format("%s %d of %d words", config.m_strKindKey.GetString(), i, static_cast<int>(k) % 7);
            ent.SetTextFieldVal(field, text);
        } else if (config.m_boolFields.Contains(field)) {
            ent.SetBOOLFieldVal(field, turn % 2 == 0);
        } else if (config.m_dateFields.Contains(field)) {
            ent.SetDateFieldVal(field, 2001 + i, 1 + turn % 12, 1 + turn % 28);
        } else if (config.m_timeFields.Contains(field)) {
            ent.SetTimeOfDayFieldVal(field, (turn * 37) % 1440);
        } else if (config.m_currencyFields.Contains(field)) {
            ent.SetCurrencyFieldVal(field, static_cast<DWORD>(100 * i + turn), 1);
        } else if (config.m_countFields.Contains(field)) {
            ent.SetIntFieldVal(field, turn % 4 == 0 ? -turn * 301 : turn * 7);
        } else if (config.m_linkFields.Contains(field)) {
            const int target = config.GetRefTargetReg(config.GetFieldRef(field));
            CReg* pTarget = target >= 0 && target < doc.GetRegCount() ? doc.GetReg(target) : nullptr;
            if (pTarget && pTarget->GetEntCount() > 0)
                ent.SetRefFieldVal(field, (i + static_cast<int>(k)) % pTarget->GetEntCount());
        }
    }
}

// Every fifth record of each register changed as a record window stores a change, each in a
// batch of its own: its fields filled again by other turns (a value given, one emptied, one
// cleared), with the history line the program adds. Records that refuse a change are left.
inline void ChangeEveryKindRecords(CPvDoc& doc, int nRound)
{
    for (int r = 0; r < doc.GetRegCount(); ++r) {
        CReg& reg = *doc.GetReg(r);
        const int highest = reg.m_allocMap.GetHighestEntry();
        for (int n = nRound; n <= highest; n += 5) {
            if (!reg.IsEntAllocated(n))
                continue;
            CRegDocBatch batch(&doc);
            CEnt* pCopy = reg.BeginEditEnt(n);
            if (!pCopy) {
                batch.Rollback();
                continue;
            }
            FillEveryKindRecord(doc, reg, *pCopy, 100 * nRound + n);
            reg.StoreEditedEnt(pCopy);
            batch.Commit();
        }
    }
}

// The database saved to path: the program's sample database (doc, whose host makes it), grown
// to the counts above in one batch per register (the contacts and animals first, which the
// other kinds link to) and saved; then twice opened again, changed and saved, and opened and
// saved once more. Every question on the way is answered by its default.
inline BOOL MakeEveryKindFile(CPvDoc& doc, CPvTestHost& host, const CString& path)
{
    CMessageBoxScript quiet;
    CPrefScope history("MaintainHistoryField", 1);
    host.m_starts = {CPvDocHost::startSampleData};
    doc.SetHost(&host);
    if (!doc.OnNewDocument())
        return FALSE;
    std::vector<int> order = {breg_contacts, breg_animals};
    for (int r = 0; r < doc.GetRegCount(); ++r)
        if (r != breg_contacts && r != breg_animals)
            order.push_back(r);
    for (int r : order) {
        CReg& reg = *doc.GetReg(r);
        CRegDocBatch batch(&doc);
        for (int i = reg.GetEntCount(); i < EveryKindRecordCount(r); ++i) {
            CEnt* pEnt = reg.NewEnt();
            if (!pEnt)
                return FALSE;
            FillEveryKindRecord(doc, reg, *pEnt, i);
            reg.AddNewEnt(pEnt);
        }
        batch.Commit();
    }
    if (!doc.OnSaveDocument(path))
        return FALSE;
    // The last round changes nothing: an open brings the marks the program keeps itself (the
    // licensed users' contacts) in line with what the changes gave, so that the file is as an
    // open and a save leave it.
    for (int round = 1; round <= 3; ++round) {
        CPvDoc again;
        again.SetHost(&host);
        if (!again.OnOpenDocument(path))
            return FALSE;
        if (round < 3)
            ChangeEveryKindRecords(again, round);
        if (!again.OnSaveDocument(path))
            return FALSE;
    }
    return TRUE;
}

// One value as text, appended: whether it is set, and its stored value.
inline void AppendValue(std::string& out, const CFieldVal* pValue)
{
    // No value at all and a value marked not set are the same to the user.
    if (!pValue || pValue->IsNull()) {
        out += ":-";
    } else if (const auto* pRef = dynamic_cast<const CRefFieldVal*>(pValue)) {
        // The link itself; its text is the linked record's.
        out += "=#";
        out += std::to_string(pRef->GetEntryNo());
    } else if (const auto* pText = dynamic_cast<const CTextFieldVal*>(pValue)) {
        out += '=';
        out.append(pText->m_strText.GetString(), size_t(pText->m_strText.GetLength()));
    } else {
        out += '=';
        out += pValue->GetCanonicalText().GetString();
    }
}

// How a record is read: unpacked (GetEnt), unpacked into one scratch record in entry order as
// lists, exports and index builds read (PeekEnt), or field by field where it lies (the columns).
enum class EReadBy { unpacked, peeked, fieldByField };

// Every value of one record as text, then (but field by field) its flag word and back-links;
// "gone" when the entry holds no record.
inline std::string DescribeRecord(CReg& reg, int nEntry, EReadBy by, std::unique_ptr<CEnt>& pScratch)
{
    if (!reg.IsEntAllocated(nEntry))
        return "gone";
    CEnt* pEnt = by == EReadBy::peeked     ? reg.PeekEnt(nEntry, pScratch)
                 : by == EReadBy::unpacked ? reg.GetEnt(nEntry)
                                           : nullptr;
    if (!pEnt && by != EReadBy::fieldByField)
        return "unreadable";
    std::string out;
    out.reserve(2048);
    const CFieldArray& fields = reg.GetConfig()->m_fields;
    CEntFieldValPtr holder;
    for (INT_PTR k = 0; k < fields.GetSize(); ++k) {
        out += std::to_string(int(fields[k]));
        if (pEnt) {
            AppendValue(out, pEnt->PeekFieldVal(fields[k]));
        } else {
            reg.GetEntFieldVal(holder, nEntry, fields[k]);
            AppendValue(out, holder.Get());
        }
        out += ';';
    }
    if (pEnt) {
        out += " flags " + std::to_string(pEnt->m_dwFlags) + " links " + std::to_string(pEnt->m_nBackRefCount);
        for (BYTE b : pEnt->m_backRefs) {
            out += ' ';
            out += std::to_string(int(b));
        }
    }
    return out;
}

// Every record of the database by register and entry number, read in entry order.
using CEveryRecord = std::map<std::pair<int, int>, std::string>;
inline CEveryRecord DescribeEveryRecord(CRegDoc& doc, EReadBy by = EReadBy::unpacked)
{
    CEveryRecord all;
    for (int r = 0; r < doc.GetRegCount(); ++r) {
        CReg& reg = *doc.GetReg(r);
        std::unique_ptr<CEnt> pScratch;
        const int highest = reg.m_allocMap.GetHighestEntry();
        for (int n = 0; n <= highest; ++n)
            if (reg.IsEntAllocated(n))
                all[{r, n}] = DescribeRecord(reg, n, by, pScratch);
    }
    return all;
}
