#include "records/acct/window/AcctCmdTable.h"

#include "resources/acct/ids/AcctCommands.h"

#include "foundation/Terms.h"

#include "registers/window/EntCmds.h"

#include "records/acct/AcctEnt.h"
#include "records/appt/window/CareKindMenus.h"

namespace {
// Each command runs over the subset its id names.
template <class TCmd, int nSubset> std::unique_ptr<CCmdBase> MakeSubsetCmd(CEnt* pOwner, UINT nID)
{
    return std::make_unique<TCmd>(pOwner, nID, nSubset);
}

// Record menu: "Associated Records".
const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_ACCT_SEARCH_SAME_ANIMAL, &MakeSubsetCmd<CSearchSubsetFromEntCmd, CAcctEnt::subset_sameanimal>},
    {ID_ACCT_SEARCH_SAME_CONTACT, &MakeSubsetCmd<CSearchSubsetFromEntCmd, CAcctEnt::subset_samecontact>},
};
// Tag menu: "Tag Associated Records".
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_ACCT_TAG_SAME_ANIMAL, &MakeSubsetCmd<CTagSubsetFromEntCmd, CAcctEnt::subset_sameanimal>},
    {ID_ACCT_TAG_SAME_CONTACT, &MakeSubsetCmd<CTagSubsetFromEntCmd, CAcctEnt::subset_samecontact>},
};
}  // namespace

CCmdTables<CEnt> GetAcctEntCmds()
{
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kTagMenu};
    return tables;
}

std::unique_ptr<CEntMenuBuilder> NewAcctMenuBuilder()
{
    SCareKindMenuData data;
    const CString animal = ExpandTerms("Accounting Records Concerning The Same ~Animal~");
    const CString contact = "Accounting Records Concerning The Same Contact";
    data.subsets = {{ID_ACCT_SEARCH_SAME_ANIMAL, animal}, {ID_ACCT_SEARCH_SAME_CONTACT, contact}};
    data.tags = {{ID_ACCT_TAG_SAME_ANIMAL, animal}, {ID_ACCT_TAG_SAME_CONTACT, contact}};
    data.animalLink = ac_refanimal_link;
    data.contactLink = ac_refcontact_link;
    return std::make_unique<CCareKindMenus>(std::move(data));
}
