// What a standard set does with a lookup document: choosing its options, finding its entries
// in the register, and adding or refreshing them.
#include "foundation/CharTables.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "breeding/LookupChooser.h"
#include "breeding/LookupDoc.h"
#include "breeding/LookupStandardSet.h"

#include <algorithm>

namespace {
// Selections of this many entries or more are confirmed first.
constexpr int kLargeSelection = 10000;
// The register trims its resident records after every so many entries of a bulk add.
constexpr int kTrimEvery = 100;
}  // namespace

// Leaves the chosen option names in names. The array comes back empty when the set has no options
// or the user cancels, and a single option is taken without asking.
void CLookupStandardSet::ChooseOptions(CStringArray& names, CLookupDoc& doc)
{
    names.RemoveAll();
    BuildOptions();
    if (m_optionNames.GetSize() == 1) {
        names.Add(m_optionNames[0]);
        return;
    }
    if (m_optionNames.GetSize() == 0)
        return;
    CString caption;
    caption.Format("Select Options - %s Database", doc.GetSingularTitle().GetString());
    CStringArray items;
    // Row i of the list is option i, so a selected row number can index both m_optionNames and
    // m_optionCounts further down.
    for (INT_PTR i = 0; i < m_optionNames.GetSize(); ++i) {
        CString item;
        item.Format("%s (%d)", m_optionNames[i].GetString(), m_optionCounts[static_cast<size_t>(i)]);
        items.Add(item);
    }
    for (;;) {
        CDWordArray selected;
        // Cleared on every round: a large selection that the user goes back to change has already
        // filled the array, and cancelling the next round must return no names.
        names.RemoveAll();
        if (!GetLookupChooser().ChooseSeveral(caption, m_strPrompt, items, selected) || selected.GetSize() == 0)
            return;
        long long sum = 0;
        for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
            const DWORD option = selected[i];
            // A row number outside the option list is dropped before it can index either array.
            if (option >= static_cast<DWORD>(m_optionNames.GetSize()))
                continue;
            names.Add(m_optionNames[static_cast<INT_PTR>(option)]);
            sum += m_optionCounts[option];
        }
        // Options of 6000 and 3999 entries add up to 9999 and are accepted at once; 6000 and 4000
        // reach the limit of 10000 and bring up the question.
        if (sum < kLargeSelection)
            return;
        // 'No' returns with the names already collected; 'Yes' falls through to another round of
        // the list.
        if (!YesNoMsg(nullptr, 0,
                      "This will add %s records to the %s database, which may take a long time. Generally it is "
                      "better to only add a subset of the possible %s when ~initialising~ the %s database.\n\nClick "
                      "'Yes' to change your selection.\n\nClick 'No' to continue.",
                      FormatCountText(FCT_GROUPED, sum), doc.GetSingularName(), doc.GetPluralName(),
                      doc.GetSingularName()))
            return;
    }
}

// Resolves the names to option numbers, then counts the entries whose own option is among them.
// Unknown names are ignored and a repeated name counts once.
int CLookupStandardSet::CountEntsInOptions(const CStringArray& names, std::vector<int>* pSelected) const
{
    std::vector<int> selected;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const int option = FindStringInArray(m_optionNames, names[i], FALSE);
        if (option >= 0 && std::find(selected.begin(), selected.end(), option) == selected.end())
            selected.push_back(option);
    }
    // The order matters beyond this method: the binary search here and the one in AddEntsToDoc
    // both need sorted option numbers.
    std::sort(selected.begin(), selected.end());
    int count = 0;
    for (int option : m_entOptions)
        if (std::binary_search(selected.begin(), selected.end(), option))
            ++count;
    // Moved out only after the count, because the loop above still searches the vector.
    if (pSelected)
        *pSelected = std::move(selected);
    return count;
}

// Describes one entry of the set by the unique fields of the register, giving every such field a
// condition whether or not the set has a column for it.
void CLookupStandardSet::BuildMatchData(int nEntry, CEntMatchData& match, CLookupDoc& doc) const
{
    match.RemoveAll();
    match.m_nMode = 0;
    const CFieldArray& unique = doc.GetLookupReg()->GetConfig()->m_unique;
    CFieldArray done;
    for (int j = 0; j < GetFieldCount(); ++j) {
        const EField field = m_fields[j];
        if (!unique.Contains(field))
            continue;
        // The text of field j lies in cell j + 1, so m_fields[0] is read from cell 1.
        const CString text = GetCellText(nEntry, j + 1);
        // An empty cell demands that the field is not set. Leaving the condition out would let a
        // record that does have a value there pass as the same entry.
        auto* pCondition = new CTextFieldMatchData(field, text.IsEmpty() ? fcond_notset : fcond_specific);
        if (!text.IsEmpty()) {
            pCondition->m_nFlags = MT_EXACT | MT_NOCASE;
            pCondition->m_strPattern = text;
        }
        match.AddCondition(pCondition);
        done.Add(field);
    }
    // Unique fields without a column in the set must be unset too, so that a record told apart by
    // such a field is not taken for this entry and overwritten.
    for (INT_PTR i = 0; i < unique.GetSize(); ++i)
        if (!done.Contains(unique[i]))
            match.AddCondition(new CTextFieldMatchData(unique[i], fcond_notset));
}

