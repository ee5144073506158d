// The selector list of a lookup database (its register's index with the empty name): the list a
// select button drops down. The user configures which entries it shows, their order and its
// columns in a sheet of three pages.
#pragma once

#include "platform/base/Types.h"

#include "registers/window/RegIndexColsEditors.h"

class CEntCompareData;
class CEntMatchData;
class CLookupDoc;
class CRegIndexColItemArray;
class CWnd;

// Runs the document's selector-list sheet (breeds: "Configure ~Breeds~" with pages 930, 927,
// 926; titles: "Configure ~AnimalTitles~" with pages 998, 996, 995) over copies of the selector
// list's search, sort and columns, then applies what changed. The modal result.
int RunLookupSelectorListSheet(CLookupDoc& doc, CWnd* pParent);
// Gives the selector list the search, sort and columns when any differs from its own: the
// index is rebuilt and the document marked modified. TRUE when something changed.
BOOL ApplySelectorListChanges(CLookupDoc& doc, const CEntMatchData& match, const CEntCompareData& order,
                              const CRegIndexColItemArray& columns);

// The Displayed Fields page: the selector list's columns in the record columns' two lists.
class CLookupDocColsPage : public CRegIndexColsHost<CMyPropertyPage> {
public:
    CLookupDocColsPage(UINT nIDTemplate, const CString& caption);
    // The first time the sheet shows the page, the sheet is up and filled.
    BOOL OnSetActive() override;

private:
    BOOL m_bShown = FALSE;
};

// Makes the selector list's sheet the entries windows' Configure Selector List. The sheet has
// the Displayed Fields page; the match conditions and sort order keep theirs until their pages
// are there.
void InstallLookupSelectorListSheet();
