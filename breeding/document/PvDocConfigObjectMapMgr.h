// The breeding database's own lists of configurable objects: the layer over the database
// document's lists that knows its breeding document, and the thirteen lists the document keeps
// (in the order of the file: expense types, income types, vaccination types, VAT codes,
// registering bodies, contact titles, show class placings, show class types, kinds of show,
// show statuses, and the phone, address and text pedigree formats).
#pragma once

#include "database/RegDocConfigObjectMapMgr.h"

class CPvDoc;

class CPvDocConfigObjectMapMgr : public CRegDocConfigObjectMapMgr {
public:
    // Names the list (singular and plural) for its dialogs.
    CPvDocConfigObjectMapMgr(LPCTSTR pszKindName, LPCTSTR pszPluralName);

    CPvDoc* m_pOwner = nullptr;  // set when the breeding document registers the list
};

// The lists in the document's order.
enum EPvDocList : int {
    pvlist_expensetypes,
    pvlist_incometypes,
    pvlist_jabtypes,
    pvlist_vatcodes,
    pvlist_regbodies,
    pvlist_contacttitles,
    pvlist_showclassplacings,
    pvlist_showclasstypes,
    pvlist_showkinds,
    pvlist_showstatuses,
    pvlist_phoneformats,
    pvlist_addressformats,
    pvlist_textpedformats,
    PVDOC_LIST_COUNT
};

// A new manager of the list: the name lists and VAT codes (OneNameLists.h), the registering
// bodies and the text formats. The contact titles are a plain list that keeps and stores what
// the file holds and makes no default objects.
CRegDocConfigObjectMapMgr* NewPvDocListMapMgr(int nList);
