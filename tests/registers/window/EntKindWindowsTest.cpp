// A record kind's window descriptor: one registration installs every part under the kind's
// schema, and registering the kind again without a part takes that part away.
#include "platform/window/CmdTarget.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "database/window/EntMenus.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"
#include "registers/window/RegCheckOptions.h"

#include "ui/Cmd.h"
#include "ui/questions/CheckSelDlg.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/TestKindSheet.h"

#include <gtest/gtest.h>

namespace {
constexpr UINT ID_PROBE = 500;
int g_nRan = 0;
int g_nInstalled = 0;

class CProbeCmd : public CCmdBase {
public:
    explicit CProbeCmd(UINT nID) : CCmdBase(nID) {}
    void Execute() override { ++g_nRan; }
};

std::unique_ptr<CCmdBase> MakeProbeCmd(CEnt*, UINT nID)
{
    return std::make_unique<CProbeCmd>(nID);
}

const SCmdRow<CEnt> kProbeMenu[] = {{ID_PROBE, &MakeProbeCmd}};
const CCmdTable<CEnt> kProbeTables[] = {kProbeMenu};

CCmdTables<CEnt> ProbeCmdTables()
{
    return kProbeTables;
}

class CProbeMenuBuilder : public CEntMenuBuilder {};

std::unique_ptr<CEntMenuBuilder> NewProbeMenuBuilder()
{
    return std::make_unique<CProbeMenuBuilder>();
}

void AddProbeCheckOptions(CCheckSelDlg& dlg)
{
    dlg.AddOption("Probe check", 0x1);
}

void InstallProbe()
{
    ++g_nInstalled;
}
}  // namespace

TEST(EntKindWindowsTest, OneRegistrationInstallsEveryPartAndAKindWithoutAPartLosesIt)
{
    CTestSheetDoc doc;
    CReg& reg = doc.Reg(0);
    const int nEntry = AddSheetRecord(reg, "Bramble");
    const CEntConfig* pConfig = &GetTestSheetKindConfig();

    const SEntKindWindows full = {&GetTestSheetKindConfig, &RegisterTestKindDialogs, &ProbeCmdTables,
                                  &NewProbeMenuBuilder,    &AddProbeCheckOptions,    &InstallProbe};
    RegisterEntKindWindows(full);
    EXPECT_TRUE(HasEntDlgFactory(pConfig));
    EXPECT_TRUE(RouteCmdToEnt(reg, nEntry, ID_PROBE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_nRan, 1);
    EXPECT_NE(dynamic_cast<CProbeMenuBuilder*>(NewEntMenuBuilder(pConfig).get()), nullptr);
    {
        CCheckSelDlg dlg(IDD_CHECK_SEL);
        AddRegCheckOptions(reg, dlg);
        EXPECT_EQ(dlg.GetOptionCount(), 1);
    }
    EXPECT_EQ(g_nInstalled, 1);

    const SEntKindWindows bare = {&GetTestSheetKindConfig, nullptr, nullptr, nullptr, nullptr, nullptr};
    RegisterEntKindWindows(bare);
    EXPECT_FALSE(HasEntDlgFactory(pConfig));
    EXPECT_FALSE(RouteCmdToEnt(reg, nEntry, ID_PROBE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_nRan, 1);
    EXPECT_EQ(dynamic_cast<CProbeMenuBuilder*>(NewEntMenuBuilder(pConfig).get()), nullptr);
    {
        CCheckSelDlg dlg(IDD_CHECK_SEL);
        AddRegCheckOptions(reg, dlg);
        EXPECT_EQ(dlg.GetOptionCount(), 0);
    }
    EXPECT_EQ(g_nInstalled, 1);

    // The other tests of the program find the tests' kind with its dialogs.
    RegisterTestKindDialogs();
}
