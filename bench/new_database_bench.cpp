// Making a new breeding database with every record kind's forms registered, as File New does:
// the first in a run (which registers the kinds' templates and makes their sample forms) and a
// second one, each beside its goal (no other program makes this database: there is no peer), and
// what building the Custom Form templates' full layout sets costs (the wizard's list, which a new
// database used to pay the first time), for scale.
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocKinds.h"
#include "forms/DocFormMapMgr.h"
#include "forms/KindFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/TextForm.h"

#include "bench/BenchFigures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// File New feels at once: a new database, the first in a run too, within half a second.
constexpr double kGoalMs = 500;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double LoadAverage()
{
    return benchfigures::ReadLoadAverage().d1;
}
}  // namespace

int main()
{
    char scratch[] = "/tmp/pedivar-newdb-bench-XXXXXX";
    if (!mkdtemp(scratch))
        return 1;
    setenv("XDG_CONFIG_HOME", scratch, 1);
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("TMPDIR", scratch, 1);
    CMessageBoxScript answers;
    PedivarRegisterResources();
    RegisterDocFormLists();
    InstallTextForms();
    InstallKindFormTemplates();
    {
        CPvDoc first;
        auto start = Clock::now();
        first.OnNewDocument();
        const double firstMs = Ms(start);
        CPvDoc second;
        start = Clock::now();
        second.OnNewDocument();
        const double secondMs = Ms(start);
        int templates = 0, layouts = 0;
        start = Clock::now();
        for (int n = 0; n < PVDOC_REG_COUNT; ++n) {
            CReg* pReg = second.GetReg(n);
            auto* pCustom = pReg ? dynamic_cast<COtherDocFormTemplate*>(
                                       pReg->GetConfig()->FindFormTemplate(FORMTYPE_DOCUMENT, "Custom Form"))
                                 : nullptr;
            if (!pCustom)
                continue;
            CStringArray names;
            CArray<int, int> numbers;
            pCustom->GetAllLayouts(names, numbers);
            ++templates;
            layouts += int(names.GetSize());
        }
        const double fullMs = Ms(start);
        std::printf("no other program makes this database, so there is no peer: each figure is set beside its "
                    "absolute goal\n");
        std::printf("new database: first in the run %.1f ms (goal <= %g ms) %s, second %.1f ms (goal <= %g ms) %s\n",
                    firstMs, kGoalMs, benchfigures::GoalMark(firstMs <= kGoalMs), secondMs, kGoalMs,
                    benchfigures::GoalMark(secondMs <= kGoalMs));
        std::printf("full layout sets of %d Custom Form templates (%d layouts, the wizard's first list): %.1f ms, "
                    "which a new database does not pay (for scale, not a peer)\n",
                    templates, layouts, fullMs);
        std::printf("load average (1 min): %.2f\n", LoadAverage());
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
