#include "breeding/window/LookupEntDialog.h"

#include "breeding/TitleDoc.h"
#include "breeding/window/BreedEntSheet.h"
#include "breeding/window/TitleEntDlg.h"

int RunLookupEntDialog(CLookupDoc& doc, CEnt* pEnt, BOOL bNew, CRegDoc* pBreedingDoc, CWnd* pParent,
                       const CString& caption, UINT nHelpId, BOOL* pModified)
{
    // The record dialog keeps a copy of the record, puts it back unless OK, and tells whether
    // OK changed it.
    int result = IDCANCEL;
    BOOL bChanged = FALSE;
    if (dynamic_cast<CTitleDoc*>(&doc)) {
        CTitleEntDlg dlg(pEnt, bNew, &doc, pBreedingDoc, pParent);
        dlg.SetCaption(caption);
        dlg.m_nHelpId = nHelpId;
        result = static_cast<int>(dlg.DoModal());
        bChanged = dlg.IsChanged();
    } else {
        CBreedEntSheet sheet(pEnt, bNew, &doc, caption, pParent);
        result = static_cast<int>(sheet.DoModal());
        bChanged = sheet.IsChanged();
    }
    if (pModified)
        *pModified = result == IDOK && bChanged;
    return result;
}
