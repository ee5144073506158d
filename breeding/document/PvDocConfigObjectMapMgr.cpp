/*
 * Turns a list number into a newly allocated manager for the caller to own. The one-name factory
 * is asked first, then the switch picks the specialised classes, and remaining numbers with a name
 * row get the plain manager. Its m_pOwner stays null here.
 */
#include "breeding/document/PvDocConfigObjectMapMgr.h"

#include "fields/TextFieldMask.h"

#include "breeding/RegisteringBody.h"
#include "breeding/document/ContactTitles.h"
#include "breeding/document/OneNameLists.h"

CPvDocConfigObjectMapMgr::CPvDocConfigObjectMapMgr(LPCTSTR pszKindName, LPCTSTR pszPluralName)
    : CRegDocConfigObjectMapMgr(0, 103)
{
    m_strKindName = pszKindName;
    m_strPluralName = pszPluralName;
}

CRegDocConfigObjectMapMgr* NewPvDocListMapMgr(int nList)
{
    struct SName {
        LPCTSTR singular;
        LPCTSTR plural;
    };
    // Indexed by EPvDocList, so the row order must follow the enum. The registering body and
    // contact title rows keep later rows aligned, although the switch returns before reading them.
    static const SName kNames[] = {
        {"Expense Type", "Expense Types"},
        {"Income Type", "Income Types"},
        {"Vaccination Type", "Vaccination Types"},
        {"~VAT~ Code", "~VAT~ Codes"},
        {"Registering Body", "Registering Bodies"},
        {"Contact ~ContactTitle~", "Contact ~ContactTitles~"},
        {"Show Class Placing", "Show Class Placings"},
        {"Show Class Type", "Show Class Types"},
        {"Kind of Show", "Kinds of Show"},
        {"Show Status", "Show Statuses"},
    };
    if (CPvDocConfigObjectMapMgr* pList = NewOneNameListMapMgr(nList))
        return pList;
    switch (nList) {
    case pvlist_regbodies:
        return new CRegisteringBodyMapMgr;
    case pvlist_contacttitles:
        return new CContactTitleMapMgr;
    case pvlist_phoneformats:
        return new CTextFieldMaskMapMgr(tfmk_phone);
    case pvlist_addressformats:
        return new CTextFieldMaskMapMgr(tfmk_address);
    case pvlist_textpedformats:
        return new CTextFieldMaskMapMgr(tfmk_pedigree);
    default:
        break;
    }
    // The ten rows cover 0 to 9: pvlist_showstatuses (9) reads the last, while 13 or -1 gives
    // null.
    if (nList < 0 || nList >= pvlist_phoneformats)
        return nullptr;
    const SName& n = kNames[nList];
    return new CPvDocConfigObjectMapMgr(n.singular, n.plural);
}
