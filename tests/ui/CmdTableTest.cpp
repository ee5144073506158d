// Command tables: rows of one id and of a range, a maker that declines an id of its range, the
// order of an owner's tables, routing by them, and a kind's table over a base record class.
#include "platform/window/CmdTarget.h"
#include "platform/window/Messages.h"

#include "ui/CmdTable.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

namespace {

constexpr UINT ID_A = 41001, ID_B = 41002, ID_RANGE_FIRST = 41010, ID_RANGE_LAST = 41019;

struct Owner {
    int runs = 0;
};

class CRunCmd : public CCmd<Owner> {
public:
    using CCmd::CCmd;
    void Execute() override { ++m_pOwner->runs; }
};
class CGreyCmd : public CRunCmd {
public:
    using CRunCmd::CRunCmd;
    BOOL IsEnabled() override { return FALSE; }
};
class COddCmd : public CRunCmd {
public:
    using CRunCmd::CRunCmd;
};

// A range whose maker carries only the even ids: the odd ones are left to later rows.
std::unique_ptr<CCmdBase> MakeEven(Owner* pOwner, UINT nID)
{
    return nID % 2 ? nullptr : std::make_unique<CRunCmd>(pOwner, nID);
}

const SCmdRow<Owner> kFirst[] = {
    {ID_A, &Make<CRunCmd>},
    {ID_RANGE_FIRST, &MakeEven, ID_RANGE_LAST},
};
const SCmdRow<Owner> kSecond[] = {
    {ID_A, &Make<CGreyCmd>},
    {ID_RANGE_FIRST + 1, &Make<COddCmd>},
    {ID_B, &Make<CGreyCmd>},
};
const CCmdTable<Owner> kTables[] = {kFirst, kSecond};

template <class T> bool Is(const std::unique_ptr<CCmdBase>& pCmd)
{
    return pCmd && typeid(*pCmd) == typeid(T);
}

TEST(CmdTableTest, TheFirstRowThatMakesACommandWins)
{
    Owner owner;
    struct SCase {
        UINT nID;
        int nClass;  // 0 none, 1 CRunCmd, 2 CGreyCmd, 3 COddCmd
    } const cases[] = {
        {ID_A, 1},                // the first table before the second
        {ID_B, 2},                // only in the second
        {ID_RANGE_FIRST, 1},      // a range's first id
        {ID_RANGE_LAST - 1, 1},   // and one inside
        {ID_RANGE_FIRST + 1, 3},  // declined by the range's maker, taken by a later row
        {ID_RANGE_FIRST + 3, 0},  // declined and in no other row
        {ID_RANGE_LAST + 1, 0},   // just past the range
        {ID_RANGE_FIRST - 1, 0},  // just before it
    };
    for (const SCase& c : cases) {
        const std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables<Owner>(kTables, &owner, c.nID);
        EXPECT_EQ(pCmd == nullptr, c.nClass == 0) << c.nID;
        EXPECT_EQ(Is<CRunCmd>(pCmd), c.nClass == 1) << c.nID;
        EXPECT_EQ(Is<CGreyCmd>(pCmd), c.nClass == 2) << c.nID;
        EXPECT_EQ(Is<COddCmd>(pCmd), c.nClass == 3) << c.nID;
        if (pCmd) {
            EXPECT_EQ(pCmd->m_nID, c.nID);
            EXPECT_EQ(static_cast<CRunCmd*>(pCmd.get())->GetOwner(), &owner);
        }
    }
    // One table alone: the second's rows are not asked.
    EXPECT_EQ(NewCmdFromTable<Owner>(kFirst, &owner, ID_B), nullptr);
}

TEST(CmdTableTest, RoutingRunsUpdatesAndAnswersOnlyCommandsOfTheTables)
{
    Owner owner;
    const CCmdTables<Owner> tables = kTables;
    EXPECT_TRUE(RouteCmdTables(tables, &owner, ID_A, int(CN_COMMAND), nullptr, nullptr));
    EXPECT_EQ(owner.runs, 1);
    // A disabled command is handled, not run, and its item is grey.
    EXPECT_TRUE(RouteCmdTables(tables, &owner, ID_B, int(CN_COMMAND), nullptr, nullptr));
    EXPECT_EQ(owner.runs, 1);
    CCmdUIState ui;
    ui.m_nID = ID_B;
    EXPECT_TRUE(RouteCmdTables(tables, &owner, ID_B, int(CN_UPDATE_COMMAND_UI), &ui, nullptr));
    EXPECT_FALSE(ui.m_bEnabled);
    // Asking for a handler runs nothing.
    AFX_CMDHANDLERINFO info{};
    EXPECT_TRUE(RouteCmdTables(tables, &owner, ID_A, int(CN_COMMAND), nullptr, &info));
    EXPECT_EQ(owner.runs, 1);
    // Ids of no row and codes other than commands and updates go on to the next target.
    EXPECT_FALSE(RouteCmdTables(tables, &owner, ID_RANGE_FIRST + 3, int(CN_COMMAND), nullptr, nullptr));
    EXPECT_FALSE(RouteCmdTables(tables, &owner, ID_A, CN_COMMAND_CODE(BN_DOUBLECLICKED), nullptr, nullptr));
    EXPECT_EQ(owner.runs, 1);
}

// A record kind writes its table for the base record class and its commands for its own class.
struct SBaseRecord {
    virtual ~SBaseRecord() = default;
};
struct SKindRecord : SBaseRecord {
    int runs = 0;
};
class CKindCmd : public CCmd<SKindRecord> {
public:
    using CCmd::CCmd;
    void Execute() override { ++m_pOwner->runs; }
};
const SCmdRow<SBaseRecord> kKindTable[] = {{ID_A, &Make<CKindCmd>}};

TEST(CmdTableTest, AKindsCommandIsBuiltForTheKindsRecord)
{
    SKindRecord record;
    SBaseRecord* pBase = &record;
    const std::unique_ptr<CCmdBase> pCmd = NewCmdFromTable<SBaseRecord>(kKindTable, pBase, ID_A);
    ASSERT_TRUE(Is<CKindCmd>(pCmd));
    EXPECT_EQ(static_cast<CKindCmd*>(pCmd.get())->GetOwner(), &record);
    pCmd->Execute();
    EXPECT_EQ(record.runs, 1);
}

TEST(CmdTableDeathTest, AKindsTableRefusesARecordOfAnotherKind)
{
    if (!PV_ASSERTS_ON)
        GTEST_SKIP() << "asserts are off in this build";
    SBaseRecord other;
    EXPECT_DEATH(NewCmdFromTable<SBaseRecord>(kKindTable, &other, ID_A), "dynamic_cast");
}

}  // namespace
