// What the lookup windows need of windows that other parts of the program supply: the record
// popup list that a select button drops down, the quick find dialog, the bulk operations over a
// register's records, the selector-list sheet's pages, the text-file import and its layouts.
// Each is installed by the part that builds it; a command whose service is missing says so
// plainly instead of doing nothing.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>

class CEntCompareData;
class CEntMatchData;
class CRegIndexColItemArray;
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
    // The selector list's three pages (match conditions, sort order, displayed fields; their
    // templates and captions) in a sheet of that caption, editing the copies; TRUE on OK.
    std::function<BOOL(CWnd* pParent, CReg& reg, const CString& caption, const UINT* pPageTemplates,
                       const CString* pPageCaptions, CEntMatchData& match, CEntCompareData& order,
                       CRegIndexColItemArray& columns)>
        selectorListPages;
    // The list of one drop-down field's values: the user list (edited in place) beside the
    // values the entries hold; TRUE on OK.
    std::function<BOOL(CWnd* pParent, const CString& caption, const CString& databaseName, CStringArray& userList,
                       const CStringArray& entryValues)>
        editDropDownValues;
    // Marks the program's settings as unsaved (the breeding database asks to save them when the
    // desktop session ends); a select button calls it after storing a chosen entry's number.
    std::function<void()> noteUnsavedSettings;
    // Tests work the lookup's own windows in place of a user: called once a window (a dialog, a
    // record sheet) is up; the window stays open until the driver ends it.
    std::function<void(CWnd& window)> dialogDriver;
    // The text-file import into the lookup document, and its saved layouts.
    std::function<BOOL(CWnd* pParent, CLookupDoc& doc)> importTextFile;
    std::function<void(CWnd* pParent, CLookupDoc& doc)> importTextFileLayouts;
};

CLookupWindowServices& LookupWindowServices();

// Hands the window to the dialog driver, when one is installed.
void DriveLookupWindow(CWnd& window);

// The ~terms~ of the window's caption and of its children's texts, expanded in place (the
// dialog templates keep them).
void ExpandWindowTerms(CWnd& wnd);
