// The sweep's table of makers: how each dialog and sheet class is made as its caller makes it,
// with the caller's object taken from the sample database; and the classes the sweep does not
// make, each with its reason.
#pragma once

#include "platform/base/Types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CEnt;
class CGenomeSet;
class CPvDoc;
class CReg;
class CRegIndex;
class CWnd;

// What a maker has to hand: the open database with its sample records and the main window.
struct SDialogSweepContext {
    SDialogSweepContext(CPvDoc& d, CWnd* p) : doc(d), pParent(p) {}
    CPvDoc& doc;
    CWnd* pParent;

    CReg& Reg(int nRegNo) const;
    // The register's first record (its sample records come first).
    int First(int nRegNo) const;
    CEnt* Ent(int nRegNo) const;
    // The register's main index, the one its list shows first.
    CRegIndex* Index(int nRegNo) const;
};

// A maker makes its window and runs it as its caller does (DoModal); the sweep works the
// window once it is up.
struct SDialogMaker {
    std::string name;  // the class it brings up, or the command it runs
    std::function<void(SDialogSweepContext&)> make;
    bool bCommand = false;  // a menu command: whatever windows it opens are swept
};

struct SDialogException {
    std::string name;
    std::string why;
};

const std::vector<SDialogMaker>& DialogMakers();
const std::vector<SDialogException>& DialogExceptions();

// The tables of each area, joined by the two above.
std::vector<SDialogMaker> FormsDialogMakers();
std::vector<SDialogException> FormsDialogExceptions();
std::vector<SDialogMaker> RecordDialogMakers();
std::vector<SDialogException> RecordDialogExceptions();
std::vector<SDialogMaker> ToolkitDialogMakers();
std::vector<SDialogException> ToolkitDialogExceptions();

// Select Genotype for the configuration's first rules section, a female, as the genetics
// windows open it (a dialog or a sheet of pages, as the configuration's choices need).
void SelectGenotypeIn(SDialogSweepContext& c, const CGenomeSet* pSet);

// A window made with the parent alone, or with what the caller passes before the parent, and
// run as its caller runs it.
template <class TDlg, class... A> void Modal(A&&... args)
{
    TDlg dlg(std::forward<A>(args)...);
    dlg.DoModal();
}
