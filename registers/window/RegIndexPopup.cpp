#include "registers/window/RegIndexPopup.h"

#include "database/RegIndex.h"
#include "registers/window/RegIndexListWnd.h"

namespace {
RegIndexPopupOpener& Opener()
{
    static RegIndexPopupOpener opener;
    return opener;
}

BOOL IsExcluded(const CDWordArray* pExcluded, int nEntry)
{
    if (!pExcluded)
        return FALSE;
    for (INT_PTR i = 0; i < pExcluded->GetSize(); ++i)
        if (static_cast<int>(pExcluded->GetAt(i)) == nEntry)
            return TRUE;
    return FALSE;
}

BOOL HasChoosableRecord(const CRegIndex& index, const CDWordArray* pExcluded)
{
    if (!pExcluded || pExcluded->GetSize() == 0)
        return index.GetCount() > 0;
    for (int i = 0; i < index.GetCount(); ++i)
        if (!IsExcluded(pExcluded, index.GetEntryAt(i)))
            return TRUE;
    return FALSE;
}
}  // namespace

RegIndexPopupOpener SetRegIndexPopupOpener(RegIndexPopupOpener opener)
{
    RegIndexPopupOpener before = std::move(Opener());
    Opener() = std::move(opener);
    return before;
}

HWND OpenRegIndexPopup(const CRegIndexPopupRequest& request)
{
    if (Opener())
        return Opener()(request);
    if (!request.pOwner || !request.pIndex || !HasChoosableRecord(*request.pIndex, request.pExcluded))
        return nullptr;
    auto* pPopup =
        new CRegIndexPopupWnd(request.pOwner, request.ptAnchor, request.nWidth, request.nMaxHeight, request.pIndex,
                              request.nInitialEntry, request.pExcluded, request.nFirstChar, request.bFirstColumnOnly);
    // A popup whose window was never made deletes nothing by itself.
    const HWND hPopup = pPopup->GetSafeHwnd();
    if (!hPopup)
        delete pPopup;
    return hPopup;
}
