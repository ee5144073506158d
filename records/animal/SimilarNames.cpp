// The animals whose names resemble one animal's, best first: the automatic similarity check
// after a record is added or changed.
#include "foundation/ItemVector.h"
#include "foundation/TextUtil.h"

#include "registers/Reg.h"

#include "records/animal/AnimalPrefs.h"
#include "records/animal/AnimalRegTransientState.h"

#include <algorithm>

void CAnimalRegTransientState::FindSimilarEnts(int nEntry, CItemVector& entries, CItemVector& percentages, BOOL* pbMore)
{
    CRegTransientState::FindSimilarEnts(nEntry, entries, percentages, pbMore);
    // The outputs are an entry-number vector and a percentage byte vector.
    if (entries.GetItemSize() != 4)
        entries.SetSize(4, 0);
    if (percentages.GetItemSize() != 1)
        percentages.SetSize(1, 0);
    if (!m_pReg)
        return;
    CReg& reg = *m_pReg;
    const double threshold = animalpref::SimilarityThreshold() / 100.0;
    CCharPairSignature given, other;
    const CCharPairSignature* pGiven = GetNameSignature(nEntry, given);
    if (!pGiven)
        return;
    // A cached signature may be the given one's slot: keep a copy apart from the buffer the
    // others are built in.
    const CCharPairSignature subject = *pGiven;
    struct SMatch {
        int entry;
        int percent;
        CString name;
    };
    std::vector<SMatch> matches;
    for (int b = reg.m_allocMap.FindNextEnt(0); b < ENTRY_NONE; b = reg.m_allocMap.FindNextEnt(b + 1)) {
        if (b == nEntry)
            continue;
        const CCharPairSignature* pOther = GetNameSignature(b, other);
        if (!pOther)
            continue;
        const double s = SignatureSimilarity(subject, *pOther);
        if (s <= threshold)
            continue;
        if (static_cast<int>(matches.size()) >= nMaxSimilar) {
            if (pbMore)
                *pbMore = TRUE;
            break;
        }
        matches.push_back({b, static_cast<int>(s * 100), CString()});
    }
    for (SMatch& m : matches) {
        CEntFieldValPtr name;
        reg.GetEntFieldVal(name, m.entry, a_str_name);
        m.name = name.GetText("");
    }
    std::sort(matches.begin(), matches.end(), [](const SMatch& x, const SMatch& y) {
        if (x.percent != y.percent)
            return x.percent > y.percent;
        return x.name.CompareNoCase(y.name) < 0;
    });
    for (const SMatch& m : matches) {
        *reinterpret_cast<int*>(entries.GrowByOne(FALSE)) = m.entry;
        *reinterpret_cast<signed char*>(percentages.GrowByOne(FALSE)) = static_cast<signed char>(m.percent);
    }
}
