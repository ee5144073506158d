// The questions a lookup database asks while it is set up from a standard set: which set, and
// which of its options. The window share answers them with its list dialogs; without it (a
// program run without windows, the headless tests) the first set and every option are taken.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CLookupChooser {
public:
    virtual ~CLookupChooser() = default;
    // One of the names; -1 when the user cancelled.
    virtual int ChooseOne(const CString& caption, const CStringArray& names) = 0;
    // Any of the items (positions into selected, in order); FALSE when the user cancelled.
    virtual BOOL ChooseSeveral(const CString& caption, const CString& prompt, const CStringArray& items,
                               CDWordArray& selected) = 0;
};

// The chooser in force: the installed one, else the one that takes everything.
CLookupChooser& GetLookupChooser();
// Installs a chooser (null: the one that takes everything); the caller keeps ownership.
// Returns the one installed before (null for the default).
CLookupChooser* SetLookupChooser(CLookupChooser* pChooser);
