/*
 * Keeps one dialog factory for each record schema and runs the dialog that fits a record.
 * CreateEntDlg looks up the schema of the request's record, and the hook set in CReg::SheetRunner
 * packs its arguments into a request, runs the dialog and passes back the result and the changed
 * flag.
 */
#include "registers/window/EntDlgRunner.h"

#include "database/Ent.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgOrPageMixin.h"
#include "registers/window/PerKindRegistry.h"

#include <utility>

namespace {
CPerKindRegistry<EntDlgFactory>& Factories()
{
    // Made on the first call, so it exists whichever file registers first.
    static CPerKindRegistry<EntDlgFactory> factories;
    return factories;
}
}  // namespace

void RegisterEntDlgFactory(const CEntConfig* pConfig, EntDlgFactory factory)
{
    Factories().Set(pConfig, std::move(factory));
}

BOOL HasEntDlgFactory(const CEntConfig* pConfig)
{
    return pConfig && Factories().Find(pConfig) ? TRUE : FALSE;
}

std::unique_ptr<CEntDlgRunner> CreateEntDlg(const CEntDlgRequest& request)
{
    if (!request.pEnt)
        return nullptr;
    const EntDlgFactory* pFactory = Factories().Find(request.pEnt->GetConfig());
    return pFactory ? (*pFactory)(request) : nullptr;
}

void InstallEntDlgRunner()
{
    CReg::SheetRunner() = [](CEnt* pEnt, BOOL bNew, DWORD dwFlags, const CString& title, LPARAM lParam, BOOL bReadOnly,
                             BOOL* pModified) -> int {
        CEntDlgRequest request;
        request.pEnt = pEnt;
        request.bNew = bNew;
        request.dwFlags = dwFlags;
        request.strCaption = title;
        request.lParam = lParam;
        request.bReadOnly = bReadOnly;
        std::unique_ptr<CEntDlgRunner> pRunner = CreateEntDlg(request);
        // A kind without a dialog looks to the caller like a cancelled one, and *pModified is left
        // untouched.
        if (!pRunner)
            return IDCANCEL;
        // Set before Run, because the windows read the flag while they initialise.
        pRunner->GetMixin().m_bReadOnly = bReadOnly;
        const INT_PTR nResult = pRunner->Run();
        if (pModified)
            *pModified = pRunner->GetMixin().IsChanged();
        return static_cast<int>(nResult);
    };
}
