/*
 * Gathers the functions that provide the contact kind's windows, commands, menus and check options
 * into one constant table. Its install entry also links two other parts to the contact register:
 * the animal side receives a factory for cattery lookups, and the register's working state
 * receives the function that asks about offers.
 */
#include "records/contact/window/ContactKindWindows.h"

#include "registers/Reg.h"

#include "records/animal/AnimalEntryRules.h"
#include "records/contact/ContactEnt.h"
#include "records/contact/ContactRegTransientState.h"
#include "records/contact/window/ContactCmds.h"
#include "records/contact/window/ContactEntMenus.h"
#include "records/contact/window/ContactEntSheet.h"
#include "records/contact/window/ContactOfferDlg.h"

namespace {
// The animal pages find breeders and owners by cattery name through the contact register's
// working state.
SCatteryLookup MakeCatteryLookup(CReg& contacts)
{
    SCatteryLookup lookup;
    auto* pState = dynamic_cast<CContactRegTransientState*>(contacts.GetTransientState());
    if (!pState)
        return lookup;
    // The raw state pointer is captured here and the register by reference below, so the lookup
    // must not outlive either.
    lookup.findContact = [pState](const CString& name) { return pState->FindContactByCatteryName(name); };
    lookup.getPrefixes = [&contacts](int n) {
        // An unallocated record number gives an empty string, the same result as a contact without
        // prefixes.
        CEnt* pEnt = contacts.IsEntAllocated(n) ? contacts.GetEnt(n) : nullptr;
        return pEnt && !pEnt->IsFieldEmpty(c_str_prefixes) ? pEnt->GetTextFieldVal(c_str_prefixes) : CString();
    };
    lookup.nMaxExtraWords = pState->GetMaxCatteryNameBlanks();
    return lookup;
}

std::unique_ptr<CEntMenuBuilder> NewMenuBuilder()
{
    return std::make_unique<CContactEntMenuBuilder>();
}

void Install()
{
    SetCatteryLookupFactory(MakeCatteryLookup);
    CContactRegTransientState::SetOfferQuestion(AskContactOffer);
}

const SEntKindWindows kContactKindWindows = {
    &GetContactEntConfig, &RegisterContactEntDlgs, &GetContactEntCmds,
    &NewMenuBuilder,      &AddContactCheckOptions, &Install,
};
}  // namespace

const SEntKindWindows& GetContactKindWindows()
{
    return kContactKindWindows;
}
