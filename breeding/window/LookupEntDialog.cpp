#include "breeding/window/LookupEntDialog.h"

#include "database/Ent.h"
#include "fields/FieldVal.h"

#include "breeding/BreedDoc.h"
#include "breeding/TitleDoc.h"
#include "breeding/window/BreedEntSheet.h"
#include "breeding/window/TitleEntDlg.h"

#include <vector>

namespace {
// Each field's state: whether it holds a set value, and its text.
std::vector<CString> Snapshot(CEnt& ent)
{
    std::vector<CString> state;
    const CEntConfig& config = *ent.GetConfig();
    for (INT_PTR i = 0; i < config.m_fields.GetSize(); ++i) {
        const EField field = config.m_fields[i];
        const CFieldVal* pVal = ent.PeekFieldVal(field, CEnt::modeCurrent);
        state.push_back(pVal && !pVal->IsNull() ? "1" + GetLookupFieldText(ent, field) : CString("0"));
    }
    return state;
}
}  // namespace

int RunLookupEntDialog(CLookupDoc& doc, CEnt* pEnt, CRegDoc* pBreedingDoc, CWnd* pParent, const CString& caption,
                       UINT nHelpId, BOOL* pModified)
{
    const std::vector<CString> before = Snapshot(*pEnt);
    int result = IDCANCEL;
    if (dynamic_cast<CTitleDoc*>(&doc)) {
        CTitleEntDlg dlg(pEnt, &doc, pBreedingDoc, pParent);
        dlg.SetCaption(caption);
        dlg.m_nHelpId = nHelpId;
        result = static_cast<int>(dlg.DoModal());
    } else {
        CBreedEntSheet sheet(pEnt, &doc, caption, pParent);
        result = static_cast<int>(sheet.DoModal());
    }
    if (pModified)
        *pModified = result == IDOK && Snapshot(*pEnt) != before;
    return result;
}
