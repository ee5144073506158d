#include "StartupFixture.h"

#include "database/window/RegDocViewManager.h"
#include "registers/window/RegView.h"

#include "breeding/document/window/PvDocument.h"

#include "app/frame/MainFrame.h"

CRegView* StartupTest::StartOnSampleRecords(LPCTSTR fileName, int nRegNo)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), fileName);
    MakeDatabaseFile(path);
    if (!Start({path, "-disablecheck"})) {
        ADD_FAILURE() << "the program did not start on " << path;
        return nullptr;
    }
    for (int i = 0; i < 5; ++i)
        AfxPumpMessages();
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    {
        CMessageBoxScript script;
        doc.AddSampleData();
    }
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    auto* pane = frame ? dynamic_cast<CRegDocViewManager*>(frame->GetRegViewManager()) : nullptr;
    auto* view = doc.ActivateRegView(nRegNo) && pane ? dynamic_cast<CRegView*>(pane->GetViewWnd(nRegNo)) : nullptr;
    if (!view)
        ADD_FAILURE() << "no record view of register " << nRegNo;
    return view;
}
