// Command tables: the one place that binds command ids to their command classes. Each menu of
// an owner (the application, a document, a view, a record kind) has one table, a row per
// command, and the owner's factory, its command routing and the tests read the same rows:
//
//     const SCmdRow<CRegView> kTagMenu[] = {
//         {ID_REGVIEW_TAG, &Make<CRegViewTagCmd>},
//         {ID_REGVIEW_SAVED_FIRST, &Make<CRegViewSavedCmd>, ID_REGVIEW_SAVED_LAST},  // a range
//     };
//
// A new command is one row and its resource entry.
#pragma once

#include "platform/base/Assert.h"
#include "platform/base/Types.h"
#include "platform/window/CmdTarget.h"

#include "ui/Cmd.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>

// Builds the command object of an id for its owner; null when the row's id range holds ids
// that are not commands of this maker.
template <class TOwner> using CmdMaker = std::unique_ptr<CCmdBase> (*)(TOwner* pOwner, UINT nID);

template <class TOwner> struct SCmdRow {
    UINT nID;
    CmdMaker<TOwner> make;
    UINT nLastID = 0;  // the last id of a range of ids (recent files, saved searches); 0: nID alone

    UINT GetLastID() const { return nLastID ? nLastID : nID; }
    bool Covers(UINT n) const { return n >= nID && n <= GetLastID(); }
};

// One menu's rows, and all the menus of an owner.
template <class TOwner> using CCmdTable = std::span<const SCmdRow<TOwner>>;
template <class TOwner> using CCmdTables = std::span<const CCmdTable<TOwner>>;

// The maker of a row: the command class built for the owner and the id. A record kind's table
// is written for the base record class and its commands for the kind's own record class; the
// routing gives a kind's table only records of that kind, so the record is taken as the kind's
// (a record of another kind is a program error).
template <class TCmd, class TOwner> std::unique_ptr<CCmdBase> Make(TOwner* pOwner, UINT nID)
{
    if constexpr (std::is_constructible_v<TCmd, TOwner*, UINT>) {
        return std::make_unique<TCmd>(pOwner, nID);
    } else {
        using TKindOwner = typename TCmd::Owner;
        PV_ASSERT(!pOwner || dynamic_cast<TKindOwner*>(pOwner));
        return std::make_unique<TCmd>(static_cast<TKindOwner*>(pOwner), nID);
    }
}

// The command object of the id from the first row that covers it and makes one; null when none.
// The owner's class is the table's (an object of a derived class is owner as its base).
template <class TOwner>
std::unique_ptr<CCmdBase> NewCmdFromTable(CCmdTable<TOwner> table, std::type_identity_t<TOwner>* pOwner, UINT nID)
{
    for (const SCmdRow<TOwner>& row : table)
        if (row.Covers(nID))
            if (std::unique_ptr<CCmdBase> pCmd = row.make(pOwner, nID))
                return pCmd;
    return nullptr;
}

// As above, over the owner's tables in their order.
template <class TOwner>
std::unique_ptr<CCmdBase> NewCmdFromTables(CCmdTables<TOwner> tables, std::type_identity_t<TOwner>* pOwner, UINT nID)
{
    for (CCmdTable<TOwner> table : tables)
        if (std::unique_ptr<CCmdBase> pCmd = NewCmdFromTable(table, pOwner, nID))
            return pCmd;
    return nullptr;
}

// An OnCmdMsg step: the command of the id from the owner's tables is run, updated or reported
// as handled (RouteCmdObject); FALSE when the tables have none.
template <class TOwner>
BOOL RouteCmdTables(CCmdTables<TOwner> tables, std::type_identity_t<TOwner>* pOwner, UINT nID, int nCode, void* pExtra,
                    AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode != static_cast<int>(CN_COMMAND) && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI))
        return FALSE;
    return RouteCmdObject(NewCmdFromTables(tables, pOwner, nID).get(), nCode, pExtra, pHandlerInfo);
}
