// The selector list of a lookup database (its register's index with the empty name): the list a
// select button drops down. The user configures which entries it shows, their order and its
// columns in a sheet of three pages.
#pragma once

#include "platform/base/Types.h"

#include "registers/window/EntCriteriaEditors.h"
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

// The sheet's pages: which entries the list shows, their order, and its columns (the record
// columns' two lists).
class CLookupDocMatchPage : public CEntMatchPage {
public:
    using CEntMatchPage::CEntMatchPage;
    // The first time the sheet shows its first page, the sheet is up and filled.
    BOOL OnSetActive() override;

private:
    BOOL m_bShown = FALSE;
};

class CLookupDocComparePage : public CEntComparePage {
public:
    using CEntComparePage::CEntComparePage;
};

class CLookupDocColsPage : public CRegIndexColsHost<CMyPropertyPage> {
public:
    CLookupDocColsPage(UINT nIDTemplate, const CString& caption);
};

// Makes the selector list's sheet the entries windows' Configure Selector List.
void InstallLookupSelectorListSheet();
