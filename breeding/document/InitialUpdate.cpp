/*
 * Carries out the goto text waiting in the program values, in two steps that share that text.
 * RunInitialUpdate chooses the register to show, rebuilds the lists and resolves a direct goto at
 * once; an indirect one stays pending, and RunCommandLineJump is posted to parse the text again
 * later. Both finish through ShowRecordInIndex, which changes only the settings, so the view
 * update has to come after it.
 */
#include "breeding/document/InitialUpdate.h"

#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "fields/EntryNo.h"
#include "registers/Reg.h"

#include "breeding/document/GotoDesc.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocProgram.h"
#include "breeding/document/PvDocSettings.h"

void ShowRecordInIndex(CPvDoc& doc, int nReg, const CString& indexName, int nEntry)
{
    if (nReg < 0 || nReg >= doc.GetRegCount())
        return;
    CReg& reg = *doc.GetReg(nReg);
    if (!reg.FindIndex(indexName))
        return;
    CRegDocSettings& settings = *doc.GetSettings();
    // The range test keeps negative numbers and ENTRY_NONE out of the tag look-up; such an entry
    // leaves the pattern listing as it is.
    if (nEntry >= 0 && nEntry < ENTRY_NONE && !reg.m_tagMatched.IsSet(nEntry))
        settings.SetListTagPatternMatchingOnly(nReg, 0);
    settings.SetIndexName(nReg, indexName);
    settings.SetIndexPosition(nReg, indexName, nEntry);
}

void RunInitialUpdate(CPvDoc& doc, CPvDocViews& views)
{
    if (!views.HasRecordKindViews())
        return;
    CPvDocSettings& settings = doc.GetPvSettings();
    CString& pending = PvDocProgramValues().m_strPendingGoto;
    CPvDocGotoDesc desc;
    if (!pending.IsEmpty()) {
        if (desc.Parse(doc, pending))
            settings.m_nLastReg = desc.m_nReg;
        // A goto from a file stays for the command-line jump (and later databases).
        if (!(desc.m_bValid && desc.m_bIndirect))
            pending.Empty();
    }
    int last = settings.m_nLastReg;
    if (last < 0 || last >= doc.GetRegCount())
        last = CPvDocSettings::nDefaultReg;
    views.SelectView(last);
    // Every view once, the one shown last.
    const int count = views.GetViewCount();
    // The extra pass at i == count stands for the view skipped earlier: with 4 views and last 1
    // the order is 0, 2, 3, 1.
    for (int i = 0; i <= count; ++i) {
        if (i == last)
            continue;
        const int c = i < count ? i : last;
        if (views.IsRecordListView(c))
            views.RebuildList(c, settings.GetDataView(c));
    }
    if (desc.m_bValid && desc.m_nReg == last) {
        if (desc.m_bIndirect)
            views.PostCommandLineJump();
        else {
            CString index;
            const int entry = desc.Resolve(doc, &index);
            if (entry != ENTRY_NONE)
                ShowRecordInIndex(doc, last, index, entry);
        }
    }
    doc.UpdateAllViewsAndHistory(0);
}

void RunCommandLineJump(CPvDoc& doc, CPvDocViews& views)
{
    if (!views.IsMainWindowEnabled())
        return;
    CPvDocGotoDesc desc;
    if (!desc.Parse(doc, PvDocProgramValues().m_strPendingGoto) || !desc.m_bIndirect)
        return;
    CString index;
    const int entry = desc.Resolve(doc, &index);
    // Checked before the view is switched, so a goto that finds nothing leaves the shown view
    // alone.
    if (entry == ENTRY_NONE || !doc.GetReg(desc.m_nReg)->FindIndex(index))
        return;
    views.ActivateRegView(desc.m_nReg);
    ShowRecordInIndex(doc, desc.m_nReg, index, entry);
    doc.UpdateAllViewsAndHistory(0);
}
