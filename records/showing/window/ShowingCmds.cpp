/*
 * Turns the show record's menu commands into searches and tags of related records, and supplies a
 * check option and a contact picker. Each table row ties a command id to a command type in which
 * the subset is already fixed, and GetShowingEntCmds hands out both tables together. The two free
 * functions below it stand alone and share no state with the tables.
 */
#include "records/showing/window/ShowingCmds.h"

#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/Terms.h"

#include "registers/Reg.h"
#include "registers/window/EntCmds.h"
#include "registers/window/SelectRefDlg.h"

#include "ui/questions/CheckSelDlg.h"

#include "records/showing/ShowingEnt.h"
#include "records/showing/ShowingRegTransientState.h"

namespace {
constexpr UINT IDD_SELECT_RECORD = 648;

// A subset command with its subset number fixed by the row.
template <class TBase, int nSubset> class CShowingSubsetCmd : public TBase {
public:
    // A row names just an id and a type, so the subset number has to be part of the type; the base
    // gets it as its third argument.
    CShowingSubsetCmd(CEnt* pEnt, UINT nID) : TBase(pEnt, nID, nSubset) {}
};
using CSearchAnimal = CShowingSubsetCmd<CSearchSubsetFromEntCmd, CShowingEnt::subset_animal>;
using CSearchAnimalJudge = CShowingSubsetCmd<CSearchSubsetFromEntCmd, CShowingEnt::subset_animaljudge>;
using CSearchJudge = CShowingSubsetCmd<CSearchSubsetFromEntCmd, CShowingEnt::subset_judge>;
using CSearchShow = CShowingSubsetCmd<CSearchSubsetFromEntCmd, CShowingEnt::subset_show>;
using CSearchShowClass = CShowingSubsetCmd<CSearchSubsetFromEntCmd, CShowingEnt::subset_showclass>;
using CTagAnimal = CShowingSubsetCmd<CTagSubsetFromEntCmd, CShowingEnt::subset_animal>;
using CTagAnimalJudge = CShowingSubsetCmd<CTagSubsetFromEntCmd, CShowingEnt::subset_animaljudge>;
using CTagJudge = CShowingSubsetCmd<CTagSubsetFromEntCmd, CShowingEnt::subset_judge>;
using CTagShow = CShowingSubsetCmd<CTagSubsetFromEntCmd, CShowingEnt::subset_show>;
using CTagShowClass = CShowingSubsetCmd<CTagSubsetFromEntCmd, CShowingEnt::subset_showclass>;

// A new subset needs an alias and a row in each of the two tables, and an item in kSubsets of
// ShowingEntMenus.cpp to appear in the menus.
const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_SHOWING_SEARCH_ANIMAL, &Make<CSearchAnimal>},       {ID_SHOWING_SEARCH_ANIMALJUDGE, &Make<CSearchAnimalJudge>},
    {ID_SHOWING_SEARCH_JUDGE, &Make<CSearchJudge>},         {ID_SHOWING_SEARCH_SHOW, &Make<CSearchShow>},
    {ID_SHOWING_SEARCH_SHOWCLASS, &Make<CSearchShowClass>},
};
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_SHOWING_TAG_ANIMAL, &Make<CTagAnimal>},       {ID_SHOWING_TAG_ANIMALJUDGE, &Make<CTagAnimalJudge>},
    {ID_SHOWING_TAG_JUDGE, &Make<CTagJudge>},         {ID_SHOWING_TAG_SHOW, &Make<CTagShow>},
    {ID_SHOWING_TAG_SHOWCLASS, &Make<CTagShowClass>},
};
}  // namespace

CCmdTables<CEnt> GetShowingEntCmds()
{
    // Static, so the array is set up once and outlives the call.
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kTagMenu};
    return tables;
}

void AddShowingCheckOptions(CCheckSelDlg& dlg)
{
    dlg.AddOption(CShowingRegTransientState::GetCheckOptionText(), CShowingRegTransientState::checkShows);
}

int PickShowOrganisingBody(CReg& contacts)
{
    // The last two names are the same as for the organising body link in Show Info, so both choose
    // from the same lists.
    CSelectRefDlg dlg(IDD_SELECT_RECORD, nullptr, &contacts, ExpandTerms("~organising~ body"), 0x3, nullptr, 0, nullptr,
                      "d-uniq", "d-c-showorganisingbodies");
    if (dlg.DoModal() != IDOK)
        return ENTRY_NONE;
    return dlg.m_nSelected;
}
