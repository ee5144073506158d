// A copy of a kind's record as its Clone makes it: of the kind's class, with the schema of the
// original and its values.
#pragma once

template <class TEnt> TEnt* CopyOfKindEnt(const TEnt& ent)
{
    auto* pCopy = new TEnt;
    pCopy->SetConfig(ent.GetConfig());
    pCopy->ResetFieldCache();
    pCopy->CopyFrom(ent);
    return pCopy;
}
