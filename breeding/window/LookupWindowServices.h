// What the lookup windows need of windows that other parts of the program supply: the record
// popup list that a select button drops down, the quick find dialog, the bulk operations over a
// register's records, the selector-list sheet's pages, the text-file import and its layouts.
// Each is installed by the part that builds it; a command whose service is missing says so
// plainly instead of doing nothing.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>

class CEntMatchData;
class CLookupDoc;
class CLookupDocSelectButton;
class CReg;
class CRegIndex;
class CWnd;

// The bulk operations of a register, as the entries window offers them.
enum ELookupBulkOperation : int {
    lbo_changecase = 0,
    lbo_findreplace = 1,
    lbo_transferfield = 2,
};

struct CLookupWindowServices {
    // Opens the register's index as a popup list owned by the button (rectangle in screen
    // coordinates), with the entry preselected; the popup answers the button's
    // ApplySelectedEnt and OnPopupClosed. FALSE when it could not open.
    std::function<BOOL(CLookupDocSelectButton& button, CRegIndex& index, int nPreselected, const RECT& rect)>
        openSelectorPopup;
    // The quick find dialog over a copy of the condition; TRUE on OK with the condition
    // changed in place and bFromStart set when the search is to start at the first row.
    std::function<BOOL(CWnd* pParent, CReg& reg, CEntMatchData& condition, BOOL& bFromStart)> quickFind;
    // Runs a bulk operation over the register from the index and entry; TRUE when it changed
    // records.
    std::function<BOOL(CWnd* pParent, CReg& reg, int nOperation, CRegIndex* pIndex, int nEntry)> bulkOperation;
    // The selector list's three pages (match conditions, sort order, displayed fields) in a
    // sheet of that caption for the document's selector list; TRUE when the user changed it.
    std::function<BOOL(CWnd* pParent, CLookupDoc& doc, const CString& caption, const UINT* pPageTemplates,
                       const CString* pPageCaptions)>
        selectorListSheet;
    // Marks the program's settings as unsaved (the breeding database asks to save them when the
    // desktop session ends); a select button calls it after storing a chosen entry's number.
    std::function<void()> noteUnsavedSettings;
    // The text-file import into the lookup document, and its saved layouts.
    std::function<BOOL(CWnd* pParent, CLookupDoc& doc)> importTextFile;
    std::function<void(CWnd* pParent, CLookupDoc& doc)> importTextFileLayouts;
};

CLookupWindowServices& LookupWindowServices();

// "This feature is not available yet." with the feature's name, for a missing service.
void SayLookupFeatureMissing(LPCTSTR pszFeature);