// ENTRY_NONE means no match and also that the register has no such index; AddOrUpdateEnt answers
// both by creating a record.
int CLookupStandardSet::FindEntInDoc(int nEntry, CLookupDoc& doc) const
{
    CRegIndex* pIndex = doc.GetLookupReg()->FindIndex("d-uniq");
    if (!pIndex)
        return ENTRY_NONE;
    CEntMatchData match;
    BuildMatchData(nEntry, match, doc);
    const int pos = pIndex->FindMatch(match, 0, ENTRY_NONE);
    // FindMatch gives a position within the index, which has to be turned into the register's
    // entry number.
    return pos < 0 ? ENTRY_NONE : pIndex->GetEntryAt(pos);
}

// On entry nEntryNo selects the work: ENTRY_NONE or above creates a record, anything lower edits
// that one. After a successful addition it holds the new record's number.
BOOL CLookupStandardSet::AddOrUpdateEnt(int nEntry, CLookupDoc& doc, int& nEntryNo) const
{
    CReg& reg = *doc.GetLookupReg();
    CString error;
    const BOOL bNew = nEntryNo >= ENTRY_NONE;
    CEnt* pEnt = bNew ? reg.NewEnt(nullptr, nullptr, 0, &error) : reg.BeginEditEnt(nEntryNo);
    if (!pEnt) {
        // Only NewEnt is given the error text to fill, so a refused edit needs this general
        // reason.
        if (error.IsEmpty())
            error = "the record cannot be changed";
        WarningMsg(nullptr, 0, "Unable to add ~breed~/~animaltitle~ record: %s", error);
        return FALSE;
    }
    for (int j = 0; j < GetFieldCount(); ++j)
        if (pEnt->HasField(m_fields[j]))
            pEnt->SetTextOrNullStr(m_fields[j], GetCellText(nEntry, j + 1));
    if (bNew) {
        // The number is read before the record is handed to the register; pEnt is not touched
        // after that.
        nEntryNo = pEnt->GetEntryNo();
        reg.AddNewEnt(pEnt);
    } else
        reg.StoreEditedEnt(pEnt);
    return TRUE;
}

// Stops at the first entry that fails. Entries stored before it are not taken back here, and the
// list values are then not merged.
BOOL CLookupStandardSet::AddEntsToDoc(CLookupDoc& doc, const CStringArray& optionNames) const
{
    std::vector<int> selected;
    CountEntsInOptions(optionNames, &selected);
    CReg& reg = *doc.GetLookupReg();
    int done = 0;
    for (int e = 0; e < GetEntCount(); ++e) {
        if (!std::binary_search(selected.begin(), selected.end(), m_entOptions[static_cast<size_t>(e)]))
            continue;
        int entry = FindEntInDoc(e, doc);
        if (!AddOrUpdateEnt(e, doc, entry))
            return FALSE;
        // Counts the entries stored, not those passed over: 250 selected entries trim twice, after
        // the 100th and the 200th.
        if (++done % kTrimEvery == 0)
            reg.TrimResidentEnts(FALSE);
        doc.UpdateAddProgress();
    }

    // m_listFields names the field of each list value, so a field recurs once per value; this
    // gathers each field once, in order of first appearance.
    CFieldArray listFields;
    for (int i = 0; i < GetListValueCount(); ++i)
        if (!listFields.Contains(m_listFields[i]))
            listFields.Add(m_listFields[i]);
    if (listFields.GetSize() > 0) {
        doc.RebuildValueSets();
        for (INT_PTR f = 0; f < listFields.GetSize(); ++f) {
            if (!doc.GetDropDownFields().Contains(listFields[f]))
                continue;
            CStringArray texts;
            // All texts of one field are gathered first, so that each field is merged in a single
            // call.
            for (int i = 0; i < GetListValueCount(); ++i)
                if (m_listFields[i] == listFields[f])
                    texts.Add(GetListValueText(i));
            doc.MergeUserListValues(listFields[f], texts);
        }
    }
    return TRUE;
}
